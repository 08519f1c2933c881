// The best ten on the page: a game played to its end (steered to the gift
// from what the canvas shows, then ESC) appears in the table; its Share link, opened in
// a fresh browser context, replays the game and says it is verified; the
// same link with one character of the demo changed says it does not verify.
// With --run (tests/faults/best_ten_run), a full table with the storage's
// quota used up: a better game that cannot be stored takes no place, and
// the ten stay whole.
//   node scores_test.mjs --page DIR [--run BEST_TEN_RUN]
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { addHooks, catchAGift, openGame, testArguments, untilEnded, untilInputWait, usePage } from './browser.mjs';

const options = testArguments('node scores_test.mjs --page DIR [--run BEST_TEN_RUN]', ['page'], ['run']);
const session = usePage(options.page);

async function proofOf(link) {
  const context = await session.browser.newContext();
  const page = await context.newPage();
  await addHooks(page);
  await page.goto(link);
  // "checking…" while the prover's worker runs, then the verdict.
  await page.waitForFunction(() => {
    const proof = document.getElementById('proof');
    return !proof.hidden && proof.textContent !== 'checking…';
  }, null, { timeout: 30000 });
  const proof = await page.evaluate(() => document.getElementById('proof').textContent);
  const presented = await page.evaluate(() => tarvune.presented);
  await context.close();
  return { proof, presented };
}

test('a game that scores is kept in the best ten, and its link proves it', async t => {
  const { page, errors } = await openGame(session, { seconds: 1000000, viewport: { width: 1400, height: 1100 } });
  await untilInputWait(page, 1);
  await page.keyboard.press('Space');
  await untilInputWait(page, 2);
  for (let i = 0; i < 30; i++) await page.keyboard.press('+');  // a quicker pace

  await catchAGift(page);
  await page.keyboard.press('Escape');
  await untilEnded(page);

  const rows = await page.$$eval('#best li', items => items.map(li => ({ ...li.dataset, text: li.textContent })));
  await t.test('the game is in the table, first', () => {
    assert.equal(rows.length, 1, JSON.stringify(rows));
    assert.equal(rows[0].rank, '1');
    assert.ok(Number(rows[0].points) >= 1, rows[0].text);
    assert.match(rows[0].text, /^1\. (1 point|\d+ points), \d+ ticks, /, 'one point is "1 point"');
  });
  const points = Number(rows[0].points);
  const pointsText = `${points} ${points === 1 ? 'point' : 'points'}`;

  await page.click('#best-ten');
  await page.click('#best li button:text("Share")');
  await page.waitForFunction(() => !document.getElementById('link').hidden);
  const link = await page.evaluate(() => document.getElementById('link').value);
  await t.test('Share says what it did', async () => {
    assert.match(await page.textContent('#notice'), /^link (copied|ready: copy it from the field)$/);
  });
  await t.test('the link carries the compact demo in its fragment', () => {
    assert.match(link, /#demo=[A-Za-z0-9_-]+$/);
    assert.ok(link.length < 20000, `${link.length} characters`);
  });

  await t.test('opened in a fresh browser, the link replays the game and says it is verified', async () => {
    const { proof, presented } = await proofOf(link);
    assert.equal(proof, `verified: ${pointsText}`);
    assert.ok(presented > 0, 'the replay is shown');
  });

  await t.test('with one character of the demo changed, it does not verify', async () => {
    const at = link.indexOf('#demo=') + 6 + Math.floor((link.length - link.indexOf('#demo=') - 6) / 2);
    const changed = link.slice(0, at) + (link[at] === 'A' ? 'B' : 'A') + link.slice(at + 1);
    const { proof } = await proofOf(changed);
    assert.match(proof, /^this replay does not verify/);
  });

  assert.deepEqual(errors, []);
});

// Ten games of a point made on the desktop, as the page stores them: the
// table and each demo under a key of its own.
function tenGames() {
  const home = fs.mkdtempSync(path.join(os.tmpdir(), 'tarvune-quota-'));
  try {
    execFileSync(options.run, Array(10).fill('1'), { env: { ...process.env, XDG_DATA_HOME: home } });
    const folder = path.join(home, 'tarvune');
    const table = fs.readFileSync(path.join(folder, 'scores'), 'utf8');
    const names = table.split('\n').slice(1).filter(Boolean).map(line => line.split(' ')[4]);
    return { table, demos: Object.fromEntries(names.map(n => [n, fs.readFileSync(path.join(folder, n), 'utf8')])) };
  } finally {
    fs.rmSync(home, { recursive: true, force: true });
  }
}

test('with the storage full, a better game takes no place and the ten stay whole', { skip: !options.run }, async () => {
  const { table, demos } = tenGames();
  assert.equal(Object.keys(demos).length, 10);
  // Stored before the page starts, and the quota filled to under 64
  // characters: room for the table as it is, none for a demo.
  const init = `if (!localStorage.getItem('tarvune-scores')) {
    localStorage.setItem('tarvune-scores', ${JSON.stringify(table)});
    for (const [name, text] of Object.entries(${JSON.stringify(demos)})) localStorage.setItem('tarvune-demo-' + name, text);
    for (let size = 1 << 20, i = 0; size >= 64;) {
      try { localStorage.setItem('filler-' + i++, 'x'.repeat(size)); } catch { size >>= 1; }
    }
  }`;
  const { page, errors } = await openGame(session, { seconds: 1000000, init: { content: init } });
  const said = [];
  page.on('console', message => said.push(message.text()));
  await untilInputWait(page, 1);
  await page.keyboard.press('Space');
  await untilInputWait(page, 2);
  for (let i = 0; i < 10; i++) await page.keyboard.press('+');
  // Gifts caught until the points have changed twice: better than the tenth game.
  const pointsField = () => page.evaluate(() => {
    const s = tarvune.screen();
    let pixels = '';
    for (let y = 0; y < 8; y++) for (let x = 0; x < 160; x++) pixels += s[y * 640 + x] ? 1 : 0;
    return pixels;
  });
  for (let field = await pointsField(), scored = 0; scored < 2;) {
    await catchAGift(page);
    const now = await pointsField();
    if (now !== field) scored++;
    field = now;
  }
  await page.keyboard.press('Escape');
  await untilEnded(page);
  const refused = line => /^tarvune: a game of \d+ points? is not saved: the browser's storage refused it$/.test(line);
  for (const started = Date.now(); !said.some(refused) && Date.now() - started < 5000;) await page.waitForTimeout(50);
  assert.ok(said.some(refused), said.join('\n'));

  const rows = await page.$$eval('#best li', items => items.map(li => ({ ...li.dataset, text: li.textContent })));
  const seeded = table.split('\n').slice(1).filter(Boolean).map(line => line.split(' ').slice(0, 2).join(' '));
  assert.equal(seeded.at(-1).split(' ')[0], '1', 'the tenth game has a point, fewer than the better game');
  assert.deepEqual(rows.map(row => row.text.match(/^\d+\. (\d+) points?, (\d+) ticks/)?.slice(1).join(' ')),
    seeded, JSON.stringify(rows));
  const kept = await page.evaluate(names => names.filter(n => localStorage.getItem('tarvune-demo-' + n)),
    Object.keys(demos));
  assert.deepEqual(kept, Object.keys(demos));
  assert.deepEqual(errors, []);
});
