// Headless Chromium driven through its DevTools protocol over a pipe, for the page's test
// (test-web.mjs) and its benchmark (bench-web.mjs).
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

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
  constructor(binary, profile, logFile, width, height) {
    const args = ['--headless', '--remote-debugging-pipe', `--user-data-dir=${profile}`,
                  '--no-first-run', '--no-default-browser-check', '--disable-extensions',
                  '--mute-audio', '--autoplay-policy=user-gesture-required',
                  // WebGL on the CPU, as a machine without a GPU has it.
                  '--enable-unsafe-swiftshader',
                  `--window-size=${width},${height}`];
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

  static async open(browser, consoleLog, width, height) {
    const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await browser.send('Target.attachToTarget', { targetId, flatten: true });
    const tab = new Tab(browser, sessionId, consoleLog);
    await tab.send('Runtime.enable');
    await tab.send('Log.enable');
    await tab.send('Page.enable');
    await tab.send('Emulation.setDeviceMetricsOverride',
                   { width, height, deviceScaleFactor: 1, mobile: false });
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

