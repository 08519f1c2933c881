// Serves the page's folder on 127.0.0.1, for a player or a test.
//   node serve.mjs FOLDER [PORT]    (port 0: any free one; the address is printed)
// Only regular files whose real path lies inside the folder are served,
// read without ever waiting on a FIFO or device; gzipped for a browser
// that takes it. A request that goes wrong fails alone. Each file is held
// once however many ask for it, each connection is answered one request at
// a time and only as fast as it reads, and clients that hang, trickle or
// hoard connections are let go so that the others are still answered.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { finished } from 'node:stream/promises';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.txt': 'text/plain; charset=utf-8',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};
// Far above the page's largest file: anything bigger is not the page's.
const MAX_FILE = 64 << 20;
// What a connection may ask and hold. A browser opens a few connections and
// never pipelines; the descriptors stay well under the usual 1,024.
export const LIMITS = {
  connections: 256,         // at once; past it the connection that moved least is let go
  perAddress: 128,          // at once from one address, the same way
  pipelined: 8,             // requests waiting behind the one being answered; more closes the connection
  headersMs: 10000,         // to send a request's headers
  idleMs: 30000,            // with nothing sent or read, whatever the state
  slice: 64 << 10,          // written at a time, the next once it has drained
};

// The file `name` (a decoded URL path) stands for, or null when it is not a
// regular file inside `root` (itself a real path): its real path, its
// status and its contents, kept once per version of the file.
async function fileFor(root, name) {
  if (name.includes('\0')) return null;
  const asked = path.join(root, name.endsWith('/') ? `${name}index.html` : name);
  let real;
  try {
    real = await fs.promises.realpath(asked);
  } catch {
    return null;
  }
  if (!real.startsWith(root + path.sep)) return null;
  // Opened without blocking, then looked at: a FIFO or a device never holds a reader.
  let handle;
  try {
    handle = await fs.promises.open(real, fs.constants.O_RDONLY | fs.constants.O_NONBLOCK | fs.constants.O_NOFOLLOW);
    const info = await handle.stat();
    if (!info.isFile() || info.size > MAX_FILE) return null;
    return await kept(real, info, handle);
  } catch {
    return null;
  } finally {
    await handle?.close().catch(() => {});
  }
}

// Each file's contents (and their gzip, once asked for), read once while
// the file stays the same: a thousand requests share one copy.
const files = new Map();
function kept(real, info, handle) {
  const key = `${info.dev}:${info.ino}:${info.size}:${info.mtimeMs}`;
  const known = files.get(real);
  if (known?.key === key) return known.file;
  const file = handle.readFile().then(data => ({ real, data, gzip: null }));
  files.set(real, { key, file });
  file.catch(() => { if (files.get(real)?.file === file) files.delete(real); });
  return file;
}

function gzipOf(file) {
  file.gzip ??= zlib.gzipSync(file.data, { level: 9 });
  return file.gzip;
}

// Whether the request's accept-encoding takes gzip (not with q=0).
function acceptsGzip(request) {
  return String(request.headers['accept-encoding'] || '').split(',').some(part => {
    const [coding, ...parameters] = part.split(';').map(s => s.trim().toLowerCase());
    const q = parameters.find(p => p.startsWith('q='));
    return coding === 'gzip' && !(q && Number(q.slice(2)) === 0);
  });
}

// `body` written a slice at a time, each once the last has left, so that a
// client that reads slowly (or never) holds at most a slice in the server.
async function send(response, body, moved) {
  for (let at = 0; at < body.length && !response.destroyed; at += LIMITS.slice) {
    if (!response.write(body.subarray(at, at + LIMITS.slice))) {
      await new Promise(resolve => {
        const done = () => {
          response.off('drain', done).off('close', done);
          resolve();
        };
        response.on('drain', done).on('close', done);
      });
    }
    moved();
  }
  response.end();
}

// An answer with no body, its length said (so that no chunked framing follows).
function empty(response, status, headers = {}) {
  response.writeHead(status, { ...headers, 'content-length': 0 }).end();
}

async function answer(root, request, response, moved) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    empty(response, 405, { allow: 'GET, HEAD' });
    return;
  }
  let name;
  try {
    name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
  } catch {
    empty(response, 400);
    return;
  }
  const file = await fileFor(root, name);
  if (!file) {
    empty(response, 404);
    return;
  }
  const gzip = acceptsGzip(request);
  const body = gzip ? gzipOf(file) : file.data;
  const headers = {
    'content-type': TYPES[path.extname(file.real)] || 'application/octet-stream',
    'content-length': body.length,
    'cache-control': 'no-cache',
    'x-content-type-options': 'nosniff',
    vary: 'accept-encoding',
  };
  if (gzip) headers['content-encoding'] = 'gzip';
  response.writeHead(200, headers);
  if (request.method === 'HEAD') response.end();
  else await send(response, body, moved);
}

// The connections open, each with its address, when it last moved (opened,
// asked, was answered or took a slice) and the requests waiting on it.
// Past a limit, the one that moved least is closed: a client that opens
// many and trickles or never reads loses its own, never the others theirs.
function connections(server) {
  const open = new Map();
  const perAddress = new Map();
  const leastMoved = among => {
    let least = null;
    for (const [socket, connection] of open) {
      if (among(connection) && (!least || connection.moved < least[1].moved)) least = [socket, connection];
    }
    return least?.[0];
  };
  server.on('connection', socket => {
    const address = socket.remoteAddress;
    const connection = { address, moved: performance.now(), waiting: [], busy: false };
    open.set(socket, connection);
    perAddress.set(address, (perAddress.get(address) || 0) + 1);
    socket.once('close', () => {
      open.delete(socket);
      const left = perAddress.get(address) - 1;
      if (left) perAddress.set(address, left);
      else perAddress.delete(address);
    });
    socket.on('error', () => {});
    if (perAddress.get(address) > LIMITS.perAddress) leastMoved(c => c.address === address)?.destroy();
    else if (open.size > LIMITS.connections) leastMoved(() => true)?.destroy();
  });
  return open;
}

// A server for `folder`: files inside it only, read-only.
export async function serve(folder, port = 0) {
  const root = await fs.promises.realpath(folder);
  if (!(await fs.promises.stat(root)).isDirectory()) throw new Error(`${folder} is not a folder`);
  const server = http.createServer({
    headersTimeout: LIMITS.headersMs,
    requestTimeout: 2 * LIMITS.headersMs,
    connectionsCheckingInterval: 1000,
  });
  server.setTimeout(LIMITS.idleMs);
  // A backstop only: the limits above close old connections before this refuses new ones.
  server.maxConnections = 2 * LIMITS.connections;
  const open = connections(server);

  // One request at a time on each connection, the next once its answer has left.
  async function take(connection) {
    connection.busy = true;
    while (connection.waiting.length) {
      const [request, response] = connection.waiting.shift();
      if (request.socket.destroyed) continue;
      const moved = () => { connection.moved = performance.now(); };
      moved();
      try {
        await answer(root, request, response, moved);
      } catch {
        if (response.headersSent) response.destroy();
        else empty(response, 500);
      }
      await finished(response).catch(() => {});
      moved();
    }
    connection.busy = false;
  }
  server.on('request', (request, response) => {
    const connection = open.get(request.socket);
    if (!connection || connection.waiting.length >= LIMITS.pipelined) {
      request.socket.destroy();
      return;
    }
    connection.waiting.push([request, response]);
    if (!connection.busy) take(connection);
  });
  // CONNECT asks for a tunnel, which a file server never opens.
  server.on('connect', (request, socket) => {
    socket.on('error', () => {});
    socket.end('HTTP/1.1 405 Method Not Allowed\r\nallow: GET, HEAD\r\nconnection: close\r\n\r\n');
  });
  // A request that cannot be parsed gets its answer, one too slow a 408; a
  // connection gone is let go.
  server.on('clientError', (error, socket) => {
    if (!socket.writable || error.code === 'ECONNRESET') socket.destroy();
    else if (error.code === 'ERR_HTTP_REQUEST_TIMEOUT') socket.end('HTTP/1.1 408 Request Timeout\r\nconnection: close\r\n\r\n');
    else socket.end('HTTP/1.1 400 Bad Request\r\nconnection: close\r\n\r\n');
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      server.off('error', reject);
      resolve(server);
    });
  });
}

// Why the server could not start, in one line.
function startFailure(error, folder, port) {
  switch (error.code) {
  case 'EADDRINUSE':
    return `port ${port} is taken (another server is there): give another port`;
  case 'EACCES':
    return `port ${port} is reserved for the system: give one from 1024 on`;
  case 'ENOENT':
    return `${folder}: no such folder (build the page first)`;
  default:
    return `${error.message}`;
  }
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [folder, portText = '8000'] = process.argv.slice(2);
  const port = Number(portText);
  if (!folder || !/^[0-9]{1,5}$/.test(portText) || port > 65535) {
    console.error(folder ? `serve.mjs: ${portText} is not a port number (0 to 65535)` : 'usage: node serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  try {
    const server = await serve(folder, port);
    console.log(`Tarvune I is at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops the server)`);
  } catch (error) {
    console.error(`serve.mjs: ${startFailure(error, folder, port)}`);
    process.exit(1);
  }
}
