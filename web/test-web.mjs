// `make test-web`: the built page in headless Chromium, played as a person would. The page
// is served on 127.0.0.1; the browser is driven through its DevTools protocol over a pipe.
// The game's control report (the one the desktop play-through reads, exposed to the page's
// script as spades.controlLines()) tells where the controls and cards are whenever the
// table settles; every click is a real mouse event through the browser. After the round the
// page is reloaded and must come back with the round's statistics from its storage. Any
// console error or uncaught exception fails the run.
//   node web/test-web.mjs <page folder> <scratch folder>
import fs from 'node:fs';
import path from 'node:path';
import { Browser, Tab, findBrowser, reports } from './browser.mjs';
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
  const browser = new Browser(binary, path.join(scratch, 'profile'), path.join(scratch, 'browser.log'),
                              kWidth, kHeight);
  let tab;
  try {
    tab = await Tab.open(browser, consoleLog, kWidth, kHeight);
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
