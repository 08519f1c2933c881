// The page's server under hostile requests: paths that climb out, null
// bytes, symlinks out of its folder, FIFOs and folders in it, any method,
// broken requests and random bytes, hundreds at once. Every request gets an
// answer or a closed connection, the server lives on and still serves the
// page, gzipped when asked. Run as players start it, under the usual
// descriptor limit and little memory, it answers through a thousand
// clients that pipeline and never read and more that trickle their
// headers than it has descriptors. Its command line says a taken or bad port in one line.
//   node serve_test.mjs [--requests N] [--seed S]
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { seeded, testArguments } from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const SERVE = path.join(here, '../../platform/web/serve.mjs');
const { LIMITS, serve } = await import(SERVE);
const options = testArguments('node serve_test.mjs [--requests N] [--seed S]', [], ['requests', 'seed']);
const REQUESTS = Number(options.requests || 3000);
const { random, pick } = seeded(options.seed);

// The folder: the page's files, and what should never be served from it.
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'tarvune-serve-'));
after(() => fs.rmSync(work, { recursive: true, force: true }));
const folder = path.join(work, 'page');
fs.mkdirSync(path.join(folder, 'licences'), { recursive: true });
const INDEX = '<!doctype html><title>Tarvune I</title>'.repeat(50);
fs.writeFileSync(path.join(folder, 'index.html'), INDEX);
fs.writeFileSync(path.join(folder, 'page.js'), 'console.log(1);\n');
fs.writeFileSync(path.join(folder, 'licences', 'a.txt'), 'licence\n');
// As large as a build's WebAssembly would be several times over.
const BIG = Buffer.from(Array.from({ length: 4 << 20 }, (_, i) => (i * 7919) >> 5 & 255));
fs.writeFileSync(path.join(folder, 'tarvune.wasm'), BIG);
fs.writeFileSync(path.join(work, 'secret.txt'), 'secret\n');
fs.symlinkSync('/etc/passwd', path.join(folder, 'passwd'));
fs.symlinkSync('../secret.txt', path.join(folder, 'secret.txt'));
fs.symlinkSync(work, path.join(folder, 'up'));
fs.symlinkSync('page.js', path.join(folder, 'alias.js'));
execFileSync('mkfifo', [path.join(folder, 'fifo.js'), path.join(folder, 'licences', 'fifo')]);

// One raw request to `port`; the whole reply (empty when the server closed
// at once, null when it never did).
function raw(port, bytes, timeout = 5000) {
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
const request = (target, headers = '') => `GET ${target} HTTP/1.1\r\nhost: 127.0.0.1\r\n${headers}\r\n`;
const closing = (target, headers = '') => request(target, `connection: close\r\n${headers}`);

describe('hostile requests', () => {
  let server, port;
  before(async () => {
    server = await serve(folder);
    port = server.address().port;
  });
  after(() => server.close());
  const get = (target, headers) => raw(port, closing(target, headers));

  test('each hostile path gets its status, and nothing outside the folder is served', async () => {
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
    assert.deepEqual(wrong, []);
    assert.ok(!(await get('/passwd')).toString().includes('root:'), 'a symlink to /etc/passwd shows nothing of it');
  });

  test('forty requests for FIFOs at once are refused at once, and the page is served after them', async () => {
    const fifos = await Promise.all(Array.from({ length: 40 }, () => get('/fifo.js')));
    assert.deepEqual(fifos.map(statusOf), Array(40).fill(404));
    assert.equal(statusOf(await get('/index.html')), 200);
  });

  test('every method but GET and HEAD is refused with 405 or 400; HEAD gives the headers and no body', async () => {
    const methods = ['POST', 'PUT', 'DELETE', 'OPTIONS', 'TRACE', 'CONNECT', 'PATCH', 'BREW'];
    const refused = await Promise.all(methods.map(m => raw(port, `${m} / HTTP/1.1\r\nhost: x\r\nconnection: close\r\n\r\n`)));
    assert.ok(refused.every(r => [405, 400].includes(statusOf(r))), refused.map(statusOf).join(' '));
    const head = await raw(port, 'HEAD /index.html HTTP/1.1\r\nhost: x\r\nconnection: close\r\n\r\n');
    assert.equal(statusOf(head), 200);
    assert.ok(head.toString().endsWith('\r\n\r\n'));
  });

  test('broken requests get an answer or a closed connection, never a hang', async () => {
    const broken = [
      'GET\r\n\r\n', 'GET / HTTP/9.9\r\n\r\n', `GET /${'a'.repeat(100000)} HTTP/1.1\r\nhost: x\r\n\r\n`,
      `GET / HTTP/1.1\r\nhost: x\r\nx: ${'b'.repeat(100000)}\r\n\r\n`, 'GET / HTTP/1.1\r\ncontent-length: -1\r\n\r\n',
      'GET / HTTP/1.1\r\ntransfer-encoding: chunked\r\n\r\nzz\r\n', '\x00\x01\x02\r\n\r\n', 'GET /\x00 HTTP/1.1\r\n\r\n',
    ];
    const answers = await Promise.all(broken.map(b => raw(port, b)));
    assert.ok(answers.every(r => r !== null));
  });

  test('a browser that takes gzip gets the file gzipped, smaller; one that does not gets it as it is', async () => {
    const gz = await get('/index.html', 'accept-encoding: br, gzip;q=0.8\r\n');
    const split = gz.indexOf('\r\n\r\n');
    const headers = gz.subarray(0, split).toString();
    assert.match(headers, /content-encoding: gzip/i);
    assert.match(headers, /vary: accept-encoding/i);
    assert.equal(zlib.gunzipSync(gz.subarray(split + 4)).toString(), INDEX);
    assert.ok(gz.length - split - 4 < INDEX.length);
    for (const plain of [await get('/index.html', 'accept-encoding: gzip;q=0, identity\r\n'), await get('/index.html')]) {
      assert.doesNotMatch(plain.toString(), /content-encoding/i);
      assert.ok(plain.toString().endsWith(INDEX));
    }
  });

  test('requests pipelined on one connection are answered in order, each whole', async () => {
    const targets = ['/page.js', '/missing', '/tarvune.wasm', '/licences/a.txt', '/index.html'];
    const reply = await raw(port, targets.map(t => request(t)).join('') + closing('/page.js'), 20000);
    const bodies = [];
    for (let at = 0; at < reply.length;) {
      const end = reply.indexOf('\r\n\r\n', at);
      const head = reply.subarray(at, end).toString();
      const length = Number(/content-length: (\d+)/i.exec(head)?.[1] || 0);
      bodies.push([statusOf(reply.subarray(at)), reply.subarray(end + 4, end + 4 + length)]);
      at = end + 4 + length;
    }
    assert.deepEqual(bodies.map(([status]) => status), [200, 404, 200, 200, 200, 200]);
    assert.equal(bodies[0][1].toString(), 'console.log(1);\n');
    assert.ok(bodies[2][1].equals(BIG), 'the large file whole');
    assert.equal(bodies[4][1].toString(), INDEX);
  });

  test(`more than ${LIMITS.pipelined} requests waiting on one connection close it; the server serves on`, async () => {
    const reply = await raw(port, request('/tarvune.wasm').repeat(500), 20000);
    assert.notEqual(reply, null, 'the connection is closed');
    assert.ok(reply.length < 10 * BIG.length, `${reply.length} bytes sent back`);
    assert.equal(statusOf(await get('/')), 200);
  });

  test(`${REQUESTS} random requests, 500 at a time, are each answered or closed; the page is still served`, async () => {
    // Paths, methods and headers put together from hostile pieces and random bytes.
    const PIECES = ['/', '..', '%2e', '%2f', '%00', '%', '%c0%af', 'index.html', 'page.js', 'fifo.js', 'passwd', 'up',
      'licences', '\\', '?', '#', ';', '~', '//', '%25', '%ff', '.', 'secret.txt'];
    const METHODS = ['POST', 'PUT', 'DELETE', 'OPTIONS', 'TRACE', 'CONNECT', 'PATCH', 'BREW'];
    const bytes = n => Buffer.from(Array.from({ length: n }, () => random(256))).toString('latin1');
    const randomRequest = () => {
      let target = '/';
      for (let n = random(8); n > 0; n--) target += random(10) ? pick(PIECES) : bytes(1 + random(4));
      const method = random(8) ? pick(['GET', 'HEAD']) : pick([...METHODS, bytes(3)]);
      let text = `${method} ${target} HTTP/1.1\r\nhost: 127.0.0.1\r\nconnection: close\r\n`;
      if (random(4) === 0) text += `accept-encoding: ${pick(['gzip', 'deflate, gzip', 'gzip;q=0', bytes(8)])}\r\n`;
      if (random(6) === 0) text += `${pick(['range', 'if-modified-since', 'x', bytes(5)])}: ${bytes(random(40))}\r\n`;
      return random(20) ? `${text}\r\n` : bytes(random(200));
    };
    let answered = 0;
    for (let sent = 0; sent < REQUESTS;) {
      const batch = Math.min(500, REQUESTS - sent);
      const replies = await Promise.all(Array.from({ length: batch }, () => raw(port, randomRequest())));
      answered += replies.filter(r => r !== null).length;
      sent += batch;
    }
    assert.equal(answered, REQUESTS);
    assert.equal(statusOf(await get('/')), 200);
  });
});

test('a client that sends its headers too slowly is answered 408 and let go', async () => {
  const kept = LIMITS.headersMs;
  LIMITS.headersMs = 1000;
  const server = await serve(folder);
  LIMITS.headersMs = kept;
  try {
    const reply = await new Promise(resolve => {
      const socket = net.connect(server.address().port, '127.0.0.1');
      const chunks = [];
      const trickle = setInterval(() => socket.write('x'), 200);
      socket.on('data', chunk => chunks.push(chunk));
      socket.on('error', () => {});
      socket.on('close', () => { clearInterval(trickle); resolve(Buffer.concat(chunks)); });
      socket.write('GET / HTTP/1.1\r\nhost: 127.0.0.1\r\nx-');
    });
    assert.equal(statusOf(reply), 408);
  } finally {
    server.close();
  }
});

// The server as `./tarvune.sh web` starts it, in a process of its own under
// the common 1,024-descriptor limit; once it has served a file, its address
// space is held to 512 MiB above what it then takes, so that a copy of a
// file per request would kill it.
describe('more hostile clients than the server has descriptors', () => {
  let child, port;
  // Together more than the server's descriptors: it must let some go.
  const PIPELINING = 1000, TRICKLING = 1200;
  const needed = PIPELINING + TRICKLING + 100;
  const descriptors = Number(execFileSync('sh', ['-c', 'ulimit -n'], { encoding: 'utf8' }));
  const skip = descriptors < needed && `this test needs ${needed} descriptors, not ${descriptors}`;
  const hostile = [];
  before(async () => {
    if (skip) return;
    child = spawn('sh', ['-c', 'ulimit -n 1024 && exec "$0" "$@"', process.execPath, SERVE, folder, '0'],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    port = await new Promise((resolve, reject) => {
      child.stdout.once('data', line => resolve(Number(/127\.0\.0\.1:(\d+)/.exec(line)?.[1])));
      child.once('exit', status => reject(new Error(`the server ended with status ${status}`)));
    });
    assert.equal(statusOf(await raw(port, closing('/tarvune.wasm'))), 200);
    const size = Number(/VmSize:\s+(\d+) kB/.exec(fs.readFileSync(`/proc/${child.pid}/status`, 'utf8'))[1]) * 1024;
    execFileSync('prlimit', [`--pid=${child.pid}`, `--as=${size + (512 << 20)}`]);
  });
  after(() => {
    for (const socket of hostile) socket.destroy();
    child?.kill();
  });
  // `count` connections that each write `text` (and, every 500 ms, `more`).
  async function open(count, text, more) {
    const sockets = await Promise.all(Array.from({ length: count }, () => new Promise(resolve => {
      const socket = net.connect(port, '127.0.0.1', () => resolve(socket));
      socket.on('error', () => resolve(socket));
      socket.write(text);
      if (more) socket.trickle = setInterval(() => socket.writable && socket.write(more), 500);
      socket.on('close', () => clearInterval(socket.trickle));
    })));
    hostile.push(...sockets);
    return sockets;
  }
  const alive = async () => {
    assert.equal(child.exitCode, null, 'the server is running');
    const reply = await raw(port, closing('/page.js'), 10000);
    assert.equal(statusOf(reply), 200);
    assert.ok(reply.toString().endsWith('console.log(1);\n'));
  };

  test(`${PIPELINING} that pipeline the WebAssembly and never read: the others are still answered`, { skip }, async () => {
    const pipelined = await open(PIPELINING, request('/tarvune.wasm').repeat(LIMITS.pipelined));
    for (const socket of pipelined) socket.pause();
    await new Promise(resolve => setTimeout(resolve, 1000));
    await alive();
    await alive();
  });

  test(`${TRICKLING} that trickle their headers: the others are still answered`, { skip }, async () => {
    await open(TRICKLING, 'GET / HTTP/1.1\r\nhost: 127.0.0.1\r\n', 'x-a: b\r\n');
    await new Promise(resolve => setTimeout(resolve, 1000));
    await alive();
    await alive();
  });
});

test('the command line says a taken or bad port and a missing folder in one line', async () => {
  const taken = net.createServer().listen(0, '127.0.0.1');
  await new Promise(resolve => taken.once('listening', resolve));
  try {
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
      assert.equal(code, status, `${what}: ${err}`);
      assert.equal(err.trim().split('\n').length, 1, `${what}: ${err}`);
      assert.ok(err.startsWith('serve.mjs: '), `${what}: ${err}`);
    }
  } finally {
    taken.close();
  }
});
