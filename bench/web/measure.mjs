// The page's size, its time to the first title frame, its CPU while it
// waits for a key and how late its delays wake while playing, in headless
// Chromium.
//   node bench/web/measure.mjs [PAGE_DIR]    (build-web/page unless given)
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { launch, openGame } from '../../tests/web/browser.mjs';
import { serve } from '../../platform/web/serve.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const folder = process.argv[2] || path.join(root, 'build-web/page');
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
weigh('before the first frame', starting);
const kept = JSON.parse(fs.readFileSync(path.join(folder, 'sw.js'), 'utf8').match(/const FILES = (\[.*\]);/)[1]
  .replace(/'/g, '"')).map(([name]) => name).filter(name => name !== './' && !starting.includes(name));
weigh('kept offline besides', [...kept, 'sw.js']);

const server = await serve(folder);
const browser = await launch();
const session = { folder, browser, url: `http://127.0.0.1:${server.address().port}/` };
try {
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

  // Play on: a key at every wait (Space ends a life's message, Y answers the prompt).
  await page.evaluate(() => { tarvune.lateness = []; });
  const end = Date.now() + PLAY_SECONDS * 1000;
  while (Date.now() < end) {
    if (await page.evaluate(() => tarvune.state === 'waiting')) {
      await page.keyboard.press(' ');
      await page.keyboard.press('y');
    }
    await page.waitForTimeout(100);
  }
  const late = (await page.evaluate(() => tarvune.lateness)).sort((a, b) => a - b);
  const at = q => late[Math.min(late.length - 1, Math.floor(q * late.length))].toFixed(2);
  console.log(`delays while playing: ${late.length} in ${PLAY_SECONDS} s, woke late by median ${at(0.5)} ms, ` +
    `95% ${at(0.95)} ms, at most ${at(1)} ms (the next delay takes it off, up to 20 ms)`);
} finally {
  await browser.close();
  server.close();
}
