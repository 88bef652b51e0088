// The last step of `make web`: the page folder as it is served.
//   node web/finish-page.mjs <game build folder> <page folder> <wasm budget in bytes>
//   node web/finish-page.mjs <game build folder> <page folder> uncompressed
// (the second for tests: no compressed copies, no budget)
// Copies the built game and its icons, writes the favicon, the web app manifest and the
// service worker (versioned by the content of every other file), writes the files' sizes
// into the page for its loading bar, and stores a Brotli and a gzip copy of each file
// beside it. Fails when the game's code, Brotli-compressed, is over the budget.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const [gameFolder, pageFolder, budgetText] = process.argv.slice(2);
const quick = budgetText === 'uncompressed';
const budget = Number(budgetText);
const here = path.dirname(new URL(import.meta.url).pathname);
const kIconSizes = [16, 32, 48, 72, 96, 128, 144, 152, 180, 192, 256, 384, 512];
const kFaviconSizes = [16, 32, 48];

fs.rmSync(pageFolder, { recursive: true, force: true });
fs.mkdirSync(pageFolder, { recursive: true });
for (const name of ['index.js', 'index.wasm', 'index.data']) {
  fs.copyFileSync(path.join(gameFolder, 'page', name), path.join(pageFolder, name));
}
for (const size of kIconSizes) {
  fs.copyFileSync(path.join(gameFolder, 'icons', `icon-${size}.png`),
                  path.join(pageFolder, `icon-${size}.png`));
}

// An .ico that holds PNG pictures, as every browser reads them.
function favicon(pngs) {
  const header = Buffer.alloc(6 + 16 * pngs.length);
  header.writeUInt16LE(0, 0);
  header.writeUInt16LE(1, 2);
  header.writeUInt16LE(pngs.length, 4);
  let offset = header.length;
  pngs.forEach(({ size, data }, i) => {
    const entry = 6 + 16 * i;
    header.writeUInt8(size >= 256 ? 0 : size, entry);
    header.writeUInt8(size >= 256 ? 0 : size, entry + 1);
    header.writeUInt16LE(1, entry + 4);
    header.writeUInt16LE(32, entry + 6);
    header.writeUInt32LE(data.length, entry + 8);
    header.writeUInt32LE(offset, entry + 12);
    offset += data.length;
  });
  return Buffer.concat([header, ...pngs.map((p) => p.data)]);
}
fs.writeFileSync(path.join(pageFolder, 'favicon.ico'), favicon(kFaviconSizes.map((size) => ({
  size, data: fs.readFileSync(path.join(pageFolder, `icon-${size}.png`)),
}))));

const manifest = {
  name: 'Spade Table',
  short_name: 'Spade Table',
  description: 'Spades against three computer players',
  id: './',
  start_url: './',
  scope: './',
  display: 'standalone',
  orientation: 'portrait',
  background_color: '#0e3b2e',
  theme_color: '#0e3b2e',
  categories: ['games'],
  icons: kIconSizes.filter((size) => size >= 48).map((size) => ({
    src: `icon-${size}.png`, sizes: `${size}x${size}`, type: 'image/png', purpose: 'any',
  })),
};
fs.writeFileSync(path.join(pageFolder, 'manifest.webmanifest'),
                 JSON.stringify(manifest, null, 2) + '\n');

const sizeOf = (name) => fs.statSync(path.join(pageFolder, name)).size;
const html = fs.readFileSync(path.join(gameFolder, 'page', 'index.html'), 'utf8')
  .replace('@SPADES_PAGE_SIZES@', JSON.stringify({
    'index.js': sizeOf('index.js'), 'index.wasm': sizeOf('index.wasm'),
    'index.data': sizeOf('index.data'),
  }));
fs.writeFileSync(path.join(pageFolder, 'index.html'), html);

// The build's version: the content of every file the worker keeps. That is all the page
// loads; of the icons only the page's own, since a browser fetches the manifest's icons
// when the app is installed, online.
const cached = fs.readdirSync(pageFolder).sort()
  .filter((name) => !name.startsWith('icon-') || name === 'icon-192.png');
const hash = crypto.createHash('sha256');
for (const name of cached) {
  hash.update(name);
  hash.update(fs.readFileSync(path.join(pageFolder, name)));
}
const version = hash.digest('hex').slice(0, 16);
const worker = fs.readFileSync(path.join(here, 'shell', 'sw.js'), 'utf8')
  .replace('@SPADES_BUILD@', version)
  .replace('@SPADES_FILES@', JSON.stringify(['./', ...cached].map((name) => {
    const data = fs.readFileSync(path.join(pageFolder, name === './' ? 'index.html' : name));
    return [name, `sha256-${crypto.createHash('sha256').update(data).digest('base64')}`];
  })));
fs.writeFileSync(path.join(pageFolder, 'sw.js'), worker);

if (quick) {
  console.log(`web: page written without compressed copies; build ${version}`);
  process.exit(0);
}
const sizes = [];
for (const name of fs.readdirSync(pageFolder).sort()) {
  const file = path.join(pageFolder, name);
  const data = fs.readFileSync(file);
  const br = zlib.brotliCompressSync(data, {
    params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length,
    },
  });
  const gz = zlib.gzipSync(data, { level: 9 });
  // A compressed copy only where it saves something (the PNGs are compressed already).
  if (br.length < data.length * 0.95) fs.writeFileSync(`${file}.br`, br);
  if (gz.length < data.length * 0.95) fs.writeFileSync(`${file}.gz`, gz);
  sizes.push({ name, raw: data.length, br: br.length, gz: gz.length });
}
let total = { raw: 0, br: 0, gz: 0 };
for (const s of sizes) {
  if (s.name.startsWith('icon-') && s.name !== 'icon-192.png') continue;
  total = { raw: total.raw + s.raw, br: total.br + Math.min(s.br, s.raw),
            gz: total.gz + Math.min(s.gz, s.raw) };
}
for (const s of sizes) {
  console.log(`web:   ${s.name.padEnd(22)} ${String(s.raw).padStart(9)} bytes, ` +
              `brotli ${String(s.br).padStart(9)}, gzip ${String(s.gz).padStart(9)}`);
}
console.log(`web: a first visit moves ${total.br} bytes with Brotli (${total.gz} with gzip, ` +
            `${total.raw} uncompressed); build ${version}`);
const wasm = sizes.find((s) => s.name === 'index.wasm');
if (!(budget > 0) || wasm.br > budget) {
  console.error(`web: index.wasm is ${wasm.br} bytes with Brotli, over its budget of ${budget}`);
  process.exit(1);
}
console.log(`web: index.wasm is ${wasm.br} bytes with Brotli, within its budget of ${budget}`);
