// The best ten beside the canvas: the table the game keeps in the browser's
// storage (tarvune-scores, each demo under tarvune-demo-NAME), Watch (the
// entry's demo replayed on the page) and Share (a link whose fragment is the
// demo, compact and gzipped, in base64url: the link is the whole proof).
// Every proof runs in a worker (prove.js), never on the page's thread: the
// page says "checking…" meanwhile, and Stop checking gives the proof up.
'use strict';

(() => {
  const TABLE = 'tarvune-scores';
  const DEMO = 'tarvune-demo-';
  const LINK = /^#demo=([A-Za-z0-9_-]+)$/;
  // The largest demo a reader accepts (kMaxFileSize in platform/demo/demo.h).
  const LARGEST = 16 << 20;

  const list = document.getElementById('best');
  const proof = document.getElementById('proof');
  const link = document.getElementById('link');
  const aside = document.getElementById('scores');
  const toggle = document.getElementById('best-ten');
  const stop = document.createElement('button');
  stop.textContent = 'Stop checking';
  stop.hidden = true;
  proof.after(stop);
  stop.addEventListener('click', () => giveUp('the check was stopped'));

  // The table opens beside the canvas, which then fits what is left.
  toggle.addEventListener('click', () => {
    aside.hidden = !aside.hidden;
    toggle.setAttribute('aria-expanded', String(!aside.hidden));
    window.dispatchEvent(new Event('resize'));
  });

  const stored = tarvuneStorage.get;

  // The prover's worker, started at the first question; the questions it has
  // not answered yet, each with what its answer is when it is given up.
  let prover = null;
  let linkText = null;  // the demo of the link the page was opened with
  let asked = 0;
  const pending = new Map();

  function answered({ data }) {
    const question = pending.get(data.id);
    if (!question) return;
    pending.delete(data.id);
    if (data.error !== undefined) giveUp(`the check failed: ${data.error}`);
    else question.resolve(data.answer);
    stop.hidden = pending.size === 0;
  }

  function ask(message, givenUp) {
    if (!prover) {
      prover = new Worker('prove.js');
      prover.onmessage = answered;
      prover.onerror = event => giveUp(`the check failed: ${event.message || 'the prover did not load'}`);
    }
    const id = ++asked;
    stop.hidden = false;
    return new Promise(resolve => {
      pending.set(id, { resolve, givenUp });
      prover.postMessage({ id, ...message });
    });
  }

  // Ends the worker and everything it was asked; the next question starts another.
  function giveUp(why) {
    if (prover) prover.terminate();
    prover = null;
    for (const question of pending.values()) question.resolve(question.givenUp(why));
    pending.clear();
    stop.hidden = true;
  }

  // The gzip in `bytes` unpacked, or null past `limit` bytes. It is fed a
  // kilobyte at a time, so that no step unpacks more than a megabyte (a
  // whole bomb at once would hold the page's thread for seconds).
  async function inflated(bytes, limit) {
    const SLICE = 1024;
    const stream = new DecompressionStream('gzip');
    const writer = stream.writable.getWriter();
    const reader = stream.readable.getReader();
    const fed = (async () => {
      for (let at = 0; at < bytes.length; at += SLICE) await writer.write(bytes.subarray(at, at + SLICE));
      await writer.close();
    })();
    fed.catch(() => {});  // a damaged gzip fails the reads too
    const chunks = [];
    let size = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      size += value.length;
      if (size > limit) {
        reader.cancel().catch(() => {});
        return null;
      }
      chunks.push(value);
    }
    const whole = new Uint8Array(size);
    let at = 0;
    for (const chunk of chunks) {
      whole.set(chunk, at);
      at += chunk.length;
    }
    return whole;
  }

  async function through(bytes, stream) {
    return new Uint8Array(await new Response(new Blob([bytes]).stream().pipeThrough(stream)).arrayBuffer());
  }

  function base64url(bytes) {
    let binary = '';
    for (const b of bytes) binary += String.fromCharCode(b);
    return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }

  function unbase64url(text) {
    const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  // The link that carries the demo `text`.
  async function linkTo(text) {
    const packed = await through(new TextEncoder().encode(text), new CompressionStream('gzip'));
    return `${location.href.split('#')[0]}#demo=${base64url(packed)}`;
  }

  function button(label, action) {
    const b = document.createElement('button');
    b.textContent = label;
    b.addEventListener('click', action);
    return b;
  }

  function pointsText(points) {
    return `${points} ${points === '1' ? 'point' : 'points'}`;
  }

  // A date no calendar holds (past year 275760, say) reads as "?", as on the desktop.
  function date(seconds) {
    const when = new Date(seconds * 1000);
    return Number.isNaN(when.getTime()) ? '?' : when.toISOString().slice(0, 16).replace('T', ' ');
  }

  // One row of the table, from its line: rank (0 for none), points, ticks,
  // date, demo name, "assisted" or "-", and why it is not verified.
  function entry(line) {
    const [rank, points, ticks, when, name, mark, ...why] = line.split(' ');
    const row = document.createElement('li');
    const text = document.createElement('span');
    const assisted = mark === 'assisted' ? ', assisted' : '';
    text.textContent = rank === '0'
      ? `– ${pointsText(points)}${assisted}: not verified (${why.join(' ')})`
      : `${rank}. ${pointsText(points)}, ${ticks} ticks, ${date(Number(when))}${assisted}`;
    row.append(text);
    row.dataset.rank = rank;
    row.dataset.points = points;
    if (rank !== '0') {
      row.append(button('Watch', () => {
        const demo = stored(DEMO + name);
        if (demo) window.tarvuneWatch(demo);
      }), button('Share', () => share(name)));
    }
    return row;
  }

  async function share(name) {
    const text = stored(DEMO + name);
    if (!text) return;
    link.value = await linkTo(text);
    link.hidden = false;
    link.select();
    try {
      await navigator.clipboard.writeText(link.value);
      window.tarvuneScores.notice('link copied');
    } catch {
      window.tarvuneScores.notice('link ready: copy it from the field');
    }
  }

  // A line of the list that is no entry.
  function note(text) {
    const row = document.createElement('li');
    row.textContent = text;
    row.className = 'note';
    return row;
  }

  let judgement = 0;  // the latest judgement asked: only its answer is shown

  window.tarvuneScores = {
    // The table as the prover judged it, one entry a line: rank (0 for none),
    // points, ticks, date, demo name, "assisted" or "-", and why it is not verified.
    show(lines) {
      list.replaceChildren();
      const entries = lines.split('\n').filter(Boolean);
      if (!entries.length) {
        const row = document.createElement('li');
        row.className = 'empty';
        row.textContent = 'No game yet. A game of a point or more enters the best ten.';
        list.append(row);
      }
      for (const line of entries) list.append(entry(line));
    },

    // The table in the browser's storage, judged in the worker while the
    // page goes on (at the page's start, and after each run).
    async judgeStored() {
      const table = stored(TABLE);
      const which = ++judgement;
      if (!table) return this.show('');
      const demos = {};
      try {
        for (let i = 0; i < localStorage.length; i++) {
          const key = localStorage.key(i);
          if (key && key.startsWith(DEMO)) demos[key.slice(DEMO.length)] = stored(key);
        }
      } catch {
        // storage blocked: no demo, so no entry verifies
      }
      list.replaceChildren(note('checking…'));
      const lines = await ask({ judge: table, demos }, why => ({ why }));
      if (which !== judgement) return;
      if (typeof lines === 'string') this.show(lines);
      else list.replaceChildren(note(`The best ten are not checked: ${lines.why}.`));
    },

    // The proof of the demo `text`, from the worker: "POINTS TICKS CALL WHY-NOT".
    // "checking…" goes once it is answered (a watched demo's verdict follows).
    async prove(text) {
      proof.textContent = 'checking…';
      proof.hidden = false;
      const answer = await ask({ prove: text }, why => `0 0 0 ${why}`);
      if (proof.textContent === 'checking…') proof.hidden = true;
      return answer;
    },

    // The verdict on the demo `text` as `tarvune --verify --json` gives it:
    // { verdict, status, points, ticks, games, out_of_step, ... }.
    async verify(text) {
      const answer = await ask({ verify: text }, why => JSON.stringify({ verdict: 'not-checked', why }));
      return JSON.parse(answer);
    },

    // The verdict on the link the page was opened with, once asked (null for none).
    linkVerdict() {
      return linkText === null ? Promise.resolve(null) : this.verify(linkText);
    },

    // A game's place, for a few seconds.
    notice(text) {
      tarvuneNotice.say(text);
    },

    // What the replay of a watched demo showed: "verified: 25 points" or why not.
    proved(verdict) {
      proof.textContent = verdict;
      proof.hidden = false;
    },

    // The demo of the link the page was opened with, or null; a link that
    // does not unpack, or unpacks past the largest demo, is refused here.
    async linked() {
      const match = location.hash.match(LINK);
      if (!match) return null;
      try {
        const bytes = await inflated(unbase64url(match[1]), LARGEST);
        if (bytes) return (linkText = new TextDecoder('utf-8', { fatal: true }).decode(bytes));
        this.proved(`this link is too large: a demo is at most ${LARGEST >> 20} MiB`);
      } catch {
        this.proved('this replay does not verify: the link is damaged');
      }
      return null;
    },
  };
  window.tarvuneScores.judgeStored();
})();
