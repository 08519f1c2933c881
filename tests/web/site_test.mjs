// The page zip where a game site runs it: unpacked into a sub-folder of one
// origin (127.0.0.1) and shown in an iframe of a page on another (localhost,
// another port). It plays there; its Share link points at the frame's own
// address, opens at the top and verifies (the link's verdict as the object
// `tarvune --verify --json` gives); the service worker registers under the
// sub-folder only; Full screen works in a frame allowed it and is hidden in
// one that is not; and a frame whose storage is blocked still plays.
// Chromium as the tests start it blocks a third-party frame's storage (its
// localStorage throws): that is the blocked case, with the service worker's
// getter made to throw as Firefox's does there. The frame that keeps a
// game is in a profile that lets third parties keep data (partitioned by
// the host's site, as Chromium does).
//   node site_test.mjs --page DIR --zip ZIP_SCRIPT --out DIR
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { serve } from '../../platform/web/serve.mjs';
import { chromium } from 'playwright-core';
import { addHooks, catchAGift, chromiumArgs, chromiumPath, launch, testArguments } from './browser.mjs';

const options = testArguments('node site_test.mjs --page DIR --zip ZIP_SCRIPT --out DIR', ['page', 'zip', 'out']);
const FOLDER = 'games/tarvune-1/';

let root, site, host, browser, keeping, gameUrl, hostUrl;

before(async () => {
  root = fs.mkdtempSync(path.join(os.tmpdir(), 'tarvune-site-'));
  const zip = path.join(root, 'page.zip');
  execFileSync(options.zip, [options.page, zip, '1700000000']);
  fs.mkdirSync(path.join(root, FOLDER), { recursive: true });
  execFileSync('unzip', ['-q', zip, '-d', path.join(root, FOLDER)]);
  site = await serve(root);
  gameUrl = `http://127.0.0.1:${site.address().port}/${FOLDER}`;
  // The host's page: an iframe of the game, with the attributes a query asks for.
  host = http.createServer((request, response) => {
    const query = new URL(request.url, 'http://localhost').searchParams;
    const allow = query.has('allow') ? ` allow="${query.get('allow')}"` : '';
    response.writeHead(200, { 'content-type': 'text/html' });
    response.end(`<!doctype html><title>A game site</title><h1>A game site</h1>
      <iframe src="${gameUrl}index.html"${allow} width="900" height="640"></iframe>`);
  });
  await new Promise(resolve => host.listen(0, 'localhost', resolve));
  hostUrl = `http://localhost:${host.address().port}/`;
  browser = await launch();
  // A profile whose frames may keep data: third-party cookies (and with them storage) allowed.
  const profile = path.join(root, 'profile');
  fs.mkdirSync(path.join(profile, 'Default'), { recursive: true });
  fs.writeFileSync(path.join(profile, 'Default', 'Preferences'),
    JSON.stringify({ profile: { cookie_controls_mode: 0, block_third_party_cookies: false } }));
  keeping = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(), args: chromiumArgs(), viewport: { width: 1000, height: 760 },
  });
  fs.mkdirSync(options.out, { recursive: true });
});

after(async () => {
  await browser?.close();
  await keeping?.close();
  site?.close();
  host?.close();
  fs.rmSync(root, { recursive: true, force: true });
});

// The game's frame of a host page opened with `query` in `context` (a new
// one of the browser's unless given), its game waiting for a key; `init`
// runs in every frame before the page's scripts. `said` gathers the
// console's lines, `errors` the script errors.
async function framed(query, { context, init } = {}) {
  context ??= await browser.newContext({ viewport: { width: 1000, height: 760 } });
  const page = await context.newPage();
  const errors = [], said = [];
  page.on('pageerror', error => errors.push(error.message));
  page.on('console', message => said.push(message.text()));
  await addHooks(page, { seconds: 1000000 });
  if (init) await page.addInitScript({ content: init });
  await page.goto(hostUrl + query);
  const frame = await (await page.waitForSelector('iframe')).contentFrame();
  await frame.waitForFunction(() => window.tarvune && tarvune.state === 'waiting', null, { timeout: 60000 });
  return { page, frame, errors, said, close: () => (context === keeping ? page.close() : context.close()) };
}

// What catchAGift needs, in the frame: its script there, the keys to the page.
const inFrame = (page, frame) => ({
  evaluate: (f, arg) => frame.evaluate(f, arg),
  keyboard: page.keyboard,
  waitForTimeout: ms => page.waitForTimeout(ms),
});

// A game played in the frame, at a quick pace, to a point and then ESC; the
// host's page with it saved as `picture` in --out.
async function playAGame(page, frame, picture) {
  await frame.focus('canvas');
  await page.keyboard.press('Space');
  await frame.waitForFunction(() => tarvune.inputWaits >= 2, null, { timeout: 60000 });
  for (let i = 0; i < 30; i++) await page.keyboard.press('+');
  await catchAGift(inFrame(page, frame));
  await page.keyboard.press('Escape');
  await frame.waitForFunction(() => tarvune.state === 'ended', null, { timeout: 30000 });
  await page.screenshot({ path: path.join(options.out, picture) });
}

test('from a sub-folder, the page plays and its service worker keeps to that folder', async () => {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(gameUrl);
  await page.waitForFunction(() => window.tarvune && tarvune.state === 'waiting', null, { timeout: 60000 });
  const scope = await page.evaluate(() => navigator.serviceWorker.ready.then(r => r.scope));
  assert.equal(scope, gameUrl);
  await context.close();
});

test('in a cross-origin iframe it plays, Share links to where it is, and the link verifies', async t => {
  const { page, frame, errors, close } = await framed('?allow=fullscreen', { context: keeping });
  assert.equal(await frame.evaluate(() => origin), new URL(gameUrl).origin);
  assert.notEqual(await page.evaluate(() => origin), await frame.evaluate(() => origin));
  await playAGame(page, frame, 'framed.png');
  await t.test('the game\'s proof done, the page says "checking…" no more', async () => {
    await frame.waitForFunction(() => document.getElementById('proof').hidden, null, { timeout: 30000 });
  });

  await frame.click('#best-ten');
  await frame.click('#best li button:text("Share")');
  await frame.waitForFunction(() => !document.getElementById('link').hidden);
  const link = await frame.evaluate(() => document.getElementById('link').value);
  const points = Number(await frame.$eval('#best li', li => li.dataset.points));
  await t.test('the link is the frame\'s address, not the host\'s', () => {
    assert.ok(link.startsWith(`${gameUrl}index.html#demo=`), link.slice(0, 120));
  });

  await t.test('opened at the top, the link replays and verifies, its verdict the --verify object', async () => {
    const top = await browser.newContext();
    const tab = await top.newPage();
    await addHooks(tab);
    await tab.goto(link);
    await tab.waitForFunction(() => {
      const proof = document.getElementById('proof');
      return !proof.hidden && proof.textContent !== 'checking…';
    }, null, { timeout: 30000 });
    assert.equal(await tab.textContent('#proof'), `verified: ${points} ${points === 1 ? 'point' : 'points'}`);
    const verdict = await tab.evaluate(() => tarvuneScores.linkVerdict());
    assert.equal(verdict.verdict, 'verified');
    assert.equal(verdict.status, 0);
    assert.equal(verdict.points, points);
    assert.equal(verdict.out_of_step, null);
    assert.match(verdict.final_hash, /^[0-9a-f]{16}$/);
    await top.close();
  });

  await t.test('Full screen, where the frame is allowed it, takes the screen', async () => {
    assert.equal(await frame.isVisible('#fullscreen'), true);
    await frame.click('#fullscreen');
    await frame.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 5000 });
  });
  assert.deepEqual(errors, []);
  await close();
});

test('a frame not allowed full screen shows no button for it', async () => {
  const { frame, errors, close } = await framed(`?allow=${encodeURIComponent("fullscreen 'none'")}`);
  assert.equal(await frame.evaluate(() => document.fullscreenEnabled), false);
  assert.equal(await frame.isVisible('#fullscreen'), false);
  assert.deepEqual(errors, []);
  await close();
});

test('a frame whose storage is blocked plays, and says it keeps nothing', async () => {
  // As Firefox refuses a blocked frame even a look at its service workers.
  const init = `if (window !== top) Object.defineProperty(Navigator.prototype, 'serviceWorker', {
    get() { throw new DOMException('The operation is insecure.', 'SecurityError'); } });`;
  const { page, frame, errors, said, close } = await framed('?allow=fullscreen', { init });
  assert.equal(await frame.evaluate(() => { try { localStorage.length; return 'open'; } catch (e) { return e.name; } }),
    'SecurityError');
  await playAGame(page, frame, 'blocked.png');
  assert.ok(said.some(line => /is not saved: the browser's storage refused it/.test(line)), said.join('\n'));
  assert.match(await frame.textContent('#best'), /no game yet/i);
  assert.deepEqual(errors, []);
  await close();
});
