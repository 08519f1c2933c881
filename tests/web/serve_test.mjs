// The page's server under hostile requests: paths that climb out, null
// bytes, symlinks out of its folder, FIFOs and folders in it, any method,
// broken requests and random bytes, hundreds at once. Every request gets an
// answer or a closed connection, the server lives on and still serves the
// page, gzipped when asked. Its command line says a taken or bad port in
// one line.
//   node serve_test.mjs [--requests N] [--seed S]
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { parseArgs } from 'node:util';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const SERVE = path.join(here, '../../platform/web/serve.mjs');
const { serve } = await import(SERVE);
const { values: options } = parseArgs({ options: { requests: { type: 'string' }, seed: { type: 'string' } } });
const REQUESTS = Number(options.requests || 3000);

let passed = 0, failed = 0;
function check(what, ok, detail = '') {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}${detail ? ` (${detail})` : ''}`);
}

let seed = Number(options.seed || Date.now() % 100000);
console.log(`seed ${seed}`);
function random(n) {
  seed = (seed * 1103515245 + 12345) % 2147483648;
  return Math.floor((seed / 2147483648) * n);
}
const pick = list => list[random(list.length)];

// The folder: the page's files, and what should never be served from it.
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'tarvune-serve-'));
const folder = path.join(work, 'page');
fs.mkdirSync(path.join(folder, 'licences'), { recursive: true });
const INDEX = '<!doctype html><title>Tarvune I</title>'.repeat(50);
fs.writeFileSync(path.join(folder, 'index.html'), INDEX);
fs.writeFileSync(path.join(folder, 'page.js'), 'console.log(1);\n');
fs.writeFileSync(path.join(folder, 'licences', 'a.txt'), 'licence\n');
fs.writeFileSync(path.join(work, 'secret.txt'), 'secret\n');
fs.symlinkSync('/etc/passwd', path.join(folder, 'passwd'));
fs.symlinkSync('../secret.txt', path.join(folder, 'secret.txt'));
fs.symlinkSync(work, path.join(folder, 'up'));
fs.symlinkSync('page.js', path.join(folder, 'alias.js'));
execFileSync('mkfifo', [path.join(folder, 'fifo.js'), path.join(folder, 'licences', 'fifo')]);

const server = await serve(folder);
const port = server.address().port;

// One raw request; the whole reply (empty when the server closed at once).
function raw(bytes, timeout = 5000) {
  return new Promise(resolve => {
    const socket = net.connect(port, '127.0.0.1');
    const chunks = [];
    const timer = setTimeout(() => { socket.destroy(); resolve(null); }, timeout);
    socket.on('data', chunk => chunks.push(chunk));
    socket.on('error', () => {});
    socket.on('close', () => { clearTimeout(timer); resolve(Buffer.concat(chunks)); });
    socket.write(bytes);
  });
}
const statusOf = reply => (reply && reply.length ? Number(/^HTTP\/1\.1 (\d{3})/.exec(reply.toString('latin1'))?.[1]) : 0);
const get = (target, headers = '') =>
  raw(`GET ${target} HTTP/1.1\r\nhost: 127.0.0.1\r\nconnection: close\r\n${headers}\r\n`);

try {
  // Each path and what it must give.
  const cases = [
    ['/', 200], ['/index.html', 200], ['/page.js?x=1#y', 200], ['/licences/a.txt', 200], ['/alias.js', 200],
    ['/%00', 404], ['/a%00', 404], ['/index.html%00.js', 404], ['/index.html%00', 404],
    ['/passwd', 404], ['/secret.txt', 404], ['/up/secret.txt', 404], ['/up/page/index.html', 200],
    ['/../secret.txt', 404], ['/%2e%2e/secret.txt', 404], ['/..%2fsecret.txt', 404], ['/%2e%2e%2f%2e%2e/etc/passwd', 404],
    ['/fifo.js', 404], ['/licences/fifo', 404], ['/licences', 404], ['/licences/', 404], ['/missing', 404],
    ['/%', 400], ['/%zz', 400], ['/%c3%28', 400], ['//etc/passwd', 404], ['/index.html/', 404],
    ['http://evil.example/index.html', 200], ['*', 404],
  ];
  const wrong = [];
  for (const [target, status] of cases) {
    const got = statusOf(await get(target));
    if (got !== status) wrong.push(`${target}: ${got}, not ${status}`);
  }
  check('each hostile path gets its status, and nothing outside the folder is served', wrong.length === 0,
    wrong.join('; '));
  const passwd = await get('/passwd');
  check('a symlink to /etc/passwd shows nothing of it', !passwd.toString().includes('root:'));

  // FIFOs, many at once: none may hold a reader, so the page still loads.
  const fifos = await Promise.all(Array.from({ length: 40 }, () => get('/fifo.js')));
  check('forty requests for FIFOs at once are refused at once', fifos.every(r => statusOf(r) === 404));
  check('and the page is served after them', statusOf(await get('/index.html')) === 200);

  // Methods and broken requests.
  const methods = ['POST', 'PUT', 'DELETE', 'OPTIONS', 'TRACE', 'CONNECT', 'PATCH', 'BREW'];
  const refused = await Promise.all(methods.map(m => raw(`${m} / HTTP/1.1\r\nhost: x\r\nconnection: close\r\n\r\n`)));
  check('every method but GET and HEAD is refused with 405 or 400',
    refused.every(r => [405, 400].includes(statusOf(r))), refused.map(statusOf).join(' '));
  const head = await raw('HEAD /index.html HTTP/1.1\r\nhost: x\r\nconnection: close\r\n\r\n');
  check('HEAD gives the headers and no body', statusOf(head) === 200 && head.toString().endsWith('\r\n\r\n'));
  const broken = [
    'GET\r\n\r\n', 'GET / HTTP/9.9\r\n\r\n', `GET /${'a'.repeat(100000)} HTTP/1.1\r\nhost: x\r\n\r\n`,
    `GET / HTTP/1.1\r\nhost: x\r\nx: ${'b'.repeat(100000)}\r\n\r\n`, 'GET / HTTP/1.1\r\ncontent-length: -1\r\n\r\n',
    'GET / HTTP/1.1\r\ntransfer-encoding: chunked\r\n\r\nzz\r\n', '\x00\x01\x02\r\n\r\n', 'GET /\x00 HTTP/1.1\r\n\r\n',
  ];
  const answers = await Promise.all(broken.map(b => raw(b)));
  check('broken requests get an answer or a closed connection, never a hang', answers.every(r => r !== null));

  // gzip when asked for, and only then.
  const gz = await raw('GET /index.html HTTP/1.1\r\nhost: x\r\nconnection: close\r\naccept-encoding: br, gzip;q=0.8\r\n\r\n');
  const split = gz.indexOf('\r\n\r\n');
  const headers = gz.subarray(0, split).toString();
  let unzipped = '';
  try {
    unzipped = zlib.gunzipSync(gz.subarray(split + 4)).toString();
  } catch {
    // not gzip
  }
  check('a browser that takes gzip gets the file gzipped, smaller',
    /content-encoding: gzip/i.test(headers) && /vary: accept-encoding/i.test(headers) && unzipped === INDEX &&
      gz.length - split - 4 < INDEX.length);
  const refusedGzip = await get('/index.html', 'accept-encoding: gzip;q=0, identity\r\n');
  const plain = await get('/index.html');
  check('one that does not gets it as it is',
    !/content-encoding/i.test(refusedGzip.toString()) && plain.toString().endsWith(INDEX) &&
      refusedGzip.toString().endsWith(INDEX));

  // Random requests, a few hundred at a time: paths, methods and headers
  // put together from hostile pieces and random bytes.
  const PIECES = ['/', '..', '%2e', '%2f', '%00', '%', '%c0%af', 'index.html', 'page.js', 'fifo.js', 'passwd', 'up',
    'licences', '\\', '?', '#', ';', '~', '//', '%25', '%ff', '.', 'secret.txt'];
  const bytes = n => Buffer.from(Array.from({ length: n }, () => random(256))).toString('latin1');
  const request = () => {
    let target = '/';
    for (let n = random(8); n > 0; n--) target += random(10) ? pick(PIECES) : bytes(1 + random(4));
    const method = random(8) ? pick(['GET', 'HEAD']) : pick([...methods, bytes(3)]);
    let text = `${method} ${target} HTTP/1.1\r\nhost: 127.0.0.1\r\nconnection: close\r\n`;
    if (random(4) === 0) text += `accept-encoding: ${pick(['gzip', 'deflate, gzip', 'gzip;q=0', bytes(8)])}\r\n`;
    if (random(6) === 0) text += `${pick(['range', 'if-modified-since', 'x', bytes(5)])}: ${bytes(random(40))}\r\n`;
    return random(20) ? `${text}\r\n` : bytes(random(200));
  };
  let answered = 0, served = 0;
  for (let sent = 0; sent < REQUESTS;) {
    const batch = Math.min(500, REQUESTS - sent);
    const replies = await Promise.all(Array.from({ length: batch }, () => raw(request())));
    answered += replies.filter(r => r !== null).length;
    served += replies.filter(r => statusOf(r) === 200).length;
    sent += batch;
  }
  check(`${REQUESTS} random requests, 500 at a time, each answered or closed`, answered === REQUESTS,
    `${answered} answered, ${served} served a file`);
  check('the server still serves the page', statusOf(await get('/')) === 200);
} finally {
  server.close();
}

// The command line: a taken port and a bad one, one line each.
const taken = net.createServer().listen(0, '127.0.0.1');
await new Promise(resolve => taken.once('listening', resolve));
for (const [what, args, status] of [
  ['a taken port', [folder, String(taken.address().port)], 1],
  ['a port out of range', [folder, '70000'], 2],
  ['a port that is no number', [folder, '80a'], 2],
  ['a missing folder', [path.join(work, 'none'), '0'], 1],
]) {
  const child = spawn(process.execPath, [SERVE, ...args], { stdio: ['ignore', 'pipe', 'pipe'] });
  let err = '';
  child.stderr.on('data', chunk => { err += chunk; });
  const code = await new Promise(resolve => child.on('exit', resolve));
  check(`${what}: one line and status ${status}`, code === status && err.trim().split('\n').length === 1 &&
    err.startsWith('serve.mjs: '), `status ${code}: ${JSON.stringify(err)}`);
}
taken.close();
fs.rmSync(work, { recursive: true, force: true });

console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
