// A static server for the browser build: node scripts/web-serve.mjs FOLDER [PORT]
// Serves FOLDER on http://localhost:PORT (default 8080) with the types a page needs (application/wasm for
// streaming compilation), compressed with gzip when the browser accepts it, as a real host would.
// Listens on the loopback address only. With --log after the port, each file served is one line on stdout
// ("served /recoil-road.wasm"), for tests that count downloads.
import {createReadStream, promises as fs} from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';

const root = path.resolve(process.argv[2] || '.');
const port = Number(process.argv[3] || 8080);
const logServed = process.argv[4] === '--log';
const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
};

const server = http.createServer(async (request, response) => {
  const url = new URL(request.url, 'http://localhost');
  let file = path.join(root, path.normalize(decodeURIComponent(url.pathname)));
  if (!file.startsWith(root)) {
    response.writeHead(403).end();
    return;
  }
  try {
    if ((await fs.stat(file)).isDirectory()) {
      file = path.join(file, 'index.html');
    }
    await fs.access(file);
  } catch {
    response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found\n');
    return;
  }
  const type = types[path.extname(file)] || 'application/octet-stream';
  const headers = {'Content-Type': type, 'Cache-Control': 'no-cache'};
  const gzip = /\bgzip\b/.test(request.headers['accept-encoding'] || '') && type !== 'image/png';
  if (gzip) {
    headers['Content-Encoding'] = 'gzip';
    headers['Vary'] = 'Accept-Encoding';
  }
  response.writeHead(200, headers);
  if (logServed && request.method === 'GET') {
    console.log(`served ${url.pathname}`);
  }
  if (request.method === 'HEAD') {
    response.end();
    return;
  }
  const stream = createReadStream(file);
  (gzip ? stream.pipe(zlib.createGzip({level: 9})) : stream).pipe(response);
});

server.listen(port, '127.0.0.1', () => {
  console.log(`recoil-road: serving ${root} on http://localhost:${port}`);
});
