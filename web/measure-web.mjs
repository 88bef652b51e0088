// `make measure-web`: what a player's phone sees of the page on a slow link. Headless
// Chromium on a simulated 1.6 Mbit/s link with 150 ms of latency (the DevTools protocol's
// network emulation), a fresh profile: a first visit, a repeat visit, then the server
// stopped and the network cut (after the install). For each: the bytes the server sent
// (headers and bodies, counted on its sockets), the time from the navigation to the game's
// first frame and to its first tappable control (from the game's own control report).
//   node web/measure-web.mjs <page folder> <scratch folder>
import fs from 'node:fs';
import path from 'node:path';
import { servePage } from './serve.mjs';
import { Browser, Tab, findBrowser, reports } from './test-web.mjs';

const [pageFolder, scratch] = process.argv.slice(2);
const kBitsPerSecond = 1.6e6;
const kLatencyMs = 150;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Bytes written to every connection the server ever had.
function countBytes(server) {
  let closed = 0;
  const open = new Set();
  server.on('connection', (socket) => {
    open.add(socket);
    socket.on('close', () => {
      closed += socket.bytesWritten;
      open.delete(socket);
    });
  });
  return () => closed + [...open].reduce((sum, socket) => sum + socket.bytesWritten, 0);
}

async function visit(tab, url, what) {
  const firstFrameMs = await tab.load(url, 300000);
  if (firstFrameMs === null) throw new Error(`${what}: no first frame (${tab.errors.join('; ')})`);
  const deadline = Date.now() + 120000;
  let tappableMs = null;
  while (tappableMs === null && Date.now() < deadline) {
    const lines = await tab.evaluate('spades.controlLines()');
    const ready = reports(lines).find((report) => report.targets.length > 0);
    // The report's clock is the page's performance.now(), in microseconds.
    if (ready) tappableMs = ready.monotonicUs / 1000;
    else await sleep(50);
  }
  if (tappableMs === null) throw new Error(`${what}: nothing became tappable`);
  return { firstFrameMs, tappableMs };
}

async function main() {
  const binary = findBrowser();
  if (!binary) {
    console.error('measure-web: no headless Chromium (make web-deps installs it)');
    process.exit(1);
  }
  fs.rmSync(scratch, { recursive: true, force: true });
  fs.mkdirSync(scratch, { recursive: true });
  const consoleLog = path.join(scratch, 'console.log');
  const server = await servePage(pageFolder, 0);
  const sent = countBytes(server);
  const base = `http://127.0.0.1:${server.address().port}/?seed=7&control=1`;
  const browser = new Browser(binary, path.join(scratch, 'profile'), path.join(scratch, 'browser.log'));
  const results = [];
  let encodings = new Set();
  try {
    const tab = await Tab.open(browser, consoleLog);
    tab.browser.listeners.push((message) => {
      if (message.method === 'Network.responseReceived' && message.sessionId === tab.sessionId) {
        const headers = message.params.response.headers || {};
        const coding = headers['Content-Encoding'] || headers['content-encoding'];
        if (coding) encodings.add(coding);
      }
    });
    await tab.send('Network.enable');
    await tab.send('Network.emulateNetworkConditions', {
      offline: false, latency: kLatencyMs, downloadThroughput: kBitsPerSecond / 8,
      uploadThroughput: kBitsPerSecond / 8,
    });

    let before = sent();
    const first = await visit(tab, base, 'first visit');
    // The service worker fills its cache after the page has loaded: wait for it.
    await tab.evaluate(`(async () => {
      await navigator.serviceWorker.ready;
      for (let i = 0; i < 600; ++i) {
        const names = await caches.keys();
        if (names.length > 0 && (await (await caches.open(names[0])).keys()).length > 5) return;
        await new Promise((r) => setTimeout(r, 100));
      }
    })()`);
    await sleep(500);
    results.push({ what: 'first visit', bytes: sent() - before, ...first });

    before = sent();
    const repeat = await visit(tab, base, 'repeat visit');
    await sleep(500);
    results.push({ what: 'repeat visit', bytes: sent() - before, ...repeat });

    await new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
    });
    await tab.send('Network.emulateNetworkConditions',
                   { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    const offline = await visit(tab, base, 'offline');
    results.push({ what: 'offline, after install', bytes: 0, ...offline });
  } finally {
    await browser.close();
    server.close();
  }
  console.log(`measure-web: ${kBitsPerSecond / 1e6} Mbit/s, ${kLatencyMs} ms latency; ` +
              `content encodings the browser took: ${[...encodings].join(', ') || 'none'}`);
  for (const r of results) {
    console.log(`measure-web: ${r.what.padEnd(24)} ${String(r.bytes).padStart(9)} bytes on the ` +
                `wire, first frame ${r.firstFrameMs.toFixed(0).padStart(6)} ms, first tappable ` +
                `control ${r.tappableMs.toFixed(0).padStart(6)} ms`);
  }
}

main().catch((error) => {
  console.error(`measure-web: ${error.message}`);
  process.exit(1);
});
