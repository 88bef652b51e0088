// `make test-web`, the storage's part: the built page in headless Chromium with its storage
// failing as browsers fail it. A first load that fails is retried and never taken for a first
// visit; a storage that cannot be read, is refused (SecurityError) or missing lets the game
// play and say so, and nothing stored is written over; a full storage (a quota set through
// DevTools) is said on the table and written once there is room; two tabs of one browser play
// one at a time and hand the game over without losing a saved value.
//   node web/test-web-storage.mjs <page folder> <scratch folder>
import fs from 'node:fs';
import path from 'node:path';
import { servePage } from './serve.mjs';
// The browser over the DevTools pipe is the round's own; the tab here watches storage.
import { Browser, findBrowser } from './test-web.mjs';

const [pageFolder, scratch] = process.argv.slice(2);
const kSmallQuota = 30000;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const log = (text) => console.log(`test-web-storage: ${text}`);
let failures = 0;
let passes = 0;
function check(ok, what) {
  if (ok) passes += 1;
  else failures += 1;
  log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
}

// Before any script of the page: IndexedDB fails as sessionStorage's "spadesTestStorage"
// asks ("fail N": the first N opens throw; "security": every open throws a SecurityError;
// "none": the browser has no IndexedDB).
const kStorageSabotage = `(() => {
  const mode = sessionStorage.getItem('spadesTestStorage') || '';
  if (mode === 'none') {
    Object.defineProperty(window, 'indexedDB', { get: () => undefined, configurable: true });
    return;
  }
  let failing = mode.startsWith('fail ') ? Number(mode.slice(5)) : 0;
  const open = IDBFactory.prototype.open;
  IDBFactory.prototype.open = function (...args) {
    if (mode === 'security') throw new DOMException('the test blocks the storage', 'SecurityError');
    if (failing > 0) {
      failing -= 1;
      throw new DOMException('the test fails this open', 'UnknownError');
    }
    return open.apply(this, args);
  };
})();`;

// One tab; page exceptions fail the run (the storage's own warnings are expected).
class Tab {
  static async open(browser, name, consoleLog) {
    const tab = new Tab();
    const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await browser.send('Target.attachToTarget', { targetId, flatten: true });
    Object.assign(tab, { browser, targetId, sessionId, name, errors: [] });
    browser.listeners.push((message) => {
      if (message.sessionId !== sessionId) return;
      const p = message.params || {};
      if (message.method === 'Runtime.consoleAPICalled') {
        const text = (p.args || []).map((a) => (a.value !== undefined ? a.value : a.description)).join(' ');
        fs.appendFileSync(consoleLog, `[${name} ${p.type}] ${text}\n`);
      } else if (message.method === 'Runtime.exceptionThrown') {
        const d = p.exceptionDetails || {};
        const text = (d.exception && d.exception.description) || d.text;
        fs.appendFileSync(consoleLog, `[${name} exception] ${text}\n`);
        tab.errors.push(text);
      }
    });
    await tab.send('Runtime.enable');
    await tab.send('Page.enable');
    await tab.send('Page.addScriptToEvaluateOnNewDocument', { source: kStorageSabotage });
    return tab;
  }

  send(method, params) {
    return this.browser.send(method, params, this.sessionId);
  }

  async evaluate(expression) {
    const result = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (result.exceptionDetails) throw new Error(`evaluate ${expression}: ${result.exceptionDetails.text}`);
    return result.result.value;
  }

  async waitFor(expression, timeoutMs) {
    const deadline = Date.now() + timeoutMs;
    while (Date.now() < deadline) {
      const value = await this.evaluate(expression).catch(() => null);
      if (value) return value;
      await sleep(100);
    }
    return null;
  }

  // Navigates with IndexedDB failing as `sabotage` asks; true once the game drew a frame.
  async load(url, sabotage = '', waitForGame = true) {
    // A blank tab has no storage of its own: its first page loads as it is.
    await this.evaluate(`window.spadesLeaving = true;
                         if (location.protocol !== 'about:')
                           sessionStorage.setItem('spadesTestStorage', ${JSON.stringify(sabotage)})`);
    await this.send('Page.navigate', { url });
    if (!waitForGame) {
      await this.waitFor('!window.spadesLeaving && document.readyState === "complete"', 20000);
      return false;
    }
    return !!(await this.waitFor('!window.spadesLeaving && window.spadesFirstFrameMs !== undefined', 60000));
  }

  storedInt(key) {
    return this.evaluate(`Module.ccall('spades_stored_int', 'number', ['string', 'number'], [${JSON.stringify(key)}, -1])`);
  }

  setStoredInt(key, value) {
    return this.evaluate(`Module.ccall('spades_set_stored_int', 'number', ['string', 'number'], [${JSON.stringify(key)}, ${value}])`);
  }

  // What the table's can't-save line says ("" when there is none).
  problem() {
    return this.evaluate("Module.ccall('spades_store_problem', 'string', [], [])");
  }

  settled() {
    return this.evaluate('new Promise((resolve) => Module.spadesSaveSettled(resolve))');
  }

  elsewhereShown() {
    return this.evaluate(`(() => { const box = document.getElementById('spades-elsewhere');
                                   return !!box && box.style.display !== 'none'; })()`);
  }
}

async function main() {
  if (!pageFolder || !fs.existsSync(path.join(pageFolder, 'index.html'))) {
    console.error(`test-web-storage: no built page in ${pageFolder} (make web builds it)`);
    process.exit(1);
  }
  const binary = findBrowser();
  if (!binary) {
    console.error('test-web-storage: no headless Chromium (make web-deps installs it)');
    process.exit(1);
  }
  fs.rmSync(scratch, { recursive: true, force: true });
  fs.mkdirSync(scratch, { recursive: true });
  const consoleLog = path.join(scratch, 'console.log');
  fs.writeFileSync(consoleLog, '');
  const started = Date.now();
  const server = await servePage(pageFolder, 0);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const url = `${origin}/?seed=7&control=1`;
  const browser = new Browser(binary, path.join(scratch, 'profile'), path.join(scratch, 'browser.log'));
  const tabs = [];
  try {
    const a = await Tab.open(browser, 'A', consoleLog);
    tabs.push(a);
    // The storage gets little room (this browser takes a quota only before the origin's
    // storage is first used); the saved game fits, more values will not.
    await a.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: kSmallQuota });
    check(await a.load(url), 'the page starts on a healthy storage');
    check(await a.setStoredInt('Bid Count', 1) === 1, 'a script may write a value');
    await a.settled();
    check(await a.problem() === '', 'a healthy storage shows no can\'t-save line');

    // A full storage: the line says so, the changes wait in memory and are written once
    // there is room again.
    await a.setStoredInt('Bid Count', 2);
    await a.setStoredInt('Bid Count', 3);
    // Values the storage has no room for: the saved game grows.
    await a.evaluate(`for (let i = 0; i < 1500; ++i)
      Module.ccall('spades_set_stored_int', 'number', ['string', 'number'], ['Test Value ' + i, i])`);
    const full = await a.waitFor("Module.ccall('spades_store_problem', 'string', [], []).includes('full')", 20000);
    check(!!full, `a full storage is said on the table ("${await a.problem()}")`);
    check(await a.storedInt('Bid Count') === 3, 'the game plays on with the change kept in memory');
    await a.send('Storage.overrideQuotaForOrigin', { origin });
    const cleared = await a.waitFor("Module.ccall('spades_store_problem', 'string', [], []) === ''", 20000);
    check(!!cleared, 'once there is room the line goes and the changes are written');
    await a.settled();
    check(await a.load(url), 'the page starts again');
    check(await a.storedInt('Bid Count') === 3 && await a.storedInt('Test Value 1499') === 1499,
          `the reload reads what waited for room (${await a.storedInt('Bid Count')}, ${await a.storedInt('Test Value 1499')})`);

    // One failed open is retried before the game starts: the stored game is read.
    check(await a.load(url, 'fail 1'), 'the page starts when its first storage open fails');
    check(await a.storedInt('Bid Count') === 3, 'the retried load read the stored game');
    check(await a.problem() === '', 'and saves as usual');

    // Storage that cannot be read, is refused or missing: the game plays from defaults,
    // says so, and writes nothing over the stored game.
    const cases = [
      ['fail 100', 'could not be read', 'a storage that cannot be read'],
      ['security', 'does not let the page keep data', 'a storage refused with a SecurityError'],
      ['none', 'keeps no data', 'a browser without IndexedDB'],
    ];
    for (const [sabotage, words, name] of cases) {
      check(await a.load(url, sabotage), `the game plays with ${name}`);
      const problem = await a.problem();
      check(problem.includes(words), `${name} is said on the table ("${problem}")`);
      check(await a.storedInt('Bid Count') <= 0, `${name}: the game plays from defaults`);
      await a.setStoredInt('Bid Count', 9);
      await a.settled();
      await sleep(300);
    }
    check(await a.load(url), 'the page starts on the healthy storage again');
    check(await a.storedInt('Bid Count') === 3, `nothing was written over the stored game (${await a.storedInt('Bid Count')})`);

    // Two tabs: the second waits and offers to take over; taking over saves the first's
    // changes, and the first writes no more.
    const b = await Tab.open(browser, 'B', consoleLog);
    tabs.push(b);
    await b.load(url, '', false);
    check(await b.waitFor(`(() => { const box = document.getElementById('spades-elsewhere');
                                    return !!box && box.style.display !== 'none'; })()`, 10000),
          'a second tab says the game is open elsewhere');
    check(await b.evaluate('window.spadesFirstFrameMs === undefined'), 'and does not start it');
    await a.setStoredInt('Bid Count', 5);
    await b.evaluate("document.querySelector('#spades-elsewhere button').click()");
    check(!!(await b.waitFor('window.spadesFirstFrameMs !== undefined', 60000)), 'the second tab takes the game over');
    check(await b.storedInt('Bid Count') === 5, `it reads the first tab's last change (${await b.storedInt('Bid Count')})`);
    check(!!(await a.waitFor(`(() => { const box = document.getElementById('spades-elsewhere');
                                       return !!box && box.style.display !== 'none'; })()`, 10000)),
          'the first tab says the game is open elsewhere now');
    check((await a.problem()).includes('another tab'), 'and its table says nothing is saved there');
    await a.setStoredInt('Bid Count', 6);
    await a.settled();
    await b.setStoredInt('Bid Count', 7);
    await b.settled();
    await sleep(300);
    check(await b.load(url), 'the second tab reloads');
    check(await b.storedInt('Bid Count') === 7, `the first tab wrote nothing over the second's (${await b.storedInt('Bid Count')})`);
    // A tab that waits starts by itself once the tab with the game closes.
    const c = await Tab.open(browser, 'C', consoleLog);
    tabs.push(c);
    await c.load(url, '', false);
    check(await c.waitFor(`(() => { const box = document.getElementById('spades-elsewhere');
                                    return !!box && box.style.display !== 'none'; })()`, 10000),
          'a third tab waits while the second plays');
    await browser.send('Target.closeTarget', { targetId: b.targetId });
    tabs.splice(tabs.indexOf(b), 1);
    check(!!(await c.waitFor('window.spadesFirstFrameMs !== undefined', 60000)),
          'the waiting tab starts once the playing one closes');
    check(await c.storedInt('Bid Count') === 7, `and reads its saved values (${await c.storedInt('Bid Count')})`);
    for (const tab of tabs) check(tab.errors.length === 0, `tab ${tab.name}: no exception${tab.errors.length ? ': ' + tab.errors.join(' | ') : ''}`);
  } catch (error) {
    check(false, String(error && error.message ? error.message : error));
  } finally {
    await browser.close();
    server.close();
  }
  log(`took ${((Date.now() - started) / 1000).toFixed(1)} s; console in ${consoleLog}`);
  console.log(`${passes} passed, ${failures} failed`);
  process.exit(failures === 0 && passes > 0 ? 0 : 1);
}

main();
