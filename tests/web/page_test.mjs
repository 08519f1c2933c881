// The page in headless Chromium: it loads, shows the title, takes keys,
// sounds the speaker and ends; at every input wait its canvas holds exactly
// the screen that the headless device shows for the same keys.
// Then every demo of a folder replays on the page with every checkpoint equal.
//   node page_test.mjs --page DIR --reference WEB_REFERENCE --out DIR [--demos DIR]
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';
import { HEIGHT, WIDTH, openGame, screenOf, testArguments, untilEnded, untilInputWait, usePage } from './browser.mjs';

const options = testArguments('node page_test.mjs --page DIR --reference WEB_REFERENCE --out DIR [--demos DIR]',
  ['page', 'reference', 'out'], ['demos']);
const session = usePage(options.page);

// The player's keys, one at each input wait: leave the title, start the first
// life a step faster, end it, start the second one going up, end it, and quit
// at the start of the third.
const SECONDS = 1000000;
const KEYS = ['Space', '+', 'Space', 'ArrowUp', 'Space', 'Escape'];
const WAIT = { title: 0, firstLife: 1, firstLifeOver: 2, secondLife: 3, secondLifeOver: 4 };
const MAXY = 464, MINY = 36;

// Each in a tab of its own, side by side.
describe('the page', { concurrency: true }, () => {
  test('a game on the page shows the headless device\'s screen at every input wait', async t => {
    fs.rmSync(options.out, { recursive: true, force: true });
    fs.mkdirSync(options.out, { recursive: true });
    const reference = JSON.parse(
      execFileSync(options.reference, [String(SECONDS), options.out, ...KEYS], { encoding: 'utf8' }));
    assert.ok(reference.status === 0 && !reference.starved && reference.waits.length === KEYS.length,
      `the headless run ends with status 0 after the scripted keys: ${JSON.stringify(reference)}`);

    const { page, errors } = await openGame(session, { seconds: SECONDS, viewport: { width: 1400, height: 1100 } });
    const screens = [];
    for (let n = 0; n < KEYS.length; n++) {
      await untilInputWait(page, n + 1);
      const screen = await screenOf(page);
      screens.push(screen);
      await t.test(`the screen at input wait ${n} equals the headless device's`, () =>
        compare(screen, fs.readFileSync(path.join(options.out, `wait-${n}.bin`)),
          path.join(options.out, `wait-${n}-page.png`), page));

      if (n === WAIT.title) {
        await t.test('waiting for a key, the game sleeps: no calls in a second', async () => {
          const calls = await page.evaluate(() => tarvune.calls);
          await page.waitForTimeout(1000);
          assert.equal(await page.evaluate(() => tarvune.calls), calls);
        });
        await pageControls(t, page);
      }
      if (n === WAIT.firstLife) await firstLife(t, page, screen);
      if (n === WAIT.firstLifeOver) await firstLifeOver(t, page);
      if (n === WAIT.secondLifeOver) {
        await t.test('the up arrow moved the figure up', () => {
          const before = figureTop(screens[WAIT.secondLife]), after = figureTop(screen);
          assert.ok(after < before, `top ${before} -> ${after}`);
        });
      }
      await page.keyboard.press(KEYS[n] === 'Space' ? ' ' : KEYS[n]);
      if (n === WAIT.firstLife) await hideAWhile(t, page);
    }

    await untilEnded(page);
    await t.test('Escape ends the game with status 0, and the page says so and offers to start again', async () => {
      assert.equal(await page.evaluate(() => tarvune.status), 0);
      assert.match(await page.textContent('#status'), /The game has ended\./);
      assert.ok(await page.isVisible('#again'));
    });
    await t.test('starting again shows the title again', async () => {
      await page.click('#again');
      await page.waitForFunction(() => tarvune.state === 'waiting', null, { timeout: 90000 });
    });
    await t.test('no script errors', () => assert.deepEqual(errors, []));
    await page.close();
  });

  // The desktop's chords, which give extended keys whose second code is a key
  // the game reads: at the title Alt+X (0, 45) is taken whole, its 45 by the
  // first life as a '-'; Alt+D (0, 32) ends the wait for the space bar;
  // Shift+F6 (0, 89) and Alt+2 (0, 121) answer Y, Alt+F7 (0, 110) and
  // Alt+keypad + (0, 78) answer N; Alt+] (0, 27) at the title quits.
  const game = first => [first, 'Alt+KeyD', 'Space', 'Alt+KeyD', 'Space', 'Alt+KeyD'];
  const chords = {
    'Shift+F6 answers Y and Alt+F7 N': [...game('Alt+KeyX'), 'Shift+F6', ...game('Space'), 'Alt+F7'],
    'Alt+2 answers Y and Alt+keypad + N': [...game('Alt+KeyX'), 'Alt+Digit2', ...game('Space'), 'Alt+NumpadAdd'],
    'Alt+] at the title quits': ['Alt+BracketRight'],
  };
  for (const [name, keys] of Object.entries(chords)) {
    test(`chords as on the desktop: ${name}, with the headless device's screen at every input wait`, async t => {
      const out = path.join(options.out, name.replace(/[^A-Za-z0-9]+/g, '-'));
      fs.rmSync(out, { recursive: true, force: true });
      fs.mkdirSync(out, { recursive: true });
      const reference = JSON.parse(execFileSync(options.reference, [String(SECONDS), out, ...keys], { encoding: 'utf8' }));
      assert.ok(reference.status === 0 && !reference.starved && reference.waits.length === keys.length,
        `the headless run ends with status 0 after the keys: ${JSON.stringify(reference)}`);
      const { page, errors } = await openGame(session, { seconds: SECONDS });
      for (let n = 0; n < keys.length; n++) {
        await untilInputWait(page, n + 1);
        compare(await screenOf(page), fs.readFileSync(path.join(out, `wait-${n}.bin`)),
          path.join(out, `wait-${n}-page.png`), page);
        await page.keyboard.press(keys[n] === 'Space' ? ' ' : keys[n]);
      }
      await untilEnded(page);
      assert.equal(await page.evaluate(() => tarvune.status), 0);
      assert.deepEqual(errors, []);
      await page.close();
    });
  }

  // Any keydown or keyup at all, as a browser or an extension may send it,
  // keys let go reaching the game as switch play asks: the game never stops
  // with a script error, and Escape still ends it.
  test('random key events, U+0000 among them, never stop the game', async () => {
    const { page, errors } = await openGame(session, { seconds: SECONDS });
    await untilInputWait(page, 1);
    await page.keyboard.press(' ');
    await page.evaluate(() => {
      let seed = 12345;
      const random = n => (seed = (seed * 1103515245 + 12345) >>> 0) % n;
      const keys = ['\u0000', '\u001b', '\u007f', 'a', 'Y', 'n', ' ', '+', '-', '\u00e9', '\ud83d\ude00', 'Enter', 'Dead',
        'Unidentified', 'ArrowUp', 'F6', 'Process', '', 'Shift', 'AltGraph'];
      const codes = ['', 'KeyA', 'KeyY', 'KeyN', 'Digit2', 'F6', 'F7', 'NumpadAdd', 'Numpad8', 'ArrowLeft', 'Space',
        'IntlBackslash', 'Lang1', 'Escape', 'X'.repeat(100)];
      tarvune.releases = true;
      for (let i = 0; i < 3000; i++) {
        window.dispatchEvent(new KeyboardEvent(random(3) === 1 ? 'keyup' : 'keydown', {
          key: keys[random(keys.length)], code: codes[random(codes.length)], shiftKey: random(2) === 1,
          ctrlKey: random(4) === 1, altKey: random(4) === 1, repeat: random(3) === 1, cancelable: true,
        }));
      }
    });
    // Wherever the storm left the game: Escape ends a life, Space the wait
    // after one, N the prompt.
    for (let i = 0; i < 40 && await page.evaluate(() => tarvune.state !== 'ended'); i++) {
      await page.keyboard.press(['Escape', ' ', 'n'][i % 3]);
      await page.waitForTimeout(250);
    }
    assert.equal(await page.evaluate(() => tarvune.status), 0);
    assert.deepEqual(errors, []);
    await page.close();
  });

  // With no canvas to draw on, the start-up failure's two messages appear on
  // the page; a key ends the run with status 1.
  test('a failed start shows both messages on the page, and a key ends the run with status 1', async () => {
    const { page } = await openGame(session, { init: () => { HTMLCanvasElement.prototype.getContext = () => null; } });
    await page.waitForFunction(() => window.tarvune && tarvune.state === 'waiting', null, { timeout: 30000 });
    const shown = await page.textContent('#console');
    assert.ok(shown.includes('Error en la función gráfica : ') && shown.includes('canvas') &&
      shown.endsWith('pulse una tecla para terminar'), JSON.stringify(shown));
    await page.keyboard.press('x');
    await untilEnded(page, 10000);
    assert.equal(await page.evaluate(() => tarvune.status), 1);
    await page.close();
  });

  // A demo replayed on the page: the same checkpoints, frame for frame, as where it was recorded.
  const demos = options.demos ? fs.readdirSync(options.demos).filter(file => file.endsWith('.demo')).sort() : [];
  for (const name of demos) {
    test(`the demo ${name} replays on the page with every checkpoint equal`, async () => {
      const { page } = await openGame(session, { demo: fs.readFileSync(path.join(options.demos, name), 'utf8') });
      await untilEnded(page, 120000);
      assert.equal(await page.evaluate(() => tarvune.verdict), '');
      await page.close();
    });
  }
});

// The screen's scale, Alt+Enter and the Mute button, none of which the game sees.
async function pageControls(t, page) {
  await t.test('the screen takes the largest whole scale that fits (2 in 1400x1100)', async () =>
    assert.deepEqual(await page.evaluate(() => {
      const { width, height, sharp } = tarvuneScreen.plan();
      return [width, height, sharp];
    }), [1280, 960, false]));
  await t.test('Alt+Enter goes full screen and back', async () => {
    await page.keyboard.press('Alt+Enter');
    await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 5000 });
    await page.keyboard.press('Alt+Enter');
    await page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: 5000 });
  });
  await t.test('Mute is a pressed toggle that keeps its name, and gives the keys back to the screen', async () => {
    await page.click('#mute');
    assert.deepEqual(await page.evaluate(() => {
      const mute = document.getElementById('mute');
      return [tarvune.muted, mute.textContent, mute.getAttribute('aria-pressed'), document.activeElement.id];
    }), [true, 'Mute', 'true', 'screen']);
  });
  await t.test('the game saw none of it', async () =>
    assert.ok(await page.evaluate(() => tarvune.inputWaits === 1 && tarvune.keys.length === 0)));
}

async function firstLife(t, page, screen) {
  await t.test('muted before the first key, the speaker starts silent; Mute again brings it back to its level', async () => {
    assert.equal(await page.evaluate(() => tarvune.gain && tarvune.gain.gain.value), 0);
    await page.click('#mute');
    assert.equal(await page.evaluate(() => tarvune.gain.gain.value), 0.25);
  });
  await t.test('the frame stands at its corners, and the status line is written', () => {
    const white = (x, y) => screen[y * WIDTH + x] === 15;
    assert.ok(white(0, MINY) && white(639, MINY) && white(0, MAXY) && white(639, MAXY));
    assert.ok(count(screen, 0, 0, 200, 8, 15) > 0 && count(screen, 319, 0, 200, 8, 15) > 0);
  });
}

async function firstLifeOver(t, page) {
  await t.test("'+' took the tick delay from 60 to 59 ms", async () =>
    assert.equal(await page.evaluate(() => tarvune.lastDelay), 59));
  await t.test('a bounce starts the square oscillator at 200 Hz, which stops after the click', async () => {
    const tones = await page.evaluate(() => tarvune.tones);
    const bounce = tones.find(tone => tone.hz === 200);
    assert.ok(bounce && bounce.speaker && bounce.speaker.type === 'square' && bounce.speaker.frequency === 200,
      JSON.stringify(tones.slice(0, 3)));
    assert.ok(tones.length >= 2 && tones[tones.length - 1].hz === 0 && tones[tones.length - 1].speaker === null);
  });
}

// The tab hidden in the middle of a life: the game and its clock stand still,
// and the life goes on afterwards as if nothing happened (the next screen
// still equals the device's).
async function hideAWhile(t, page) {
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
  await t.test('while the tab is hidden the game makes no calls, and its clock stands still', () => {
    assert.equal(after[0], before[0], `${before[0]} -> ${after[0]}`);
    assert.equal(after[1], before[1]);
  });
}

// Every pixel equal; where one is not, a picture of the page's screen beside the test's output.
function compare(actual, expected, picture, page) {
  assert.equal(expected.length, WIDTH * HEIGHT);
  let differ = 0, first = null;
  for (let i = 0; i < WIDTH * HEIGHT; i++) {
    if (actual[i] !== expected[i]) {
      if (first === null) first = i;
      differ++;
    }
  }
  if (differ) page.locator('#screen').screenshot({ path: picture }).catch(() => {});
  assert.equal(differ, 0, `${differ} pixels differ, the first at (${first % WIDTH}, ${Math.floor(first / WIDTH)}): ` +
    `page ${actual[first]}, device ${expected[first]}; see ${picture}`);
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
