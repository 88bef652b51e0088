// A static file server for the built page, on this machine only:
//   node web/serve.mjs <page folder> <port>     (port 0 picks a free one)
// Serves the Brotli or gzip copy that make-web.sh stored beside a file when the browser
// takes it, with validators (ETag, Last-Modified) so that a browser asks "changed?" and gets
// "304 Not Modified" instead of the file again. Also imported by test-web.mjs.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
};
// Best first.
const kEncodings = [['br', '.br'], ['gzip', '.gz']];

// Whether `accept` (an Accept-Encoding header) takes `coding` (q=0 refuses it).
export function accepts(accept, coding) {
  for (const part of String(accept || '').split(',')) {
    const [name, ...params] = part.trim().split(';');
    if (name.trim().toLowerCase() !== coding && name.trim() !== '*') continue;
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    return !q || Number(q.slice(2)) > 0;
  }
  return false;
}

function isFile(file) {
  try {
    return fs.statSync(file).isFile();
  } catch (e) {
    return false;
  }
}

export function servePage(folder, port) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    let name;
    try {
      name = url.pathname === '/' ? 'index.html' : decodeURIComponent(url.pathname.slice(1));
    } catch (e) {
      name = '';
    }
    const file = path.resolve(root, name);
    // Only the page's own files: nothing outside its folder, no listings, and the
    // compressed copies only through Accept-Encoding.
    if (!name || path.dirname(file) !== root || /\.(br|gz)$/.test(file) || !isFile(file) ||
        (request.method !== 'GET' && request.method !== 'HEAD')) {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found\n');
      return;
    }
    let served = file;
    let coding = null;
    for (const [encoding, suffix] of kEncodings) {
      if (accepts(request.headers['accept-encoding'], encoding) && isFile(file + suffix)) {
        served = file + suffix;
        coding = encoding;
        break;
      }
    }
    const stat = fs.statSync(served);
    const tag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}` +
                `${coding ? '-' + coding : ''}"`;
    const headers = {
      'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
      // Kept, but checked with the server before each use: a new build shows at once.
      'Cache-Control': 'no-cache',
      ETag: tag,
      'Last-Modified': stat.mtime.toUTCString(),
      Vary: 'Accept-Encoding',
    };
    const match = request.headers['if-none-match'];
    const since = Date.parse(request.headers['if-modified-since'] || '');
    const unchanged = match !== undefined
      ? match.split(',').map((t) => t.trim().replace(/^W\//, '')).includes(tag)
      : !Number.isNaN(since) && Math.floor(stat.mtimeMs / 1000) <= Math.floor(since / 1000);
    if (unchanged) {
      response.writeHead(304, headers);
      response.end();
      return;
    }
    if (coding) headers['Content-Encoding'] = coding;
    headers['Content-Length'] = stat.size;
    response.writeHead(200, headers);
    if (request.method === 'HEAD') {
      response.end();
      return;
    }
    fs.createReadStream(served).pipe(response);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [folder, port] = process.argv.slice(2);
  if (!folder || !fs.existsSync(path.join(folder, 'index.html'))) {
    console.error(`serve: no built page in ${folder} (make web builds it)`);
    process.exit(1);
  }
  const server = await servePage(folder, Number(port || 8019));
  console.log(`Spade Table is at http://127.0.0.1:${server.address().port}/ (Ctrl-C stops)`);
}
