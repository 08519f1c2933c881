// The page as an app, in headless Chromium with a profile of its own: it
// can be installed (Chromium reports nothing against it), and after one load
// it plays offline, a corpus demo replayed to its end.
//   node app_test.mjs --page DIR --demos DIR --out DIR
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { test } from 'node:test';
import { chromium } from 'playwright-core';
import { addHooks, chromiumArgs, chromiumPath, testArguments, untilEnded } from './browser.mjs';
import { serve } from '../../platform/web/serve.mjs';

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
