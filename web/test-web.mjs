// `make test-web`: the built page in headless Chromium, played as a person would. The page
// is served on 127.0.0.1; the browser is driven through its DevTools protocol over a pipe.
// The game's control report (the one the desktop play-through reads, exposed to the page's
// script as spades.controlLines()) tells where the controls and cards are whenever the
// table settles; every click is a real mouse event through the browser. After the round the
// page is reloaded and must come back with the round's statistics from its storage. Any
// console error or uncaught exception fails the run.
//   node web/test-web.mjs <page folder> <scratch folder>
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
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

function findBrowser() {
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
class Browser {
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
class Tab {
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
function reports(lines) {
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

async function playRound(tab) {
  const findIn = (report, p) => report.targets.find((t) => t.path === p);
  let bidPicked = false;
  let pickedBid = -1;
  let layoutLine = false;
  let layoutSorting = false;
  let roundEndClicked = false;
  const cardsClicked = new Set();
  let actedSeq = 0;
  let actedAt = Date.now();
  const deadline = Date.now() + kPlayDeadlineMs;
  const history = async () => (await tab.evaluate("spades.readSaveFile('hand-history.jsonl')"))
    .split('\n').filter(Boolean);
  const nextRoundDealt = async () =>
    countMatching(await history(), ['"event":"deal"', '"round":2,']) > 0;

  while (!(roundEndClicked && (await nextRoundDealt()))) {
    if (Date.now() > deadline) throw new Error(`stuck after ${cardsClicked.size} cards`);
    if (tab.errors.length > 0) throw new Error(`the page reported: ${tab.errors[0]}`);
    const all = reports(await tab.evaluate('spades.controlLines()'));
    if (all.length === 0 || (all[all.length - 1].seq === actedSeq && Date.now() - actedAt < 5000)) {
      await sleep(40);
      continue;
    }
    const now = all[all.length - 1];
    actedSeq = now.seq;
    actedAt = Date.now();
    let target = null;
    let t;
    if ((t = findIn(now, 'alignmentPopup/lineContent/alignmentOne'))) {
      target = t;
      layoutLine = true;
    } else if ((t = findIn(now, 'alignmentPopup/sortingContent/sortingLow'))) {
      target = t;
      layoutSorting = true;
    } else if ((t = findIn(now, 'BiddingPopup/Confirm')) && bidPicked) {
      target = t;
    } else if (findIn(now, 'BiddingPopup/Confirm') || findIn(now, 'BiddingPopup/Bid1')) {
      if (!bidPicked) {
        const shot = await tab.send('Page.captureScreenshot', { format: 'png' });
        fs.writeFileSync(path.join(scratch, 'bid-popup.png'), Buffer.from(shot.data, 'base64'));
      }
      // Three if it may be bid, else the lowest bid on offer (never Nil).
      for (const bid of [3, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13]) {
        if ((t = findIn(now, `BiddingPopup/Bid${bid}`))) {
          target = t;
          pickedBid = bid;
          bidPicked = true;
          break;
        }
      }
      if (!target) throw new Error('the bid popup offers no bid');
    } else if ((t = findIn(now, 'Table/endTurnPopup/finalButton'))) {
      target = t;
      roundEndClicked = true;
    } else if ((t = now.targets.find((x) => x.kind === 'card')) && !roundEndClicked) {
      target = t;
      cardsClicked.add(t.path);
    }
    if (!target) continue;  // the computer players' turns
    await tab.click(target.x, target.y);
    if (target.path.startsWith('BiddingPopup/Bid')) {
      await sleep(300);
      actedSeq = 0;
    }
  }
  const lines = await history();
  check(layoutLine && layoutSorting, 'the first-start layout popup took both picks');
  check(countMatching(lines, ['"event":"bid"', '"round":1,', '"seat":0,', `"bid":${pickedBid}}`]) === 1,
        `the clicked bid ${pickedBid} is the user's bid in the hand history`);
  check(countMatching(lines, ['"event":"play"', '"round":1,', '"seat":0,']) === 13,
        'the user played 13 cards');
  check(cardsClicked.size === 13, '13 different cards were clicked');
  check(countMatching(lines, ['"event":"trick"', '"round":1,']) === 13, '13 tricks were taken');
  check(countMatching(lines, ['"event":"round"', '"round":1,']) === 1, 'the round was scored');
  return lines;
}

// The page fills a viewport of another shape: the game's window follows it, and what can
// be tapped lies inside it.
async function checkViewport(tab, width, height, scale, shotFile) {
  await tab.send('Emulation.setDeviceMetricsOverride',
                 { width, height, deviceScaleFactor: scale, mobile: false });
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
  }
  const shot = await tab.send('Page.captureScreenshot', { format: 'png' });
  fs.writeFileSync(shotFile, Buffer.from(shot.data, 'base64'));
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
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = new Browser(binary, path.join(scratch, 'profile'), path.join(scratch, 'browser.log'));
  let tab;
  try {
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

    await checkViewport(tab, 960, 540, 1, path.join(scratch, 'landscape.png'));
    // A phone's shape and pixel density.
    await checkViewport(tab, 390, 844, 2, path.join(scratch, 'portrait.png'));
  } catch (error) {
    check(false, String(error && error.message ? error.message : error));
  } finally {
    if (tab) check(tab.errors.length === 0, `no console errors${tab.errors.length ? ': ' + tab.errors.join(' | ') : ''}`);
    await browser.close();
    server.close();
  }
  log(`took ${((Date.now() - started) / 1000).toFixed(1)} s; console in ${consoleLog}`);
  console.log(`${passes} passed, ${failures} failed`);
  process.exit(failures === 0 && passes > 0 ? 0 : 1);
}

main();
