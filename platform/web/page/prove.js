// The best ten's proofs, off the page's main thread: this worker runs the
// prover (prover.js, the game's replay in WebAssembly) and answers the
// page's questions in turn (scores.js asks them):
//   { id, prove: TEXT }                         -> { id, answer: 'POINTS TICKS CALL WHY-NOT' }
//   { id, verify: TEXT }                        -> { id, answer: the verdict, as tarvune --verify --json }
//   { id, judge: TABLE, demos: { NAME: TEXT } } -> { id, answer: one entry a line }
// or { id, error } when the prover failed; the page then starts another.
'use strict';

importScripts('prover.js');
const prover = createProver({ print: () => {}, printErr: line => console.error(line) });

// Calls the prover's `name` with `texts` as C strings; its answer as text, if any.
function call(m, name, ...texts) {
  const pointers = texts.map(text => {
    const size = m.lengthBytesUTF8(text) + 1;
    const pointer = m._malloc(size);
    if (!pointer) throw new Error('no memory for a demo of ' + size + ' bytes');
    m.stringToUTF8(text, pointer, size);
    return pointer;
  });
  try {
    const answer = m[name](...pointers);
    return answer ? m.UTF8ToString(answer) : '';
  } finally {
    for (const pointer of pointers) m._free(pointer);
  }
}

onmessage = async ({ data }) => {
  try {
    const m = await prover;
    if ('prove' in data) {
      postMessage({ id: data.id, answer: call(m, '_tarvune_prove', data.prove) });
      return;
    }
    if ('verify' in data) {
      postMessage({ id: data.id, answer: call(m, '_tarvune_verify', data.verify) });
      return;
    }
    for (const [name, text] of Object.entries(data.demos)) call(m, '_tarvune_hand_demo', name, text);
    postMessage({ id: data.id, answer: call(m, '_tarvune_judge', data.judge) });
  } catch (e) {
    postMessage({ id: data.id, error: String(e && e.message || e) });
  }
};
