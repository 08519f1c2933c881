// The page's server besieged: started as `./tarvune.sh web` starts it, under
// the common 1,024-descriptor limit, then held by a thousand connections
// that pipeline the WebAssembly and never read, then by a thousand more
// that trickle their headers. Under each, how long a normal request takes
// (the page, and the WebAssembly whole) and the server's resident memory.
//   node bench/web/siege.mjs [PAGE_DIR] [--server SERVE_MJS] [--sockets N] [--pipelined N]
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const { values, positionals } = parseArgs({
  allowPositionals: true, options: { server: { type: 'string' }, sockets: { type: 'string' }, pipelined: { type: 'string' } },
});
const folder = positionals[0] || path.join(root, 'build-web/page');
const SERVE = values.server || path.join(root, 'platform/web/serve.mjs');
const SOCKETS = Number(values.sockets || 1000);
const PIPELINED = Number(values.pipelined || 100);
const TRIES = 20;

const child = spawn('sh', ['-c', 'ulimit -n 1024 && exec "$0" "$@"', process.execPath, SERVE, folder, '0'],
  { stdio: ['ignore', 'pipe', 'pipe'] });
let died = null;
child.on('exit', (status, signal) => { died = signal || `status ${status}`; });
child.stderr.on('data', chunk => {
  const line = String(chunk).split('\n').find(l => /Error|error:|bad_alloc|out of memory/i.test(l));
  if (line && !died) console.log(`server: ${line.trim().slice(0, 100)}`);
});
const port = await new Promise((resolve, reject) => {
  child.stdout.once('data', line => resolve(Number(/127\.0\.0\.1:(\d+)/.exec(line)?.[1])));
  child.once('exit', () => reject(new Error('the server did not start')));
});
const wasm = fs.statSync(path.join(folder, 'tarvune.wasm')).size;

// The server's resident and peak resident memory, in MB.
function memory() {
  try {
    const status = fs.readFileSync(`/proc/${child.pid}/status`, 'utf8');
    const mb = name => (Number(new RegExp(`${name}:\\s+(\\d+) kB`).exec(status)[1]) / 1024).toFixed(0);
    return `${mb('VmRSS')} MB (peak ${mb('VmHWM')} MB)`;
  } catch {
    return '-';
  }
}

// One GET read to its end: milliseconds, or null when refused or cut short.
function timed(target, length) {
  return new Promise(resolve => {
    const started = performance.now();
    const socket = net.connect(port, '127.0.0.1');
    let bytes = 0;
    const timer = setTimeout(() => socket.destroy(), 5000);
    socket.on('data', chunk => { bytes += chunk.length; });
    socket.on('error', () => {});
    socket.on('close', () => {
      clearTimeout(timer);
      resolve(bytes > length ? performance.now() - started : null);
    });
    socket.write(`GET ${target} HTTP/1.1\r\nhost: 127.0.0.1\r\nconnection: close\r\n\r\n`);
  });
}

async function row(what) {
  for (const [name, target, length] of [['page', '/', 1000], ['wasm', '/tarvune.wasm', wasm]]) {
    const times = [];
    let failed = 0;
    for (let i = 0; i < TRIES; i++) {
      const ms = await timed(target, length);
      if (ms === null) failed++;
      else times.push(ms);
    }
    times.sort((a, b) => a - b);
    const at = q => (times.length ? times[Math.min(times.length - 1, Math.floor(q * times.length))].toFixed(1) : '-');
    console.log(`${what.padEnd(34)} ${name}  median ${at(0.5).padStart(6)} ms  max ${at(1).padStart(6)} ms  ` +
      `failed ${String(failed).padStart(2)}/${TRIES}  ${died ? `server died (${died})` : memory()}`);
  }
}

const hostile = [];
function open(count, text, more) {
  return Promise.all(Array.from({ length: count }, () => new Promise(resolve => {
    const socket = net.connect(port, '127.0.0.1', () => resolve());
    socket.on('error', () => resolve());
    socket.pause();
    socket.write(text);
    if (more) {
      const trickle = setInterval(() => socket.writable && socket.write(more), 500);
      socket.on('close', () => clearInterval(trickle));
    }
    hostile.push(socket);
  })));
}
const settle = () => new Promise(resolve => setTimeout(resolve, 2000));

console.log(`${SERVE}, serving ${folder} (tarvune.wasm ${wasm} bytes)`);
await row('idle');
await open(SOCKETS, `GET /tarvune.wasm HTTP/1.1\r\nhost: 127.0.0.1\r\n\r\n`.repeat(PIPELINED));
await settle();
await row(`${SOCKETS} pipelining ${PIPELINED}, never reading`);
await open(SOCKETS, 'GET / HTTP/1.1\r\nhost: 127.0.0.1\r\n', 'x-a: b\r\n');
await settle();
await row(`and ${SOCKETS} trickling headers`);
for (const socket of hostile) socket.destroy();
await settle();
await row('after they have gone');
child.kill();
