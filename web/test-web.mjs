// `make test-web`: the built page in headless Chromium, played as a person would. The page
// is served on 127.0.0.1; the browser is driven through its DevTools protocol over a pipe.
// The game's control report (the one the desktop play-through reads, exposed to the page's
// script as spades.controlLines()) tells where the controls and cards are whenever the
// table settles; every click is a real mouse event through the browser. After the round the
// page is reloaded and must come back with the round's statistics from its storage. Then
// the server is stopped and the network cut: the page must start again from its service
// worker's cache and play. It must carry its manifest, icons and favicon, leave the
// browser's keys to the browser, and show the whole hand at every phone size. Any console
// error or uncaught exception fails the run.
//   node web/test-web.mjs <page folder> <scratch folder>
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { servePage } from './serve.mjs';

const [pageFolder, scratch] = process.argv.slice(2);
const kWidth = 600;
const kHeight = 800;
const kSpeed = 4;
const kPlayDeadlineMs = 150000;
const kStatistics = ['Bid Count', 'Bid Win Count', 'Daily BidWin', 'Deck Line', 'Card Order'];

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const log = (text) => console.log(`test-web: ${text}`);
let failures = 0;
let passes = 0;
function check(ok, what) {
  if (ok) {
    passes += 1;
    log(`ok   ${what}`);
  } else {
    failures += 1;
    log(`FAIL ${what}`);
  }
}

export function findBrowser() {
  for (const name of ['chromium-headless-shell', 'chromium', 'chromium-browser']) {
    for (const dir of (process.env.PATH || '').split(':')) {
      const candidate = path.join(dir, name);
      if (dir && fs.existsSync(candidate)) return candidate;
    }
  }
  return null;
}

// The DevTools protocol over --remote-debugging-pipe: JSON messages ended by a NUL byte,
// written to the browser's fd 3 and read from its fd 4.
export class Browser {
  constructor(binary, profile, logFile) {
    const args = ['--headless', '--remote-debugging-pipe', `--user-data-dir=${profile}`,
                  '--no-first-run', '--no-default-browser-check', '--disable-extensions',
                  '--mute-audio', '--autoplay-policy=user-gesture-required',
                  // WebGL on the CPU, as a machine without a GPU has it.
                  '--enable-unsafe-swiftshader',
                  `--window-size=${kWidth},${kHeight}`];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    const out = fs.openSync(logFile, 'w');
    this.process = spawn(binary, args, { stdio: ['ignore', out, out, 'pipe', 'pipe'] });
    this.toBrowser = this.process.stdio[3];
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    let buffer = Buffer.alloc(0);
    this.process.stdio[4].on('data', (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      let end;
      while ((end = buffer.indexOf(0)) >= 0) {
        const message = JSON.parse(buffer.subarray(0, end).toString('utf8'));
        buffer = buffer.subarray(end + 1);
        this.receive(message);
      }
    });
    this.exited = new Promise((resolve) => this.process.on('exit', resolve));
  }

  receive(message) {
    if (message.id !== undefined && this.pending.has(message.id)) {
      const { resolve, reject, method } = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (message.error) reject(new Error(`${method}: ${message.error.message}`));
      else resolve(message.result);
      return;
    }
    for (const listener of this.listeners) listener(message);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.toBrowser.write(JSON.stringify(message) + '\0');
    });
  }

  async close() {
    try {
      await Promise.race([this.send('Browser.close'), sleep(3000)]);
    } catch (e) {
      // already gone
    }
    await Promise.race([this.exited, sleep(5000)]);
    if (this.process.exitCode === null) this.process.kill('SIGKILL');
  }
}

// One tab, with its console watched.
export class Tab {
  constructor(browser, sessionId, consoleLog) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.errors = [];
    browser.listeners.push((message) => {
      if (message.sessionId !== sessionId) return;
      const p = message.params || {};
      if (message.method === 'Runtime.consoleAPICalled') {
        const text = (p.args || []).map((a) => (a.value !== undefined ? a.value : a.description))
          .join(' ');
        fs.appendFileSync(consoleLog, `[${p.type}] ${text}\n`);
        if (p.type === 'error' || p.type === 'assert') this.errors.push(`console.${p.type}: ${text}`);
      } else if (message.method === 'Runtime.exceptionThrown') {
        const d = p.exceptionDetails || {};
        const text = (d.exception && d.exception.description) || d.text;
        fs.appendFileSync(consoleLog, `[exception] ${text}\n`);
        this.errors.push(`exception: ${text}`);
      } else if (message.method === 'Log.entryAdded') {
        const e = p.entry || {};
        fs.appendFileSync(consoleLog, `[${e.source} ${e.level}] ${e.text} ${e.url || ''}\n`);
        if (e.level === 'error') this.errors.push(`${e.source}: ${e.text} ${e.url || ''}`);
      }
    });
  }

  static async open(browser, consoleLog) {
    const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await browser.send('Target.attachToTarget', { targetId, flatten: true });
    const tab = new Tab(browser, sessionId, consoleLog);
    await tab.send('Runtime.enable');
    await tab.send('Log.enable');
    await tab.send('Page.enable');
    await tab.send('Emulation.setDeviceMetricsOverride',
                   { width: kWidth, height: kHeight, deviceScaleFactor: 1, mobile: false });
    return tab;
  }

  send(method, params) {
    return this.browser.send(method, params, this.sessionId);
  }

  async evaluate(expression) {
    const result = await this.send('Runtime.evaluate',
                                   { expression, returnByValue: true, awaitPromise: true });
    if (result.exceptionDetails) throw new Error(`evaluate ${expression}: ${result.exceptionDetails.text}`);
    return result.result.value;
  }

  async click(x, y) {
    const at = { x, y, button: 'left', clickCount: 1 };
    await this.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y });
    await this.send('Input.dispatchMouseEvent', { type: 'mousePressed', ...at });
    await this.send('Input.dispatchMouseEvent', { type: 'mouseReleased', ...at });
  }

  // Navigates and waits for the game's first drawn frame; returns the time to it from the
  // start of the navigation, in ms, as the page measured it.
  async load(url, timeoutMs = 60000) {
    // Marks the page being left, so its answers are not taken for the new one's.
    await this.evaluate('window.spadesLeaving = true');
    await this.send('Page.navigate', { url });
    const deadline = Date.now() + timeoutMs;
    while (Date.now() < deadline) {
      const ms = await this.evaluate(
        'window.spadesLeaving || window.spadesFirstFrameMs === undefined ? null : window.spadesFirstFrameMs')
        .catch(() => null);
      if (ms !== null && ms !== undefined) return ms;
      if (this.errors.length > 0) break;
      await sleep(50);
    }
    return null;
  }
}

// The idle reports of the control report, as the desktop play-through reads them.
export function reports(lines) {
  const out = [];
  for (const line of lines) {
    let value;
    try {
      value = JSON.parse(line);
    } catch (e) {
      continue;
    }
    if (value.event === 'idle') out.push(value);
  }
  return out;
}

function countMatching(lines, parts) {
  return lines.filter((line) => parts.every((part) => line.includes(part))).length;
}

// What to tap in a settled report: the layout popup's picks, a bid (three if it may be
// bid, else the lowest on offer, never Nil) and its confirmation, the round's end, a card.
function pickTarget(now, state) {
  const findIn = (p) => now.targets.find((t) => t.path === p);
  let t;
  if ((t = findIn('alignmentPopup/lineContent/alignmentOne'))) {
    state.layoutLine = true;
    return t;
  }
  if ((t = findIn('alignmentPopup/sortingContent/sortingLow'))) {
    state.layoutSorting = true;
    return t;
  }
  if ((t = findIn('BiddingPopup/Confirm')) && state.bidPicked) return t;
  if (findIn('BiddingPopup/Confirm') || findIn('BiddingPopup/Bid1')) {
    for (const bid of [3, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13]) {
      if ((t = findIn(`BiddingPopup/Bid${bid}`))) {
        state.pickedBid = bid;
        state.bidPicked = true;
        return t;
      }
    }
    throw new Error('the bid popup offers no bid');
  }
  if ((t = findIn('Table/endTurnPopup/finalButton'))) {
    state.roundEndClicked = true;
    return t;
  }
  if ((t = now.targets.find((x) => x.kind === 'card')) && !state.roundEndClicked) {
    state.cardsClicked.add(t.path);
    return t;
  }
  return null;  // the computer players' turns
}

const readHistory = async (tab) => (await tab.evaluate("spades.readSaveFile('hand-history.jsonl')"))
  .split('\n').filter(Boolean);

// Taps as a player would until `done()` says so.
async function playUntil(tab, done, state, onBidPopup = async () => {}) {
  let actedSeq = 0;
  let actedAt = Date.now();
  const deadline = Date.now() + kPlayDeadlineMs;
  while (!(await done())) {
    if (Date.now() > deadline) throw new Error(`stuck after ${state.cardsClicked.size} cards`);
    if (tab.errors.length > 0) throw new Error(`the page reported: ${tab.errors[0]}`);
    const all = reports(await tab.evaluate('spades.controlLines()'));
    if (all.length === 0 || (all[all.length - 1].seq === actedSeq && Date.now() - actedAt < 5000)) {
      await sleep(40);
      continue;
    }
    const now = all[all.length - 1];
    actedSeq = now.seq;
    actedAt = Date.now();
    const bidding = !state.bidPicked && now.targets.some((x) => x.path.startsWith('BiddingPopup/'));
    if (bidding) await onBidPopup();
    const target = pickTarget(now, state);
    if (!target) continue;
    await tab.click(target.x, target.y);
    if (target.path.startsWith('BiddingPopup/Bid')) {
      await sleep(300);
      actedSeq = 0;
    }
  }
}

function newPlayState() {
  return { bidPicked: false, pickedBid: -1, layoutLine: false, layoutSorting: false,
           roundEndClicked: false, cardsClicked: new Set() };
}

async function playRound(tab) {
  const state = newPlayState();
  const nextRoundDealt = async () =>
    state.roundEndClicked && countMatching(await readHistory(tab), ['"event":"deal"', '"round":2,']) > 0;
  let shot = false;
  await playUntil(tab, nextRoundDealt, state, async () => {
    if (shot) return;
    shot = true;
    const picture = await tab.send('Page.captureScreenshot', { format: 'png' });
    fs.writeFileSync(path.join(scratch, 'bid-popup.png'), Buffer.from(picture.data, 'base64'));
  });
  const lines = await readHistory(tab);
  const pickedBid = state.pickedBid;
  check(state.layoutLine && state.layoutSorting, 'the first-start layout popup took both picks');
  check(countMatching(lines, ['"event":"bid"', '"round":1,', '"seat":0,', `"bid":${pickedBid}}`]) === 1,
        `the clicked bid ${pickedBid} is the user's bid in the hand history`);
  check(countMatching(lines, ['"event":"play"', '"round":1,', '"seat":0,']) === 13,
        'the user played 13 cards');
  check(state.cardsClicked.size === 13, '13 different cards were clicked');
  check(countMatching(lines, ['"event":"trick"', '"round":1,']) === 13, '13 tricks were taken');
  check(countMatching(lines, ['"event":"round"', '"round":1,']) === 1, 'the round was scored');
  return lines;
}

// Plays on until the user has played `cards` more cards (bidding first if asked).
async function playCards(tab, cards) {
  const userPlays = async () =>
    countMatching(await readHistory(tab), ['"event":"play"', '"seat":0,']);
  const before = await userPlays();
  const state = newPlayState();
  await playUntil(tab, async () => (await userPlays()) >= before + cards, state);
  return (await userPlays()) - before;
}

// The page fills a viewport of another shape: the game's window follows it, and what can
// be tapped, and every card of the user's hand, lies inside it.
async function checkViewport(tab, width, height, scale, shotFile, mobile = false) {
  await tab.send('Emulation.setDeviceMetricsOverride',
                 { width, height, deviceScaleFactor: scale, mobile });
  const deadline = Date.now() + 20000;
  let last = null;
  while (Date.now() < deadline) {
    const all = reports(await tab.evaluate('spades.controlLines()'));
    last = all.length > 0 ? all[all.length - 1] : null;
    if (last && last.window[0] === width && last.window[1] === height) break;
    await sleep(100);
  }
  const fits = last && last.window[0] === width && last.window[1] === height;
  check(fits, `the game's window follows a ${width} x ${height} viewport at ${scale} pixels a point` +
        (last ? ` (reported ${last.window.join(' x ')})` : ''));
  if (fits) {
    check(last.targets.every((t) => t.x >= 0 && t.x <= width && t.y >= 0 && t.y <= height),
          `every tap target lies inside the ${width} x ${height} viewport`);
    const hand = last.hand || [];
    const out = hand.filter(([l, t, r, b]) => l < 0 || t < 0 || r > width || b > height);
    check(hand.length > 0 && out.length === 0,
          `all ${hand.length} cards of the hand lie inside the ${width} x ${height} viewport` +
          (out.length ? ` (outside: ${JSON.stringify(out)})` : ''));
  }
  if (shotFile) {
    const shot = await tab.send('Page.captureScreenshot', { format: 'png' });
    fs.writeFileSync(shotFile, Buffer.from(shot.data, 'base64'));
  }
  return last;
}

// The page as an installed app: its manifest and what it names, the favicon, and the
// service worker that has every file of this build in its cache.
async function checkInstallable(tab) {
  const found = await tab.evaluate(`(async () => {
    const manifest = await (await fetch('manifest.webmanifest')).json();
    const icons = [];
    for (const icon of manifest.icons) {
      const bitmap = await createImageBitmap(await (await fetch(icon.src)).blob());
      icons.push({ sizes: icon.sizes, got: bitmap.width + 'x' + bitmap.height });
    }
    const favicon = await fetch('favicon.ico');
    const registration = await navigator.serviceWorker.ready;
    let cached = [];
    for (let i = 0; i < 200 && cached.length === 0; ++i) {
      const names = (await caches.keys()).filter((n) => n.startsWith('spade-table-'));
      if (names.length === 1) cached = (await (await caches.open(names[0])).keys()).map((r) => r.url);
      if (cached.length === 0) await new Promise((r) => setTimeout(r, 100));
    }
    return { manifest, icons, favicon: favicon.ok, active: !!registration.active,
             cached, caches: await caches.keys(),
             link: !!document.querySelector('link[rel=manifest]') };
  })()`);
  const m = found.manifest;
  check(found.link && m.name === 'Spade Table' && m.orientation === 'portrait' &&
        /^#[0-9a-f]{6}$/i.test(m.theme_color) && m.display === 'standalone',
        `the page links a manifest with its name, portrait, a theme colour (${m.theme_color})`);
  const sizes = found.icons.map((i) => i.sizes);
  check(['48x48', '72x72', '96x96', '144x144', '192x192', '512x512'].every((s) => sizes.includes(s)),
        `the manifest names icons in every size a phone asks for (${sizes.join(' ')})`);
  check(found.icons.every((i) => i.sizes === i.got), 'every icon is a picture of its stated size');
  check(found.favicon, 'the page has a favicon');
  check(found.active && found.caches.length === 1, `a service worker is active with one cache (${found.caches})`);
  check(['/', 'index.js', 'index.wasm', 'index.data', 'manifest.webmanifest'].every(
    (f) => found.cached.some((u) => u.endsWith(f))),
        `its cache holds the page's files (${found.cached.length} files)`);
}

// The browser's keys reach the browser (nothing prevents their default); the game's own
// keys still reach the game, which takes them.
async function checkKeys(tab) {
  const prevented = await tab.evaluate(`(() => {
    const canvas = document.getElementById('canvas');
    const keys = [['F5', {}], ['F11', {}], ['F12', {}], ['r', { ctrlKey: true }],
                  ['=', { ctrlKey: true }], ['-', { ctrlKey: true }], ['0', { ctrlKey: true }],
                  ['Escape', {}], ['ArrowLeft', {}], ['Enter', {}]];
    const result = {};
    for (const [key, mods] of keys) {
      const code = key.length === 1 ? (key >= '0' && key <= '9' ? 'Digit' + key : key === '=' ?
        'Equal' : key === '-' ? 'Minus' : 'Key' + key.toUpperCase()) : key;
      const event = new KeyboardEvent('keydown', { key, code, bubbles: true, cancelable: true, ...mods });
      canvas.dispatchEvent(event);
      canvas.dispatchEvent(new KeyboardEvent('keyup', { key, code, bubbles: true, cancelable: true, ...mods }));
      result[(mods.ctrlKey ? 'Ctrl+' : '') + key] = event.defaultPrevented;
    }
    return result;
  })()`);
  const browsers = ['F5', 'F11', 'F12', 'Ctrl+r', 'Ctrl+=', 'Ctrl+-', 'Ctrl+0'];
  check(browsers.every((k) => prevented[k] === false),
        `the browser's keys are left to the browser (${browsers.map((k) => k + ':' + (prevented[k] ? 'taken' : 'left')).join(' ')})`);
  const game = ['Escape', 'ArrowLeft', 'Enter'];
  check(game.every((k) => prevented[k] === true), "the game's own keys still reach the game");
  const viewport = await tab.evaluate("document.querySelector('meta[name=viewport]').content");
  check(!/user-scalable\s*=\s*no|maximum-scale/.test(viewport), `the page lets the player zoom (${viewport})`);
}

// A new build deployed while the old one runs: the new worker fills a cache of its own while
// the old page plays on from the old one; once no tab shows the old build, the next start
// is the new build, from the new cache alone.
async function checkUpdate(tab, base, port, serverFor) {
  const game = path.join(scratch, 'game-next');
  fs.rmSync(game, { recursive: true, force: true });
  fs.mkdirSync(path.join(game, 'page'), { recursive: true });
  const built = path.dirname(path.resolve(pageFolder));
  fs.cpSync(path.join(built, 'game', 'icons'), path.join(game, 'icons'), { recursive: true });
  for (const name of ['index.js', 'index.wasm', 'index.data']) {
    fs.copyFileSync(path.join(built, 'game', 'page', name), path.join(game, 'page', name));
  }
  const html = fs.readFileSync(path.join(built, 'game', 'page', 'index.html'), 'utf8')
    .replace('<title>', '<meta name="spades-test-build" content="next">\n<title>');
  fs.writeFileSync(path.join(game, 'page', 'index.html'), html);
  const next = path.join(scratch, 'page-next');
  const finish = spawnSync(process.execPath, [path.join(path.dirname(new URL(import.meta.url).pathname),
                           'finish-page.mjs'), game, next, 'uncompressed'], { encoding: 'utf8' });
  if (finish.status !== 0) throw new Error(`finish-page: ${finish.stderr}`);
  const server = await serverFor(next, port);
  try {
    await tab.send('Network.emulateNetworkConditions',
                   { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    const during = await tab.evaluate(`(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
      const worker = registration.installing || registration.waiting;
      if (worker && worker.state !== 'installed') {
        await new Promise((resolve) => worker.addEventListener('statechange', () => {
          if (worker.state === 'installed' || worker.state === 'redundant') resolve();
        }));
      }
      return { waiting: !!registration.waiting, caches: (await caches.keys()).length,
               mark: !!document.querySelector('meta[name=spades-test-build]') };
    })()`);
    check(during.waiting && during.caches === 2 && !during.mark,
          `a new build installs beside the running one (waiting ${during.waiting}, ` +
          `${during.caches} caches, the old page still the old build)`);
    // No tab on the old build: the new one takes over at the next start.
    await tab.send('Page.navigate', { url: 'about:blank' });
    await sleep(1000);
    const ms = await tab.load(`${base}?seed=10&control=1`);
    check(ms !== null, 'the new build starts');
    const after = await tab.evaluate(`(async () => {
      const names = await caches.keys();
      return { names, mark: !!document.querySelector('meta[name=spades-test-build]') };
    })()`);
    check(after.mark && after.names.length === 1,
          `the next start is the new build from its one cache (${after.names.join(', ')})`);
  } finally {
    await new Promise((resolve) => server.close(resolve));
  }
}

// The server as a browser meets it: the compressed copy the browser takes, validators and
// "not modified", and nothing but the page's own files.
async function checkServer(port) {
  const get = (name, headers = {}) => new Promise((resolve, reject) => {
    http.get({ host: '127.0.0.1', port, path: name, headers }, (response) => {
      let bytes = 0;
      response.on('data', (chunk) => { bytes += chunk.length; });
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, bytes }));
    }).on('error', reject);
  });
  const raw = fs.statSync(path.join(pageFolder, 'index.wasm')).size;
  const br = await get('/index.wasm', { 'Accept-Encoding': 'gzip, deflate, br' });
  const gz = await get('/index.wasm', { 'Accept-Encoding': 'gzip' });
  const plain = await get('/index.wasm', { 'Accept-Encoding': 'br;q=0' });
  check(br.status === 200 && br.headers['content-encoding'] === 'br' && br.bytes < raw / 2 &&
        gz.headers['content-encoding'] === 'gzip' && gz.bytes < raw &&
        plain.headers['content-encoding'] === undefined && plain.bytes === raw,
        `the wasm travels as Brotli (${br.bytes} bytes), gzip (${gz.bytes}) or as it is (${plain.bytes})`);
  check(br.headers.vary === 'Accept-Encoding' && br.headers.etag && br.headers['last-modified'] &&
        br.headers.etag !== gz.headers.etag, 'each copy has its own ETag, with Last-Modified and Vary');
  const again = await get('/index.wasm', { 'Accept-Encoding': 'br', 'If-None-Match': br.headers.etag });
  const since = await get('/index.js', { 'If-Modified-Since': br.headers['last-modified'] });
  check(again.status === 304 && again.bytes === 0 && since.status === 304,
        'a repeat request is answered "not modified"');
  const refused = await Promise.all(['/index.wasm.br', '/..%2f..%2fetc%2fpasswd',
                                     '/%2e%2e%2fgame%2fpage%2findex.html', '/nothing.js', '/%zz']
    .map((name) => get(name)));
  check(refused.every((r) => r.status === 404), 'only the page\'s own files are served');
}

async function readStatistics(tab) {
  const values = {};
  for (const key of [...kStatistics, 'App Session']) {
    values[key] = await tab.evaluate(`spades.storedInt(${JSON.stringify(key)}, -1)`);
  }
  return values;
}

async function main() {
  if (!pageFolder || !fs.existsSync(path.join(pageFolder, 'index.html'))) {
    console.error(`test-web: no built page in ${pageFolder} (make web builds it)`);
    process.exit(1);
  }
  const binary = findBrowser();
  if (!binary) {
    console.error('test-web: no headless Chromium (make web-deps installs chromium-headless-shell)');
    process.exit(1);
  }
  fs.rmSync(scratch, { recursive: true, force: true });
  fs.mkdirSync(scratch, { recursive: true });
  const consoleLog = path.join(scratch, 'console.log');
  fs.writeFileSync(consoleLog, '');
  const started = Date.now();
  const server = await servePage(pageFolder, 0);
  let serverOpen = true;
  const port = server.address().port;
  const base = `http://127.0.0.1:${port}/`;
  const browser = new Browser(binary, path.join(scratch, 'profile'), path.join(scratch, 'browser.log'));
  let tab;
  try {
    await checkServer(port);
    tab = await Tab.open(browser, consoleLog);
    const firstMs = await tab.load(`${base}?seed=7&speed=${kSpeed}&control=1`);
    check(firstMs !== null, 'the page drew its first frame');
    if (firstMs === null) throw new Error(`no first frame: ${tab.errors.join('; ')}`);
    log(`first frame ${firstMs.toFixed(0)} ms after the navigation started`);
    const shot = await tab.send('Page.captureScreenshot', { format: 'png' });
    fs.writeFileSync(path.join(scratch, 'first-frame.png'), Buffer.from(shot.data, 'base64'));

    const playStarted = Date.now();
    await playRound(tab);
    log(`round played in ${((Date.now() - playStarted) / 1000).toFixed(1)} s`);
    const table = await tab.send('Page.captureScreenshot', { format: 'png' });
    fs.writeFileSync(path.join(scratch, 'table.png'), Buffer.from(table.data, 'base64'));

    const before = await readStatistics(tab);
    check(before['Bid Count'] >= 1, `the round counted the bid (Bid Count ${before['Bid Count']})`);
    await tab.evaluate('spades.saveSettled()');
    const secondMs = await tab.load(`${base}?seed=8&control=1`);
    check(secondMs !== null, 'the reloaded page drew its first frame');
    // Past the splash: the table has started once something on it can be tapped.
    const settleBy = Date.now() + 60000;
    const tableUp = async () => reports(await tab.evaluate('spades.controlLines()'))
      .some((report) => report.targets.length > 0);
    while (!(await tableUp()) && Date.now() < settleBy) await sleep(100);
    const after = await readStatistics(tab);
    for (const key of kStatistics) {
      check(after[key] === before[key], `the reload kept "${key}" (${before[key]} -> ${after[key]})`);
    }
    check(after['App Session'] === before['App Session'] + 1,
          `the reload counted as a new session (${before['App Session']} -> ${after['App Session']})`);
    const history = (await tab.evaluate("spades.readSaveFile('hand-history.jsonl')")).split('\n');
    check(countMatching(history, ['"event":"round"', '"round":1,']) >= 1,
          'the reload kept the hand history');
    // The match was undecided when the page went: the reloaded table goes on with it.
    const resumed = history.filter((line) => line.includes('"event":"resume"'));
    const firstMatch = history.find((line) => line.includes('"event":"match"')) || '';
    const id = (firstMatch.match(/"id":"([^"]*)"/) || [])[1];
    check(resumed.length === 1 && id !== undefined && resumed[0].includes(`"id":"${id}"`),
          `the reload resumed the match in play (${resumed.length} resume line(s), id ${id})`);

    await checkInstallable(tab);
    await checkKeys(tab);

    // The network cut: the server stops and the browser is offline. The page starts from
    // its service worker's cache and plays.
    await new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
      serverOpen = false;
    });
    await tab.send('Network.enable');
    await tab.send('Network.emulateNetworkConditions',
                   { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    const offlineMs = await tab.load(`${base}?seed=9&speed=${kSpeed}&control=1`);
    check(offlineMs !== null, 'offline, the page started from its cache and drew its first frame');
    if (offlineMs === null) throw new Error(`no first frame offline: ${tab.errors.join('; ')}`);
    log(`offline: first frame ${offlineMs.toFixed(0)} ms after the navigation started`);
    const played = await playCards(tab, 2);
    check(played >= 2, `offline, the user played ${played} cards`);

    // Mid-round, with cards in hand: the whole hand on every phone, both ways round.
    await checkViewport(tab, 960, 540, 1, path.join(scratch, 'landscape.png'));
    for (const [w, h] of [[360, 640], [375, 667], [390, 844], [412, 915], [430, 932]]) {
      await checkViewport(tab, w, h, 3, path.join(scratch, `phone-${w}x${h}.png`), true);
      await checkViewport(tab, h, w, 3, path.join(scratch, `phone-${h}x${w}.png`), true);
    }
    await checkViewport(tab, 390, 844, 2, path.join(scratch, 'portrait.png'), true);
    await checkViewport(tab, 844, 390, 2, path.join(scratch, 'phone-landscape.png'), true);
    await checkViewport(tab, 740, 360, 3, path.join(scratch, 'phone-740x360.png'), true);
    await tab.send('Emulation.setDeviceMetricsOverride',
                   { width: kWidth, height: kHeight, deviceScaleFactor: 1, mobile: false });
    await checkUpdate(tab, base, port, servePage);
  } catch (error) {
    check(false, String(error && error.message ? error.message : error));
  } finally {
    if (tab) check(tab.errors.length === 0, `no console errors${tab.errors.length ? ': ' + tab.errors.join(' | ') : ''}`);
    await browser.close();
    if (serverOpen) server.close();
  }
  log(`took ${((Date.now() - started) / 1000).toFixed(1)} s; console in ${consoleLog}`);
  console.log(`${passes} passed, ${failures} failed`);
  process.exit(failures === 0 && passes > 0 ? 0 : 1);
}

// Run, unless imported (measure-web.mjs uses the browser driver).
if (import.meta.url === pathToFileURL(process.argv[1]).href) main();
