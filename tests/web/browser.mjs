// Debian's Chromium, headless, driven by playwright-core; and what every page
// test file shares: its arguments, the page's folder served, and tabs on the
// game with the test hooks (hooks.js) laid over the page.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before } from 'node:test';
import { parseArgs } from 'node:util';
import { chromium } from 'playwright-core';
import { serve } from '../../platform/web/serve.mjs';

export const WIDTH = 640, HEIGHT = 480;

const HOOKS = fs.readFileSync(new URL('./hooks.js', import.meta.url), 'utf8');

// The browser on PATH (or in $CHROMIUM): users' browsers live in many places.
export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium on PATH (set CHROMIUM to its path)');
}

export function chromiumArgs() {
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  // Chromium refuses to start as root without this, which turns its sandbox off.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return args;
}

export function launch() {
  return chromium.launch({ executablePath: chromiumPath(), args: chromiumArgs() });
}

// The command line's --NAME DIR options; every one of `required` must be
// there, or the test file stops with status 2 and `usage`.
export function testArguments(usage, required, optional = []) {
  const names = [...required, ...optional];
  const { values } = parseArgs({ options: Object.fromEntries(names.map(name => [name, { type: 'string' }])) });
  if (required.some(name => !values[name])) {
    console.error(`usage: ${usage}`);
    process.exit(2);
  }
  return values;
}

// A small seeded generator, so that a failing random run can be made again:
// `random(n)` from 0 to n - 1, `pick(list)`; the seed (--seed S, or the
// clock's) is printed first.
export function seeded(given) {
  let seed = Number(given || Date.now() % 100000);
  console.log(`seed ${seed}`);
  const random = n => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return Math.floor((seed / 2147483648) * n);
  };
  return { random, pick: list => list[random(list.length)] };
}

// The page's folder served on 127.0.0.1 and Chromium started, before the
// file's first test; both stop after its last.
export function usePage(folder) {
  const session = { folder, url: null, browser: null };
  let server = null;
  before(async () => {
    server = await serve(folder);
    session.url = `http://127.0.0.1:${server.address().port}/`;
    session.browser = await launch();
  });
  after(async () => {
    await session.browser?.close();
    server?.close();
  });
  return session;
}

// A new tab on the game, the test hooks laid over it. `seconds` fixes the
// game's clock; `demo` (a demo file's text) replays that demo instead of a
// game; `init` is a script run before the page's own; `viewport` its size,
// or `device` the settings of a browser context of its own (a phone's, say).
// `errors` gathers the page's script errors.
// The page's service worker stays out (it would serve the game where a
// test routes in the replay).
export async function openGame(session, { seconds, demo, init, viewport, device } = {}) {
  const settings = { serviceWorkers: 'block', ...(viewport ? { viewport } : {}), ...device };
  const page = await session.browser.newPage(settings);
  const errors = [];
  page.on('pageerror', error => errors.push(error.message));
  if (init) await page.addInitScript(init);
  await addHooks(page, { seconds, demo });
  if (typeof demo === 'string') {
    // The replay program, built apart from the page players load.
    const replay = name => route => route.fulfill({ path: path.join(session.folder, '../replay', name) });
    await page.route('**/tarvune.js', replay('replay.js'));
    await page.route('**/replay.wasm', replay('replay.wasm'));
    await page.route('**/replay.data', replay('replay.data'));
  }
  await page.goto(session.url);
  return { page, errors };
}

// The test hooks (hooks.js) laid over every page `page` loads from now on;
// `seconds` and `demo` as for openGame.
export function addHooks(page, { seconds, demo } = {}) {
  return page.addInitScript({ content: `window.tarvuneTest = ${JSON.stringify({ seconds, demo })};\n${HOOKS}` });
}

// Until the game waits for a key for the `count`th time, its frame shown.
export function untilInputWait(page, count, timeout = 90000) {
  return page.waitForFunction(
    n => window.tarvune && tarvune.state === 'waiting' && tarvune.inputWaits === n && tarvune.pending === null &&
      !tarvune.rafScheduled,
    count, { timeout });
}

// Until the run is over (see tarvune.status).
export function untilEnded(page, timeout = 30000) {
  return page.waitForFunction(() => window.tarvune && tarvune.state === 'ended', null, { timeout });
}

// The canvas as colour indices, 640x480.
export async function screenOf(page) {
  return Uint8Array.from(await page.evaluate(() => tarvune.screen()));
}

// What the canvas shows: the end-of-life message, and the figure's and the
// gift's boxes in the playfield.
function look() {
  const s = tarvune.screen(), W = 640;
  const box = colour => {
    for (let y = 37; y < 464; y++) for (let x = 1; x < 639; x++) if (s[y * W + x] === colour) return { x, y };
    return null;
  };
  const white = (x0, y0, x1, y1) => {
    let n = 0;
    for (let y = y0; y <= y1; y++) for (let x = x0; x <= x1; x++) n += s[y * W + x] === 15;
    return n;
  };
  return { message: white(275, 26, 410, 33) > 0, figure: box(11), gift: box(12) };
}

// Steers to the gift, straight across then up or down, until it is caught
// (the gift moves); lives lost on the way start again with Space.
export async function catchAGift(page) {
  let last = null, gift = null;
  for (const started = Date.now(); Date.now() - started < 120000;) {
    const seen = await page.evaluate(look);
    if (seen.message) {
      await page.keyboard.press('Space');
      last = null;
      await page.waitForTimeout(300);
      continue;
    }
    if (seen.figure && seen.gift) {
      if (gift && Math.abs(seen.gift.x - gift.x) + Math.abs(seen.gift.y - gift.y) > 8) return;
      gift = seen.gift;
      const dx = seen.gift.x - seen.figure.x, dy = seen.gift.y - seen.figure.y;
      const key = Math.abs(dx) > 6 ? (dx > 0 ? 'ArrowRight' : 'ArrowLeft') : (dy > 0 ? 'ArrowDown' : 'ArrowUp');
      const waiting = await page.evaluate(() => tarvune.state === 'waiting');
      if (key !== last || waiting) await page.keyboard.press(key);
      last = key;
    }
    await page.waitForTimeout(40);
  }
  throw new Error('no gift caught within two minutes');
}
