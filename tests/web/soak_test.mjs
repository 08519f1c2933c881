// The page in a browser that keeps no site data ("don't allow sites to save
// data"), soaked: it starts, Mute works and is forgotten on reload, and run
// after run under a storm of keys ends and starts again. The renderer's
// memory is printed as it goes.
//   node soak_test.mjs --page DIR [--starts N] [--seed S]
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { chromium } from 'playwright-core';
import { addHooks, chromiumArgs, chromiumPath, seeded, testArguments } from './browser.mjs';
import { serve } from '../../platform/web/serve.mjs';

const options = testArguments('node soak_test.mjs --page DIR [--starts N] [--seed S]', ['page'], ['starts', 'seed']);
const STARTS = Number(options.starts || 100);
const STORM = ['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', '+', '-', ' ', 'y', 'n', 'Escape', 'Enter', 'a',
  'F1', 'Home', 'PageDown', 'Backspace', 'Tab', 'Shift+A', 'Alt+x', 'Pause', '5', 'Delete', 'Insert', 'End'];
const { random } = seeded(options.seed);
// A profile whose content setting blocks site data, as the player set it.
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tarvune-soak-'));

describe('a browser that keeps no site data', () => {
  let server, context, page, cdp;
  const errors = [];
  before(async () => {
    fs.mkdirSync(path.join(profile, 'Default'));
    fs.writeFileSync(path.join(profile, 'Default', 'Preferences'),
      JSON.stringify({ profile: { default_content_setting_values: { cookies: 2 } } }));
    server = await serve(options.page);
    context = await chromium.launchPersistentContext(profile, {
      executablePath: chromiumPath(), args: chromiumArgs(), headless: true, viewport: { width: 1400, height: 1100 },
    });
    page = context.pages()[0] || await context.newPage();
    await addHooks(page);
    page.on('pageerror', error => errors.push(error.message));
    cdp = await context.newCDPSession(page);
    await cdp.send('Performance.enable');
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
  });
  after(async () => {
    await context?.close();
    server?.close();
    fs.rmSync(profile, { recursive: true, force: true });
  });
  const title = () => page.waitForFunction(() => window.tarvune && tarvune.state === 'waiting', null, { timeout: 20000 });

  test('the browser refuses the page its storage, and the page starts: the title waits for a key', async () => {
    assert.ok(await page.evaluate(() => { try { localStorage.length; return false; } catch { return true; } }));
    await title();
  });

  test('Mute works without storage, and a reload has forgotten it', async () => {
    await page.click('#mute');
    assert.ok(await page.evaluate(() => tarvune.muted && document.getElementById('mute').ariaPressed === 'true'));
    await page.reload();
    await title();
    assert.ok(await page.evaluate(() => !tarvune.muted));
  });

  test(`${STARTS} runs under key storms each end with status 0 and start again`, async () => {
    console.log('start  renderer MB  JS heap MB  DOM nodes');
    const unended = [];
    for (let run = 1; run <= STARTS; run++) {
      await page.waitForFunction(() => tarvune.state === 'waiting' || tarvune.state === 'ended', null, { timeout: 60000 });
      for (let n = 0; n < 40 && (await page.evaluate(() => tarvune.state)) !== 'ended'; n++)
        await page.keyboard.press(STORM[random(STORM.length)]);
      // Whatever the storm left: ESC quits a life, Space ends a life's end, N
      // answers the question. The keys it queued go first, one a tick, and a
      // storm of '-' may have made a tick 256 ms. A Pause then Tab may have
      // left the picture for the page's buttons: back on it, as a click does.
      const deadline = Date.now() + 60000;
      for (let n = 0; Date.now() < deadline && (await page.evaluate(() => tarvune.state)) !== 'ended'; n++) {
        await page.focus('canvas');
        await page.keyboard.press(['Escape', ' ', 'n'][n % 3]);
        await page.waitForTimeout(50);
      }
      const said = await page.textContent('#status');
      if (said !== 'The game has ended.')
        unended.push(`run ${run}: ${JSON.stringify(said)}, ${await page.evaluate(() => tarvune.state)}`);
      if (run % 10 === 0 || run === 1) await report(run, page, cdp);
      await page.click('#again');
    }
    assert.deepEqual(unended, []);
    await title();
  });

  test('no script errors', () => {
    assert.deepEqual(errors, []);
  });
});

// One line of the memory table, after a garbage collection.
async function report(run, page, cdp) {
  await cdp.send('HeapProfiler.collectGarbage');
  const { metrics } = await cdp.send('Performance.getMetrics');
  const metric = name => metrics.find(m => m.name === name)?.value ?? 0;
  const mb = bytes => (bytes / 1048576).toFixed(1).padStart(11);
  console.log(`${String(run).padStart(5)}  ${mb(rendererBytes())}  ${mb(metric('JSHeapUsedSize')).slice(1)}  ` +
    `${String(metric('Nodes')).padStart(9)}`);
}

// The resident memory of this profile's renderer processes (Linux /proc).
function rendererBytes() {
  const processes = new Map();
  for (const pid of fs.readdirSync('/proc').filter(name => /^\d+$/.test(name))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      const cmdline = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      processes.set(Number(pid), { parent, cmdline });
    } catch {
      // gone meanwhile
    }
  }
  const ours = new Set([...processes].filter(([, p]) => p.cmdline.includes(profile)).map(([pid]) => pid));
  for (let grown = true; grown;) {
    grown = false;
    for (const [pid, p] of processes) if (!ours.has(pid) && ours.has(p.parent)) { ours.add(pid); grown = true; }
  }
  let bytes = 0;
  for (const pid of ours) {
    if (!processes.get(pid).cmdline.includes('--type=renderer')) continue;
    try {
      const rss = /VmRSS:\s+(\d+) kB/.exec(fs.readFileSync(`/proc/${pid}/status`, 'utf8'));
      if (rss) bytes += Number(rss[1]) * 1024;
    } catch {
      // gone meanwhile
    }
  }
  return bytes;
}
