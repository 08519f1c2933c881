// The page's size, its time to the first title frame, its CPU while it
// waits for a key, how late its delays wake while playing, and what playing
// costs with the sharp fill at 1280x720 against a whole scale of 2, in
// headless Chromium. With --fill, only the last, ROUNDS times in turn.
//   node bench/web/measure.mjs [PAGE_DIR] [--fill [ROUNDS]]   (build-web/page unless given)
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { launch, openGame } from '../../tests/web/browser.mjs';
import { serve } from '../../platform/web/serve.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const given = process.argv.slice(2);
const fillOnly = given.indexOf('--fill');
const rounds = fillOnly >= 0 ? Number(given[fillOnly + 1]) || 1 : 1;
const folder = (fillOnly === 0 ? null : given[0]) || path.join(root, 'build-web/page');
const LOADS = 5;
const IDLE_SECONDS = 5;
const PLAY_SECONDS = 20;

// What a first visit loads before the game starts (the page, its scripts,
// the WebAssembly and its data), then all that the service worker keeps for
// playing offline (icons, manifest and licences besides).
function weigh(what, names) {
  let total = 0, gzipped = 0;
  for (const name of names) {
    const data = fs.readFileSync(path.join(folder, name));
    const packed = zlib.gzipSync(data, { level: 9 }).length;
    total += data.length;
    gzipped += packed;
    console.log(`${name.padEnd(38)} ${String(data.length).padStart(8)} bytes, ${String(packed).padStart(7)} gzipped`);
  }
  console.log(`${what.padEnd(38)} ${String(total).padStart(8)} bytes, ${String(gzipped).padStart(7)} gzipped`);
}
const scripts = [...fs.readFileSync(path.join(folder, 'index.html'), 'utf8').matchAll(/<script src="([^"]+)"/g)]
  .map(m => m[1]);
const starting = ['index.html', ...scripts, 'tarvune.wasm', 'tarvune.data'];
if (fillOnly < 0) weigh('before the first frame', starting);
const kept = JSON.parse(fs.readFileSync(path.join(folder, 'sw.js'), 'utf8').match(/const FILES = (\[.*\]);/)[1]
  .replace(/'/g, '"')).map(([name]) => name).filter(name => name !== './' && !starting.includes(name));
if (fillOnly < 0) weigh('kept offline besides', [...kept, 'sw.js']);

const server = await serve(folder);
const browser = await launch();
const session = { folder, browser, url: `http://127.0.0.1:${server.address().port}/` };

// The first title frame, LOADS times.
async function firstFrames() {
  const firsts = [];
  for (let i = 0; i < LOADS; i++) {
    const { page } = await openGame(session);
    await page.waitForFunction(() => window.tarvune && tarvune.firstFrameAt !== null, null, { timeout: 30000 });
    firsts.push(await page.evaluate(() => tarvune.firstFrameAt));
    await page.close();
  }
  firsts.sort((a, b) => a - b);
  console.log(`navigation to the first title frame: median ${firsts[LOADS >> 1].toFixed(0)} ms ` +
    `(${firsts.map(t => t.toFixed(0)).join(', ')})`);
}

// The main thread while the title waits for a key, then the delays' lateness while playing.
async function delays() {
  const { page } = await openGame(session);
  await page.waitForFunction(() => window.tarvune && tarvune.state === 'waiting', null, { timeout: 60000 });
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const busy = async () => {
    const { metrics } = await cdp.send('Performance.getMetrics');
    return metrics.find(m => m.name === 'TaskDuration').value;
  };
  const before = await busy(), calls = await page.evaluate(() => tarvune.calls);
  await page.waitForTimeout(IDLE_SECONDS * 1000);
  const after = await busy(), callsAfter = await page.evaluate(() => tarvune.calls);
  console.log(`waiting for a key at the title: main thread busy ${(100 * (after - before) / IDLE_SECONDS).toFixed(2)}% ` +
    `over ${IDLE_SECONDS} s, ${callsAfter - calls} calls from the game`);

  await page.evaluate(() => { tarvune.lateness = []; });
  await playOn(page, PLAY_SECONDS);
  const late = (await page.evaluate(() => tarvune.lateness)).sort((a, b) => a - b);
  const at = q => late[Math.min(late.length - 1, Math.floor(q * late.length))].toFixed(2);
  console.log(`delays while playing: ${late.length} in ${PLAY_SECONDS} s, woke late by median ${at(0.5)} ms, ` +
    `95% ${at(0.95)} ms, at most ${at(1)} ms (the next delay takes it off, up to 20 ms)`);
  await page.close();
}

// Plays on for `seconds`: a key at every wait (Space ends a life's message, Y answers the prompt).
async function playOn(page, seconds) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    if (await page.evaluate(() => tarvune.state === 'waiting')) {
      await page.keyboard.press(' ');
      await page.keyboard.press('y');
    }
    await page.waitForTimeout(100);
  }
}

// Chromium's renderer processes (this program's descendants): their CPU in
// seconds, each thread's run time as the scheduler counts it, and their
// resident memory in MB.
function renderers() {
  const parents = new Map(), renderer = new Set();
  for (const pid of fs.readdirSync('/proc').filter(name => /^\d+$/.test(name))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      parents.set(pid, stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer')) renderer.add(pid);
    } catch { /* gone */ }
  }
  const ours = pid => {
    for (let p = pid; p && p !== '1' && p !== '0'; p = parents.get(p)) if (p === String(process.pid)) return true;
    return false;
  };
  let cpu = 0, rss = 0;
  for (const pid of [...renderer].filter(ours)) {
    try {
      for (const task of fs.readdirSync(`/proc/${pid}/task`)) {
        cpu += Number(fs.readFileSync(`/proc/${pid}/task/${task}/schedstat`, 'utf8').split(' ')[0]) / 1e9;
      }
      rss += Number(fs.readFileSync(`/proc/${pid}/status`, 'utf8').match(/VmRSS:\s+(\d+)/)[1]) / 1024;
    } catch { /* gone */ }
  }
  return { cpu, rss };
}

// Playing at 1280x720 (the sharp fill) and in 1400x1100 (a whole scale of
// 2), one after the other: each present()'s time on the main thread, the
// renderer's CPU and its resident memory.
async function fillAgainstWhole() {
  const load = fs.readFileSync('/proc/loadavg', 'utf8').split(' ')[0];
  const rows = [];
  for (const viewport of [{ width: 1280, height: 720 }, { width: 1400, height: 1100 }]) {
    const { page } = await openGame(session, { viewport });
    await page.waitForFunction(() => window.tarvune && tarvune.state === 'waiting', null, { timeout: 60000 });
    const plan = await page.evaluate(() => {
      const present = tarvune.present.bind(tarvune);
      tarvune.presentTimes = [];
      tarvune.present = () => {
        const frame = tarvune.pending !== null, start = performance.now();
        present();
        if (frame) tarvune.presentTimes.push(performance.now() - start);
      };
      return tarvuneScreen.plan();
    });
    await page.keyboard.press(' ');
    const before = renderers();
    await playOn(page, PLAY_SECONDS);
    const after = renderers();
    rows.push({ cpu: (100 * (after.cpu - before.cpu)) / PLAY_SECONDS, rss: after.rss });
    const times = (await page.evaluate(() => tarvune.presentTimes)).sort((a, b) => a - b);
    const at = q => times[Math.min(times.length - 1, Math.floor(q * times.length))].toFixed(2);
    const shown = plan.sharp ? `the sharp fill ${plan.width}x${plan.height} (x${plan.scale})` : `scale ${plan.scale}`;
    console.log(`playing in ${viewport.width}x${viewport.height}, ${shown}, load ${load}: ` +
      `present() p50 ${at(0.5)} ms, p90 ${at(0.9)} ms (${times.length}); ` +
      `renderer CPU ${rows.at(-1).cpu.toFixed(2)}%, resident ${after.rss.toFixed(1)} MB`);
    await page.close();
  }
  const [fill, whole] = rows;
  console.log(`the sharp fill against scale 2: renderer CPU x${(fill.cpu / whole.cpu).toFixed(2)}, ` +
    `resident ${(fill.rss - whole.rss).toFixed(1)} MB over scale 2's`);
}

try {
  if (fillOnly < 0) await firstFrames();
  if (fillOnly < 0) await delays();
  for (let round = 0; round < rounds; round++) {
    await fillAgainstWhole();
  }
} finally {
  await browser.close();
  server.close();
}
