// The web page's figures for `make bench`, in headless Chromium: how long each main-loop
// iteration takes while the table enters (a fresh start, from the navigation to the table
// settled under its first-start popup: the 99th percentile and the slowest), and the share
// of a core the whole browser takes once the page has settled, beside the same browser on
// an empty page in the same run.
//   node web/bench-web.mjs <page folder> <scratch folder>
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { servePage } from './serve.mjs';
import { Browser, Tab, findBrowser, reports } from './test-web.mjs';

const [pageFolder, scratch] = process.argv.slice(2);
const kIdleMs = 5000;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// utime + stime of a process and every process under it, in seconds.
function treeCpuSeconds(root) {
  const parents = new Map();
  const cpu = new Map();
  const tick = 100;  // USER_HZ on Linux
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    let text;
    try {
      text = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
    } catch (e) {
      continue;
    }
    const rest = text.slice(text.lastIndexOf(')') + 2).split(' ');
    parents.set(Number(name), Number(rest[1]));
    cpu.set(Number(name), (Number(rest[11]) + Number(rest[12])) / tick);
  }
  let total = 0;
  for (const [pid, seconds] of cpu) {
    for (let at = pid; at > 1; at = parents.get(at) || 0) {
      if (at === root) {
        total += seconds;
        break;
      }
    }
  }
  return total;
}

async function idleShare(pid) {
  const before = treeCpuSeconds(pid);
  const started = Date.now();
  await sleep(kIdleMs);
  return (100 * (treeCpuSeconds(pid) - before)) / ((Date.now() - started) / 1000);
}

function percentile(values, p) {
  if (values.length === 0) return 0;
  const sorted = [...values].sort((a, b) => a - b);
  const rank = (p / 100) * (sorted.length - 1);
  const lo = Math.floor(rank);
  const hi = Math.min(lo + 1, sorted.length - 1);
  return sorted[lo] + (sorted[hi] - sorted[lo]) * (rank - lo);
}

async function main() {
  const binary = findBrowser();
  if (!pageFolder || !fs.existsSync(path.join(pageFolder, 'index.html')) || !binary) {
    console.log('web: no built page or no headless Chromium; the web figures are skipped (make web)');
    return;
  }
  fs.rmSync(scratch, { recursive: true, force: true });
  fs.mkdirSync(scratch, { recursive: true });
  const consoleLog = path.join(scratch, 'console.log');
  fs.writeFileSync(consoleLog, '');
  const server = await servePage(pageFolder, 0);
  const base = `http://127.0.0.1:${server.address().port}/`;
  // The test's browser and tab (600 x 800).
  const browser = new Browser(binary, path.join(scratch, 'profile'),
                              path.join(scratch, 'browser.log'));
  try {
    const tab = await Tab.open(browser, consoleLog);
    // The empty page first: the browser's own idle.
    await sleep(1000);
    const blank = await idleShare(browser.process.pid);
    const firstMs = await tab.load(`${base}?seed=7&control=1`);
    if (firstMs === null) throw new Error(`no first frame: ${tab.errors.join('; ')}`);
    // Entered: the first-start popup's controls are reported once it has settled.
    const deadline = Date.now() + 60000;
    const entered = async () => reports(await tab.evaluate('spades.controlLines()'))
      .some((r) => r.targets.some((t) => t.path.startsWith('alignmentPopup/')));
    while (!(await entered())) {
      if (Date.now() > deadline) throw new Error('the table never settled');
      await sleep(100);
    }
    const times = await tab.evaluate('spades.loopTimes()');
    await sleep(1000);
    const idle = await idleShare(browser.process.pid);
    const load = os.loadavg()[0].toFixed(1);
    console.log(`web: main-loop iteration while the table enters: p99 ${percentile(times, 99).toFixed(2)} ms, ` +
                `max ${Math.max(...times).toFixed(2)} ms, median ${percentile(times, 50).toFixed(2)} ms ` +
                `(${times.length} iterations; goals p99 <= 8 ms, max <= 20 ms)`);
    console.log(`web: browser CPU with the page settled ${idle.toFixed(2)} % of a core, ` +
                `on an empty page ${blank.toFixed(2)} % (goal <= 2 %); first frame ${firstMs.toFixed(0)} ms; ` +
                `load ${load}`);
  } catch (error) {
    console.log(`web: the figures could not be taken: ${error && error.message ? error.message : error}`);
  } finally {
    await browser.close();
    server.close();
  }
}

main();
