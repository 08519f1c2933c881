// Serves the page's folder on 127.0.0.1, for a player or a test.
//   node serve.mjs FOLDER [PORT]    (port 0: any free one; the address is printed)
// Only regular files whose real path lies inside the folder are served,
// read without ever waiting on a FIFO or device; gzipped for a browser
// that takes it. A request that goes wrong fails alone.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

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

// The file `name` (a decoded URL path) stands for, or null when it is not a
// regular file inside `root` (itself a real path).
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
    return { real, info, data: await handle.readFile() };
  } catch {
    return null;
  } finally {
    await handle?.close().catch(() => {});
  }
}

// Gzipped bodies, kept while their file stays the same.
const gzipped = new Map();
function gzipOf(file) {
  const key = `${file.info.dev}:${file.info.ino}:${file.info.size}:${file.info.mtimeMs}`;
  const kept = gzipped.get(file.real);
  if (kept && kept.key === key) return kept.body;
  const body = zlib.gzipSync(file.data, { level: 9 });
  gzipped.set(file.real, { key, body });
  return body;
}

// Whether the request's accept-encoding takes gzip (not with q=0).
function acceptsGzip(request) {
  return String(request.headers['accept-encoding'] || '').split(',').some(part => {
    const [coding, ...parameters] = part.split(';').map(s => s.trim().toLowerCase());
    const q = parameters.find(p => p.startsWith('q='));
    return coding === 'gzip' && !(q && Number(q.slice(2)) === 0);
  });
}

async function answer(root, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, { allow: 'GET, HEAD' }).end();
    return;
  }
  let name;
  try {
    name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
  } catch {
    response.writeHead(400).end();
    return;
  }
  const file = await fileFor(root, name);
  if (!file) {
    response.writeHead(404).end();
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
  response.end(request.method === 'HEAD' ? undefined : body);
}

// A server for `folder`: files inside it only, read-only.
export async function serve(folder, port = 0) {
  const root = await fs.promises.realpath(folder);
  if (!(await fs.promises.stat(root)).isDirectory()) throw new Error(`${folder} is not a folder`);
  const server = http.createServer((request, response) => {
    answer(root, request, response).catch(() => {
      if (!response.headersSent) response.writeHead(500);
      response.end();
    });
  });
  // CONNECT asks for a tunnel, which a file server never opens.
  server.on('connect', (request, socket) => {
    socket.on('error', () => {});
    socket.end('HTTP/1.1 405 Method Not Allowed\r\nallow: GET, HEAD\r\nconnection: close\r\n\r\n');
  });
  // A request that cannot be parsed gets its answer; a connection gone is let go.
  server.on('clientError', (error, socket) => {
    if (socket.writable && error.code !== 'ECONNRESET') socket.end('HTTP/1.1 400 Bad Request\r\nconnection: close\r\n\r\n');
    else socket.destroy();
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
