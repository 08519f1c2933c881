// The page in headless Chromium: it loads, shows the title, takes keys,
// sounds the speaker and ends; at every input wait its canvas holds exactly
// the screen that the headless device shows for the same keys.
// Then every demo of a folder replays on the page with every checkpoint equal.
//   node page_test.mjs --page DIR --reference WEB_REFERENCE --out DIR [--demos DIR]
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { fileURLToPath } from 'node:url';
import { launch, WIDTH, HEIGHT } from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const { serve } = await import(path.join(here, '../../platform/web/serve.mjs'));

const { values: options } = parseArgs({
  options: {
    page: { type: 'string' }, reference: { type: 'string' }, out: { type: 'string' }, demos: { type: 'string' },
  },
});
for (const name of ['page', 'reference', 'out']) {
  if (!options[name]) {
    console.error('usage: node page_test.mjs --page DIR --reference WEB_REFERENCE --out DIR');
    process.exit(2);
  }
}

// The player's keys, one at each input wait: leave the title, start the first
// life a step faster, end it, start the second one going up, end it, and quit
// at the start of the third.
const SECONDS = 1000000;
const KEYS = ['Space', '+', 'Space', 'ArrowUp', 'Space', 'Escape'];
const WAIT = { title: 0, firstLife: 1, firstLifeOver: 2, secondLife: 3, secondLifeOver: 4 };
const MAXY = 464, MINY = 36;

let passed = 0, failed = 0;
function check(what, ok, detail = '') {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}${detail ? ` (${detail})` : ''}`);
}

fs.rmSync(options.out, { recursive: true, force: true });
fs.mkdirSync(options.out, { recursive: true });
const reference = JSON.parse(
  execFileSync(options.reference, [String(SECONDS), options.out, ...KEYS], { encoding: 'utf8' }));
check('the headless run ends with status 0 after the scripted keys',
  reference.status === 0 && !reference.starved && reference.waits.length === KEYS.length, JSON.stringify(reference));

const server = await serve(options.page);
const browser = await launch();
try {
  const page = await browser.newPage({ viewport: { width: 1400, height: 1100 } });
  const errors = [];
  page.on('pageerror', error => errors.push(error.message));
  await page.addInitScript(seconds => { window.tarvuneFixedSeconds = seconds; }, SECONDS);
  await page.goto(`http://127.0.0.1:${server.address().port}/`);

  const screens = [];
  for (let n = 0; n < KEYS.length; n++) {
    await page.waitForFunction(
      count => window.tarvune && tarvune.state === 'waiting' && tarvune.inputWaits === count &&
        tarvune.pending === null && !tarvune.rafScheduled,
      n + 1, { timeout: 90000 });
    const screen = Uint8Array.from(await page.evaluate(() => tarvune.screen()));
    screens.push(screen);
    const expected = fs.readFileSync(path.join(options.out, `wait-${n}.bin`));
    compare(`the screen at input wait ${n} equals the headless device's`, screen, expected,
      path.join(options.out, `wait-${n}-page.png`), page);

    if (n === WAIT.title) {
      const calls = await page.evaluate(() => tarvune.calls);
      await page.waitForTimeout(1000);
      check('waiting for a key, the game sleeps: no calls in a second',
        (await page.evaluate(() => tarvune.calls)) === calls);
      await pageControls(page);
    }
    if (n === WAIT.firstLife) {
      check('muted before the first key, the speaker starts silent',
        (await page.evaluate(() => tarvune.gain && tarvune.gain.gain.value)) === 0);
      await page.click('#mute');
      check('Unmute brings the speaker back to its level',
        (await page.evaluate(() => tarvune.gain.gain.value)) === 0.25);
      const white = (x, y) => screen[y * WIDTH + x] === 15;
      check('the frame stands at its corners', white(0, MINY) && white(639, MINY) && white(0, MAXY) && white(639, MAXY));
      check('the status line is written', count(screen, 0, 0, 200, 8, 15) > 0 && count(screen, 319, 0, 200, 8, 15) > 0);
    }
    if (n === WAIT.firstLifeOver) {
      check("'+' took the tick delay from 60 to 59 ms", (await page.evaluate(() => tarvune.lastDelay)) === 59);
      const tones = await page.evaluate(() => tarvune.tones);
      const bounce = tones.find(t => t.hz === 200);
      check('a bounce starts the square oscillator at 200 Hz',
        bounce && bounce.speaker && bounce.speaker.type === 'square' && bounce.speaker.frequency === 200,
        JSON.stringify(tones.slice(0, 3)));
      check('the oscillator stops after the click', tones.length >= 2 && tones[tones.length - 1].hz === 0 &&
        tones[tones.length - 1].speaker === null);
    }
    if (n === WAIT.secondLifeOver) {
      const before = figureTop(screens[WAIT.secondLife]), after = figureTop(screen);
      check('the up arrow moved the figure up', after < before, `top ${before} -> ${after}`);
    }
    await page.keyboard.press(KEYS[n] === 'Space' ? ' ' : KEYS[n]);
    if (n === WAIT.firstLife) await hideAWhile(page);
  }

  await page.waitForFunction(() => tarvune.state === 'ended', null, { timeout: 30000 });
  check('Escape ends the game with status 0', (await page.evaluate(() => tarvune.status)) === 0);
  check('the page says the game has ended', /The game has ended\./.test(await page.textContent('#status')));
  check('the page offers to start again', await page.isVisible('#again'));
  await page.click('#again');
  await page.waitForFunction(() => tarvune.state === 'waiting', null, { timeout: 90000 });
  check('starting again shows the title again', true);
  check('no script errors', errors.length === 0, errors.join('; '));
  await page.close();
  await failedStart(await browser.newPage());
  if (options.demos) {
    for (const name of fs.readdirSync(options.demos).filter(file => file.endsWith('.demo')).sort())
      await replay(await browser.newPage(), name, fs.readFileSync(path.join(options.demos, name), 'utf8'));
  }
} finally {
  await browser.close();
  server.close();
}

console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);

// The screen's scale, Alt+Enter and the Mute button, none of which the game sees.
async function pageControls(page) {
  const width = () => page.evaluate(() => document.getElementById('screen').style.width);
  check('the screen takes the largest whole scale that fits (2 in 1400x1100)', (await width()) === '1280px');
  await page.keyboard.press('Alt+Enter');
  await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 5000 });
  await page.keyboard.press('Alt+Enter');
  await page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: 5000 });
  check('Alt+Enter goes full screen and back', true);
  await page.click('#mute');
  check('Mute mutes, says Unmute, and gives the keys back to the screen',
    await page.evaluate(() => tarvune.muted && document.getElementById('mute').textContent === 'Unmute' &&
      document.activeElement.id === 'screen'));
  check('the game saw none of it', await page.evaluate(() => tarvune.inputWaits === 1 && tarvune.keys.length === 0));
}

// The tab hidden in the middle of a life: the game and its clock stand still,
// and the life goes on afterwards as if nothing happened (the next screen
// still equals the device's).
async function hideAWhile(page) {
  await page.waitForTimeout(300);
  const setHidden = hidden => page.evaluate(value => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => value });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  await page.waitForTimeout(100);
  const before = await page.evaluate(() => [tarvune.calls, tarvune.clock()]);
  await page.waitForTimeout(700);
  const after = await page.evaluate(() => [tarvune.calls, tarvune.clock()]);
  await setHidden(false);
  check('while the tab is hidden the game makes no calls', after[0] === before[0], `${before[0]} -> ${after[0]}`);
  check("while the tab is hidden the game's clock stands still", after[1] === before[1]);
}

// With no canvas to draw on, the start-up failure's two messages appear on
// the page; a key ends the run with status 1.
async function failedStart(page) {
  await page.addInitScript(() => { HTMLCanvasElement.prototype.getContext = () => null; });
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForFunction(() => window.tarvune && tarvune.state === 'waiting', null, { timeout: 30000 });
  const shown = await page.textContent('#console');
  check('a failed start shows both messages on the page',
    shown.includes('Error en la función gráfica : ') && shown.includes('canvas') &&
      shown.endsWith('pulse una tecla para terminar'), JSON.stringify(shown));
  await page.keyboard.press('x');
  await page.waitForFunction(() => tarvune.state === 'ended', null, { timeout: 10000 });
  check('a key after the failed start ends the run with status 1', (await page.evaluate(() => tarvune.status)) === 1);
}

// A demo replayed on the page: the same checkpoints, frame for frame, as where it was recorded.
async function replay(page, name, text) {
  await page.addInitScript(demo => { window.tarvuneDemo = demo; }, text);
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForFunction(() => window.tarvune && tarvune.state === 'ended', null, { timeout: 120000 });
  const verdict = await page.evaluate(() => tarvune.verdict);
  check(`the demo ${name} replays on the page with every checkpoint equal`, verdict === '', verdict);
  await page.close();
}

function compare(what, actual, expected, picture, page) {
  let differ = 0, first = null;
  for (let i = 0; i < WIDTH * HEIGHT; i++) {
    if (actual[i] !== expected[i]) {
      if (first === null) first = i;
      differ++;
    }
  }
  const detail = differ === 0 ? '' : `${differ} pixels differ, the first at (${first % WIDTH}, ${Math.floor(first / WIDTH)}): ` +
    `page ${actual[first]}, device ${expected[first]}; see ${picture}`;
  if (differ) page.locator('#screen').screenshot({ path: picture }).catch(() => {});
  check(what, differ === 0 && expected.length === WIDTH * HEIGHT, detail);
}

function count(screen, x0, y0, width, height, colour) {
  let n = 0;
  for (let y = y0; y < y0 + height; y++) for (let x = x0; x < x0 + width; x++) if (screen[y * WIDTH + x] === colour) n++;
  return n;
}

// The top row of the figure (colour 11) inside the playfield.
function figureTop(screen) {
  for (let y = MINY + 1; y < MAXY; y++) for (let x = 1; x < WIDTH - 1; x++) if (screen[y * WIDTH + x] === 11) return y;
  return HEIGHT;
}
