// The page's proofs under hostile demos: each runs in the prover's worker
// while the page answers input, and ends in a verdict, never a hang or an
// abort. Links: gzip bombs, a 1.36 MB link, inflated calls and times, a huge
// valid demo, one polled to the longest run a proof follows, one given up
// with Stop checking. Stored entries: planted in localStorage, judged while
// the game starts; a date no calendar holds reads "?", a date before the
// demo's clock is not verified. Each prints how long its verdict took and
// the longest task the page's main thread ran meanwhile.
//   node proof_test.mjs --page DIR --demos DIR
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';
import zlib from 'node:zlib';
import { openGame, testArguments, untilInputWait, usePage } from './browser.mjs';

const options = testArguments('node proof_test.mjs --page DIR --demos DIR', ['page', 'demos']);
const session = usePage(options.page);
const corpus = name => fs.readFileSync(path.join(options.demos, name), 'utf8');

// The longest run a proof follows, in device calls (platform/demo/demo.h).
const MAX_CALLS = 2 ** 27;

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(text) {
  let crc = 0xffffffff;
  for (const byte of Buffer.from(text, 'latin1')) crc = CRC_TABLE[(crc ^ byte) & 0xff] ^ (crc >>> 8);
  return ((crc ^ 0xffffffff) >>> 0).toString(16).padStart(8, '0');
}

// `text` with every record from its first key on `calls` device calls and
// `ms` milliseconds later, its checksum made right (BigInt: past 2^53).
function moved(text, calls, ms) {
  const lines = text.split('\n').filter(Boolean);
  let on = false;
  const body = lines.slice(0, -1).map((line, i) => {
    const f = line.split(' ');
    on = on || f[0] === 'k';
    if (i < 2 || !on) return line;
    f[1] = String(BigInt(f[1]) + BigInt(calls));
    if ('ktq'.includes(f[0])) f[2] = String(BigInt(f[2]) + BigInt(ms));
    return f.join(' ');
  }).join('\n') + '\n';
  const end = lines.at(-1).split(' ');
  end[1] = String(BigInt(end[1]) + BigInt(calls));
  end[4] = crc32(body);
  return body + end.join(' ') + '\n';
}

// A well-formed demo of `clocks` clock readings at the title, ended there.
function manyClocks(clocks) {
  const head = 'tarvune-demo 2\nprogram tarvune 1.0.0\ncheckpoints sparse\n';
  const body = head + 's 10 1798061844\n'.repeat(clocks);
  return body + `end 10 0 0000000000000000 ${crc32(body)}\n`;
}

const base64url = bytes => Buffer.from(bytes).toString('base64url');
const linkOf = bytes => `#demo=${base64url(bytes)}`;
const gzipped = text => zlib.gzipSync(Buffer.from(text, 'latin1'), { level: 9 });

// Counts the page's main-thread tasks over 50 ms (Chromium's long tasks) and
// keeps the longest; set before the page's own scripts run.
const WATCH_TASKS = `
  window.longestTask = 0;
  new PerformanceObserver(list => {
    for (const entry of list.getEntries()) window.longestTask = Math.max(window.longestTask, entry.duration);
  }).observe({ entryTypes: ['longtask'] });
`;

// While a verdict is awaited, a key pressed every 100 ms must come back
// through the page's event loop within that time: the largest gap seen.
async function answersThroughout(page, until) {
  let slowest = 0, done = false;
  const finished = until().finally(() => { done = true; });
  while (!done) {
    const sent = Date.now();
    await page.evaluate(() => new Promise(resolve => setTimeout(resolve, 0)));
    slowest = Math.max(slowest, Date.now() - sent);
    await new Promise(resolve => setTimeout(resolve, 100));
  }
  return { result: await finished, slowest };
}

async function verdictOf(link, { stop = false } = {}) {
  const { page, errors } = await openGame(session, { init: WATCH_TASKS, viewport: { width: 1400, height: 1100 } });
  const started = Date.now();
  await page.goto('about:blank');
  await page.goto(`${session.url}${link}`);
  const proof = () => page.evaluate(() => document.getElementById('proof').textContent);
  if (stop) {
    await page.waitForFunction(() => !document.querySelector('#proof + button').hidden, null, { timeout: 60000 });
    await page.click('#proof + button');
  }
  const { slowest } = await answersThroughout(page, () => page.waitForFunction(() => {
    const p = document.getElementById('proof');
    return !p.hidden && p.textContent !== 'checking…';
  }, null, { timeout: 120000, polling: 50 }));
  const seconds = (Date.now() - started) / 1000;
  const longest = await page.evaluate(() => window.longestTask);
  const text = await proof();
  const aborted = await page.evaluate(() => /stopped/.test(document.getElementById('status').textContent));
  await page.close();
  return { text, seconds, longest, slowest, errors, aborted };
}

describe('hostile links', { concurrency: 2 }, () => {
  const quick = corpus('quick_esc.demo');
  const cases = [
    { name: 'a gzip bomb: 136 KB inflating to 100 MiB', link: () => linkOf(zlib.gzipSync(Buffer.alloc(100 << 20))),
      verdict: /^this link is too large/ },
    { name: 'a 1.36 MB link', link: () => linkOf(zlib.gzipSync(Buffer.alloc(1 << 30))),
      verdict: /^this link is too large/, length: 1.36e6 },
    { name: 'calls 10^12 and 10^11 ms on', link: () => linkOf(gzipped(moved(quick, 10 ** 12, 10 ** 11))),
      verdict: /^this replay does not verify: line \d+: device call \d+ is past the longest run a proof follows/ },
    { name: 'calls near 4*10^18 on', link: () => linkOf(gzipped(moved(quick, 4n * 10n ** 18n, 4n * 10n ** 18n))),
      verdict: /is past the longest run a proof follows/ },
    { name: 'a well-formed 12.6 MB demo of 700,000 clock readings', link: () => linkOf(gzipped(manyClocks(700000))),
      verdict: /^this replay does not verify: / },
    { name: 'polled to the longest run a proof follows', link: () => linkOf(gzipped(moved(quick, MAX_CALLS - 8000, 0))),
      verdict: /^verified: 0 points$/ },
    { name: 'polled to the longest run, given up', link: () => linkOf(gzipped(moved(quick, MAX_CALLS - 8000, 0))),
      verdict: /^this replay does not verify: the check was stopped$/, stop: true },
  ];
  for (const c of cases) {
    test(c.name, async () => {
      const link = c.link();
      if (c.length) assert.ok(link.length > c.length, `${link.length} characters`);
      const { text, seconds, longest, slowest, errors, aborted } = await verdictOf(link, c);
      console.log(`${c.name}: ${link.length} characters, "${text.slice(0, 90)}" after ${seconds.toFixed(1)} s; ` +
        `longest main-thread task ${longest.toFixed(0)} ms, input answered within ${slowest} ms`);
      assert.match(text, c.verdict);
      assert.ok(!aborted, 'the run aborted');
      assert.deepEqual(errors, []);
    });
  }
});

describe('stored entries', () => {
  test('planted entries are judged while the game starts; each row stands alone', async () => {
    const refill = corpus('refill.demo');
    const slow = moved(corpus('quick_esc.demo'), MAX_CALLS - 8000, 0);
    // Points, ticks and final screen of refill.demo's last game; the last clock reading it holds is 1798062139.
    // One demo proves one entry: each entry of it has a copy of its own.
    const good = '25 5682 DATE 421c680ab2910396';
    const table = ['tarvune-scores 1',
      `${good.replace('DATE', '9000000000000000')} future`,
      `${good.replace('DATE', '1798062138')} backdated`,
      '0 50 1798061900 5ab5e30fa8a8fdb8 slow',
      '0 50 1798061900 5ab5e30fa8a8fdb8 far',
      `${good.replace('DATE', '1798062139')} refill`].join('\n') + '\n';
    const plant = `
      localStorage.setItem('tarvune-scores', ${JSON.stringify(table)});
      for (const name of ['refill', 'future', 'backdated']) localStorage.setItem('tarvune-demo-' + name, ${JSON.stringify(refill)});
      localStorage.setItem('tarvune-demo-slow', ${JSON.stringify(slow)});
      localStorage.setItem('tarvune-demo-far', ${JSON.stringify(moved(corpus('quick_esc.demo'), 10 ** 12, 10 ** 11))});
    `;
    const { page, errors } = await openGame(session, { seconds: 1800000000, init: WATCH_TASKS + plant,
      viewport: { width: 1400, height: 1100 } });
    const started = Date.now();
    // The title comes and takes its key while the table is checked.
    await untilInputWait(page, 1);
    const checking = await page.$eval('#best', list => list.textContent);
    await page.keyboard.press('Space');
    await untilInputWait(page, 2);
    const { slowest } = await answersThroughout(page, () => page.waitForFunction(
      () => document.querySelectorAll('#best li').length === 5, null, { timeout: 120000, polling: 50 }));
    const seconds = (Date.now() - started) / 1000;
    const rows = await page.$$eval('#best li', items => items.map(li => li.textContent));
    const longest = await page.evaluate(() => window.longestTask);
    console.log(`planted entries: judged after ${seconds.toFixed(1)} s, longest main-thread task ` +
      `${longest.toFixed(0)} ms, input answered within ${slowest} ms:\n  ${rows.join('\n  ')}`);
    assert.equal(checking, 'checking…');
    assert.match(rows[0], /^1\. 25 points, 5682 ticks, 2026-12-23 21:42/);
    assert.match(rows[1], /^2\. 25 points, 5682 ticks, \?/);
    assert.match(rows[2], /^3\. 0 points, 50 ticks, /);
    assert.match(rows[3], /not verified \(its date is before its demo's last clock reading\)$/);
    assert.match(rows[4], /not verified \(its demo cannot be read: line \d+: device call \d+ is past the longest run/);
    assert.deepEqual(errors, []);
    await page.close();
  });
});
