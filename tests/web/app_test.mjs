// The page as an app, in headless Chromium with a profile of its own: it
// can be installed (Chromium reports nothing against it), and after one load
// it plays offline, a corpus demo replayed to its end. A new build served
// while a tab is open leaves that tab on its own build, run after run; the
// next load, that tab alone, takes the new one.
//   node app_test.mjs --page DIR --demos DIR --out DIR
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { addHooks, chromiumArgs, chromiumPath, launch, testArguments, untilEnded } from './browser.mjs';
import { serve } from '../../platform/web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));

const options = testArguments('node app_test.mjs --page DIR --demos DIR --out DIR', ['page', 'demos', 'out']);

test('installable, and after one load it plays offline', async () => {
  const profile = path.join(options.out, 'profile');
  fs.rmSync(profile, { recursive: true, force: true });
  const server = await serve(options.page);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const context = await chromium.launchPersistentContext(profile,
    { executablePath: chromiumPath(), args: chromiumArgs() });
  try {
    const page = context.pages()[0] || await context.newPage();
    await addHooks(page);
    await page.goto(url);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, [], 'nothing stands against installing the page');
    const { errors } = await cdp.send('Page.getAppManifest');
    assert.deepEqual(errors, [], 'the manifest reads without a complaint');

    // Offline and with the server gone, the page comes back with a link to a
    // corpus demo, which it proves and then replays to its end at the
    // recorded pace.
    const demo = fs.readFileSync(path.join(options.demos, 'quick_esc.demo'));
    const link = zlib.gzipSync(demo).toString('base64url');
    await context.setOffline(true);
    server.close();
    server.closeAllConnections();
    await page.evaluate(hash => { location.hash = hash; }, `demo=${link}`);
    await page.reload();
    await untilEnded(page, 60000);
    assert.equal(await page.textContent('#proof'), 'verified: 0 points');
    assert.equal(await page.evaluate(() => tarvune.status), 0, 'the replay follows every checkpoint');
  } finally {
    await context.close();
    server.close();
  }
});

// Build B, the page's folder in `folder` with another program (the replay,
// whose WebAssembly A's script cannot run), a page that says "build B", and
// the service worker written for them.
function buildB(folder) {
  fs.cpSync(options.page, folder, { recursive: true });
  const replay = path.join(options.page, '../replay');
  for (const ending of ['wasm', 'data'])
    fs.copyFileSync(path.join(replay, `replay.${ending}`), path.join(folder, `tarvune.${ending}`));
  fs.writeFileSync(path.join(folder, 'tarvune.js'),
    fs.readFileSync(path.join(replay, 'replay.js'), 'utf8').replace(/\breplay\.(wasm|data)\b/g, 'tarvune.$1'));
  fs.appendFileSync(path.join(folder, 'index.html'), '<!-- build B -->\n');
  const names = [...fs.readFileSync(path.join(folder, 'sw.js'), 'utf8').matchAll(/\['([^']+)', '[0-9a-f]{64}'\]/g)]
    .map(match => match[1]).filter(name => name !== './');
  execFileSync('cmake', [`-DPAGE=${folder}`, `-DFILES=${names.join(',')}`,
    `-DTEMPLATE=${path.join(here, '../../platform/web/page/sw.js.in')}`,
    '-P', path.join(here, '../../program/web_offline.cmake')]);
}

// The page's worker checked for a new build, as a browser does now and then:
// whether one is installed and waits.
function update(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update();
    const worker = registration.installing;
    if (worker) {
      await new Promise(resolve => {
        const settled = () => ['installed', 'redundant'].includes(worker.state) && resolve();
        worker.addEventListener('statechange', settled);
        settled();
      });
    }
    return registration.waiting !== null;
  });
}

test('an open tab keeps its build across an update; the next load takes the new one', async () => {
  const site = path.join(options.out, 'site'), b = path.join(options.out, 'build-b');
  for (const folder of [site, b]) fs.rmSync(folder, { recursive: true, force: true });
  fs.cpSync(options.page, site, { recursive: true });
  buildB(b);
  const wasmA = crypto.createHash('sha256').update(fs.readFileSync(path.join(site, 'tarvune.wasm'))).digest('hex');
  const server = await serve(site);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launch();
  try {
    const context = await browser.newContext();
    const open = async () => {
      const page = await context.newPage();
      const seen = { errors: [], wasm: [] };
      page.on('pageerror', error => seen.errors.push(error.message));
      // (A body is gone once its page reloads: those are not counted.)
      page.on('response', response => {
        if (!response.url().endsWith('/tarvune.wasm')) return;
        response.body().then(body => seen.wasm.push(crypto.createHash('sha256').update(body).digest('hex')), () => {});
      });
      await addHooks(page);
      await page.goto(url);
      return { page, seen };
    };
    // Until the run waits at the title (or has ended, which fails with what the page says).
    const title = async page => {
      await page.waitForFunction(() => ['waiting', 'ended'].includes(window.tarvune?.state), null, { timeout: 30000 });
      assert.equal(await page.evaluate(() => tarvune.state), 'waiting', await page.textContent('#status'));
    };
    const built = page => page.evaluate(() => (new XMLSerializer().serializeToString(document).includes('build B') ? 'B' : 'A'));

    const { page: tab, seen } = await open();
    await tab.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
    await title(tab);
    await tab.evaluate(() => { window.stillHere = true; });
    const caches = () => tab.evaluate(() => caches.keys());
    const cacheA = await caches();

    // The rebuild has written the new worker but not yet its files: it is
    // not installed. Once all are written, it is, and waits.
    fs.copyFileSync(path.join(b, 'sw.js'), path.join(site, 'sw.js'));
    assert.equal(await update(tab), false, 'a worker that would keep another build\'s files is not installed');
    assert.deepEqual(await caches(), cacheA);
    fs.cpSync(b, site, { recursive: true });
    assert.equal(await update(tab), true, 'build B waits');

    // The open tab plays on: ESC ends its run, and Start again runs build A again.
    for (const again of [0, 1]) {
      for (let n = 0; (await tab.evaluate(() => tarvune.state)) !== 'ended'; n++) {
        assert.ok(n < 100, 'the run ends');
        await tab.keyboard.press(['Escape', ' ', 'n'][n % 3]);
        await tab.waitForTimeout(50);
      }
      assert.equal(await tab.textContent('#status'), 'The game has ended.', `run ${again + 1}`);
      await tab.click('#again');
      await title(tab);
    }
    assert.ok(await tab.evaluate(() => window.stillHere), 'the tab was never reloaded');
    assert.equal(await built(tab), 'A');
    for (let wait = 0; seen.wasm.length < 3 && wait < 50; wait++) await tab.waitForTimeout(100);
    assert.equal(seen.wasm.length, 3, 'the WebAssembly loaded at each of the three runs');
    assert.deepEqual(seen.wasm, [wasmA, wasmA, wasmA], 'every run in it loaded build A\'s WebAssembly');
    assert.deepEqual(seen.errors, []);

    // Another tab opened meanwhile is build A too, and lets nothing in.
    const { page: other } = await open();
    await title(other);
    assert.equal(await built(other), 'A');
    await other.close();
    assert.ok(await tab.evaluate(() => window.stillHere), 'the first tab was left alone');

    // Alone, a reload takes build B: the page loads once more under it, and
    // build A's cache is gone. (A tab just closed may still count a moment.)
    // The page reloads itself then, maybe before the first load ends: wait
    // for the navigation to begin, not for its load.
    seen.errors.length = 0;
    for (let reloads = 1; ; reloads++) {
      await tab.reload({ waitUntil: 'commit' });
      const taken = await tab.waitForFunction(() => new XMLSerializer().serializeToString(document).includes('build B'),
        null, { timeout: 10000 }).then(() => true, () => false);
      if (taken) break;
      assert.ok(reloads < 10, 'build B taken after a reload');
    }
    await untilEnded(tab);
    const cacheB = await caches();
    assert.equal(cacheB.length, 1);
    assert.notDeepEqual(cacheB, cacheA);
    assert.doesNotMatch(await tab.textContent('#status'), /stopped/);
    assert.deepEqual(seen.errors, []);
  } finally {
    await browser.close();
    server.close();
  }
});
