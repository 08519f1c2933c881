// The page on phones, tablets and desktops in headless Chromium: the picture
// fits every screen, sharp, and covers none of the page's controls; the
// on-screen buttons, the picture's gestures and a game controller play a game
// whose screens equal the headless device's; losing the focus pauses; a page
// opened from a file says how to serve it.
//   node pocket_test.mjs --page DIR --reference WEB_REFERENCE --out DIR
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { before, describe, test } from 'node:test';
import {
  HEIGHT, WIDTH, catchAGift, openGame, screenOf, testArguments, untilEnded, untilInputWait, usePage,
} from './browser.mjs';
import { readPng } from './png.mjs';

const options = testArguments('node pocket_test.mjs --page DIR --reference WEB_REFERENCE --out DIR',
  ['page', 'reference', 'out']);
const session = usePage(options.page);

const PHONE = { isMobile: true, hasTouch: true, deviceScaleFactor: 3 };
const TABLET = { isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
const CONTEXTS = [
  { name: 'phone, upright', viewport: { width: 390, height: 844 }, ...PHONE },
  { name: 'phone, sideways', viewport: { width: 844, height: 390 }, ...PHONE },
  { name: 'tablet', viewport: { width: 1180, height: 820 }, ...PHONE },
  { name: 'tablet, sideways', viewport: { width: 1024, height: 768 }, ...TABLET },
  { name: 'tablet, upright', viewport: { width: 768, height: 1024 }, ...TABLET },
  ...[1, 1.25, 1.5, 2, 3].map(ratio => ({
    name: `desktop at ${ratio * 100} %`, viewport: { width: 1400, height: 900 }, deviceScaleFactor: ratio,
  })),
  { name: 'small desktop window', viewport: { width: 800, height: 600 }, deviceScaleFactor: 1 },
];
// The status line and the lives row: the game's rows above its playfield.
const STATUS_ROWS = 36;
const SECONDS = 1000000;
// One key at each input wait, as the keyboard would type it; the touch game
// types the same through buttons, gestures and a controller.
const KEYS = ['Space', '+', 'Space', 'ArrowUp', 'Space', 'ArrowLeft'];
const BUTTON = { A: 0, BACK: 8 };

before(() => {
  fs.rmSync(options.out, { recursive: true, force: true });
  fs.mkdirSync(options.out, { recursive: true });
  execFileSync(options.reference, [String(SECONDS), options.out, ...KEYS], { encoding: 'utf8' });
});

// A tab in a browser context like `device`, at the game's first key wait; a
// stub controller when `pad` is given.
async function open(device, pad = false) {
  const { name, ...settings } = device;
  const { page, errors } = await openGame(session,
    { seconds: SECONDS, device: settings, init: pad ? stubPad : undefined });
  await untilInputWait(page, 1);
  return { context: page.context(), page, errors };
}

// A standard controller that the test moves through window.pad.
function stubPad() {
  const pad = {
    index: 0, id: 'stub', connected: true, mapping: 'standard', axes: [0, 0, 0, 0],
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })),
  };
  window.pad = pad;
  navigator.getGamepads = () => [pad];
}

async function screenEquals(page, n) {
  const screen = await screenOf(page);
  const expected = fs.readFileSync(path.join(options.out, `wait-${n}.bin`));
  let differ = 0;
  for (let i = 0; i < WIDTH * HEIGHT; i++) if (screen[i] !== expected[i]) differ++;
  assert.equal(differ, 0, `the screen at input wait ${n}: ${differ} pixels differ from the headless device's`);
}

async function geometry(page) {
  return page.evaluate(() => {
    const rect = element => element.getBoundingClientRect().toJSON();
    const visible = element => element.getClientRects().length > 0 && getComputedStyle(element).visibility !== 'hidden';
    return {
      ratio: devicePixelRatio, innerWidth, innerHeight, scrollWidth: document.documentElement.scrollWidth,
      canvas: rect(document.getElementById('screen')),
      controls: [...document.querySelectorAll('button, a')].filter(visible).filter(e => !e.closest('.pad'))
        .map(e => ({ name: e.textContent, ...rect(e) })),
      bar: rect(document.getElementById('bar')),
      pad: [...document.querySelectorAll('.pad button')].filter(visible)
        .map(e => ({ name: e.getAttribute('aria-label') || e.textContent, ...rect(e) })),
      plan: tarvuneScreen.plan(),
      palette: Array.from(tarvune.palette, v => ((v & 255) << 16) | (v & 0xff00) | ((v >> 16) & 255)),
      screen: tarvune.screen(),
    };
  });
}

function overlaps(a, b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Touches through the DevTools protocol, in CSS pixels.
const sessions = new WeakMap();
async function touch(page, type, points) {
  if (!sessions.has(page)) sessions.set(page, await page.context().newCDPSession(page));
  const touchPoints = points.map(([x, y], id) => ({ x, y, id }));
  await sessions.get(page).send('Input.dispatchTouchEvent', { type, touchPoints });
}

async function centre(page, selector) {
  const box = await page.locator(selector).boundingBox();
  return [box.x + box.width / 2, box.y + box.height / 2];
}

const button = name => `.pad button[data-key="${name}"]`;

async function swipe(page, [x, y], dx, dy) {
  await touch(page, 'touchStart', [[x, y]]);
  for (let step = 1; step <= 5; step++) await touch(page, 'touchMove', [[x + (dx * step) / 5, y + (dy * step) / 5]]);
  await touch(page, 'touchEnd', []);
}

async function padButton(page, index) {
  await page.evaluate(i => { pad.buttons[i].pressed = true; }, index);
  await page.waitForTimeout(100);
  await page.evaluate(i => { pad.buttons[i].pressed = false; }, index);
  await page.waitForTimeout(100);
}

// A few tabs side by side.
describe('the page in every pocket', { concurrency: 4 }, () => {
  for (const device of CONTEXTS) {
    test(`${device.name}: the picture fits, sharp, clear of the controls${device.hasTouch ? '; Esc asks first' : ''}`,
      async () => {
      const { context, page, errors } = await open(device);
      try {
        // Once play starts the help folds to one line.
        await page.keyboard.press('Space');
        await untilInputWait(page, 2);
        await page.evaluate(() => new Promise(resolve => requestAnimationFrame(() => requestAnimationFrame(resolve))));
        const g = await geometry(page);
        const c = g.canvas;
        assert.ok(c.left >= 0 && c.top >= 0 && c.right <= g.innerWidth + 0.01 && c.bottom <= g.innerHeight + 0.01,
          `the canvas ${JSON.stringify(c)} lies inside the ${g.innerWidth}x${g.innerHeight} viewport`);
        assert.ok(g.scrollWidth <= g.innerWidth, `no sideways scrolling (${g.scrollWidth} > ${g.innerWidth})`);
        for (const control of g.controls) assert.ok(!overlaps(c, control), `the canvas covers "${control.name}"`);
        const statusLine = { ...c, bottom: c.top + (STATUS_ROWS * c.height) / HEIGHT };
        if (device.hasTouch) {
          assert.deepEqual(g.pad.map(b => b.name).sort(),
            ['+', 'Down', 'Esc', 'Left', 'N', 'Right', 'Space', 'Up', 'Y', '−'].sort());
          for (const b of g.pad) assert.ok(b.width >= 44 && b.height >= 44, `"${b.name}" is ${b.width}x${b.height}`);
          for (const b of g.pad) assert.ok(!overlaps(statusLine, b), `"${b.name}" covers the status line`);
        } else {
          assert.equal(g.pad.length, 0, 'no on-screen buttons on a desktop');
        }
        const { width, height } = device.viewport;
        if (device.hasTouch && width > height) {
          // Held sideways: the picture takes the height the bar leaves, at 4:3.
          const space = Math.min(g.innerHeight - (g.bar.bottom - g.bar.top), (g.innerWidth * 3) / 4);
          assert.ok(c.height >= 0.85 * space, `the picture is ${c.height} CSS px tall of ${space}`);
        }
        if (width === 800 && height === 600) {
          assert.ok(g.plan.width / g.ratio >= WIDTH && g.plan.height / g.ratio >= HEIGHT,
            `the picture ${g.plan.width}x${g.plan.height} at ratio ${g.ratio} is 640x480 CSS px or more`);
        }
        const shot = readPng(await page.screenshot());
        // The picture, inside the canvas's black device pixel of margin.
        const left = Math.round(c.left * g.ratio) + 1, top = Math.round(c.top * g.ratio) + 1;
        const w = g.plan.width, h = g.plan.height;
        const colour = (x, y) => g.palette[g.screen[y * WIDTH + x]];
        // Pads laid over the picture's edges hide what is under them.
        const covered = (x, y) => g.pad.some(b => (left + x) / g.ratio >= b.left && (left + x) / g.ratio < b.right &&
          (top + y) / g.ratio >= b.top && (top + y) / g.ratio < b.bottom);
        let wrong = 0, first = null;
        const expect = (x, y, gx, gy) => {
          if (shot.rgb(left + x, top + y) === colour(gx, gy) || covered(x, y)) return;
          wrong++;
          first ??= `device pixel (${x}, ${y}) of game pixel (${gx}, ${gy}): ` +
            `${shot.rgb(left + x, top + y).toString(16)}, ` +
            `not ${colour(gx, gy).toString(16)}; plan ${JSON.stringify(g.plan)}`;
        };
        if (!g.plan.sharp) {
          const n = g.plan.scale;
          assert.deepEqual([w, h], [WIDTH * n, HEIGHT * n], `a whole scale of ${n} device pixels`);
          for (let y = 0; y < h; y++) for (let x = 0; x < w; x++) expect(x, y, Math.floor(x / n), Math.floor(y / n));
          assert.equal(wrong, 0, `every game pixel ${n}x${n} device pixels of its colour; first wrong: ${first}`);
        } else {
          assert.ok(w >= WIDTH && Math.abs(w * 3 - h * 4) <= 4, `the sharp fill ${w}x${h} is 4:3, at least 640 wide`);
          for (let gy = 0; gy < HEIGHT; gy++) {
            for (let gx = 0; gx < WIDTH; gx++) {
              expect(Math.floor(((gx + 0.5) * w) / WIDTH), Math.floor(((gy + 0.5) * h) / HEIGHT), gx, gy);
            }
          }
          assert.equal(wrong, 0, `every game pixel's centre its exact colour; first wrong: ${first}`);
        }
        if (device.hasTouch) {
          // One tap on Esc asks, and the game goes on; a second one is ESC.
          await page.tap(button('Esc'));
          await page.waitForTimeout(300);
          assert.deepEqual(await page.evaluate(() => [tarvune.state, tarvune.keys.length,
            document.getElementById('notice').textContent]), ['waiting', 0, 'quit? tap Esc again']);
          // The second tap must come within 3 s of the first; a tap that a
          // busy machine made slower than that asks again, and the next is ESC.
          for (let tap = 0; tap < 3 && (await page.evaluate(() => tarvune.state)) !== 'ended'; tap++) {
            await page.tap(button('Esc'));
            await page.waitForTimeout(500);
          }
          await untilEnded(page);
          assert.equal(await page.evaluate(() => tarvune.status), 0, 'the second tap on Esc ends the game');
        }
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
      }
    });
  }

  test('the keyboard leaves the picture at a pause: Tab reaches Best ten, Watch and Share; Watch at x8', async () => {
    // A best ten of one entry, the corpus's shortest demo.
    const demo = fs.readFileSync(new URL('../demos/quick_esc.demo', import.meta.url), 'utf8');
    const table = 'tarvune-scores 1\n0 50 1800000000 5ab5e30fa8a8fdb8 game-1800000000-1\n';
    const { page, errors } = await openGame(session, {
      seconds: SECONDS, viewport: { width: 1400, height: 900 },
      init: { content: `localStorage.setItem('tarvune-scores', ${JSON.stringify(table)});
        localStorage.setItem('tarvune-demo-game-1800000000-1', ${JSON.stringify(demo)});` },
    });
    try {
      await untilInputWait(page, 1);
      await page.waitForSelector('#best li button', { state: 'attached' });
      await page.keyboard.press('Pause');
      const focused = () => page.evaluate(() => [document.activeElement.textContent, tarvune.pausedSince !== null]);
      assert.deepEqual(await focused(), ['', true], 'Pause holds the game, the picture keeps the focus');
      await page.keyboard.press('Tab');
      assert.deepEqual(await focused(), ['Best ten', true]);
      await page.keyboard.press('Enter');
      assert.equal(await page.evaluate(() => document.getElementById('scores').hidden), false, 'Enter opens it');
      await page.keyboard.press('Shift+Tab');
      assert.deepEqual(await focused(), ['Share', true]);
      await page.keyboard.press('Shift+Tab');
      assert.deepEqual(await focused(), ['Watch', true]);
      for (const id of ['proof', 'notice', 'caption']) {
        assert.equal(await page.evaluate(i => document.getElementById(i).getAttribute('role'), id), 'status', id);
      }
      // Back on the picture, a key goes on, and the game never sees it.
      await page.focus('#screen');
      await page.keyboard.press('x');
      assert.deepEqual(await page.evaluate(() => [tarvune.pausedSince, tarvune.keys.length]), [null, 0]);

      // Watch: the replay says so, and + three times plays it at x8 to its proven end.
      await page.click('#best li button:text("Watch")');
      await page.waitForFunction(() => !document.getElementById('caption').hidden, null, { timeout: 30000 });
      for (let i = 0; i < 3; i++) await page.keyboard.press('+');
      await page.waitForFunction(() => /^replay of a game x8$/.test(document.getElementById('caption').textContent),
        null, { timeout: 10000 });
      await untilEnded(page, 60000);
      assert.deepEqual(await page.evaluate(() => [tarvune.status, document.getElementById('proof').textContent]),
        [0, 'verified: 0 points']);
      assert.deepEqual(errors, []);
    } finally {
      await page.context().close();
    }
  });

  test('phone upright: the status in large text follows the game', async () => {
    const { context, page, errors } = await open(CONTEXTS[0]);
    try {
      await page.keyboard.press('Space');
      await untilInputWait(page, 2);
      const standing = () => page.evaluate(() => {
        const s = document.getElementById('standing');
        return { text: s.innerText.replace(/\s+/g, ' ').trim(), size: parseFloat(getComputedStyle(s).fontSize),
          shown: s.getClientRects().length > 0, role: s.getAttribute('aria-live') };
      });
      const before = await standing();
      assert.deepEqual(before, { text: 'Points 0 Power 5 Lives to come 2', size: before.size, shown: true,
        role: 'polite' });
      assert.ok(before.size >= 16, `${before.size} CSS px`);
      for (let i = 0; i < 30; i++) await page.keyboard.press('+');  // a quicker pace
      await catchAGift(page);
      await page.waitForFunction(() => /^Points [1-9]/.test(document.getElementById('standing').innerText), null,
        { timeout: 5000 });
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test('phone: buttons, gestures and a controller play as the keys do; losing the focus pauses', async () => {
    const { context, page, errors } = await open(CONTEXTS[1], true);
    try {
      const picture = await centre(page, '#screen');
      await screenEquals(page, 0);
      await page.tap('#screen');  // Space
      await untilInputWait(page, 2);
      await screenEquals(page, 1);
      await page.tap(button('+'));

      // Away and back: the game stands still until a key, which it never sees.
      await page.waitForTimeout(300);
      await page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
      const before = await page.evaluate(() => [tarvune.calls, tarvune.clock()]);
      await page.waitForTimeout(600);
      const away = await page.evaluate(() =>
        [tarvune.calls, tarvune.clock(), !document.getElementById('paused').hidden]);
      assert.deepEqual(away, [...before, true], 'paused: no calls, the clock stands still, the page says so');
      await page.evaluate(() => window.dispatchEvent(new FocusEvent('focus')));
      await page.waitForTimeout(200);
      assert.equal(await page.evaluate(() => tarvune.pausedSince !== null), true,
        'the focus back does not end the pause');
      await page.tap(button('Esc'));
      assert.deepEqual(await page.evaluate(() => [tarvune.pausedSince, tarvune.keys.length]), [null, 0],
        'a key ends the pause and the game never sees it');

      await untilInputWait(page, 3);
      await screenEquals(page, 2);
      assert.equal(await page.evaluate(() => tarvune.lastDelay), 59, "the '+' button took the tick delay to 59 ms");
      assert.equal(await page.title(), 'Tarvune I - pace 59 ms', 'the tab\'s title keeps the pace');
      await page.tap(button('Space'));
      await untilInputWait(page, 4);
      await screenEquals(page, 3);
      await swipe(page, picture, 0, -80);  // ArrowUp
      await untilInputWait(page, 5);
      await screenEquals(page, 4);
      await padButton(page, BUTTON.A);  // Space
      assert.ok(await page.evaluate(() => document.body.classList.contains('gamepad') &&
        document.getElementById('dpad').getClientRects().length === 0), 'a controller in use hides the buttons');
      await untilInputWait(page, 6);
      await screenEquals(page, 5);
      await touch(page, 'touchStart', [picture]);
      await touch(page, 'touchEnd', []);
      await page.waitForTimeout(100);
      assert.ok(await page.evaluate(() => !document.body.classList.contains('gamepad')), 'a touch brings them back');
      await page.tap(button('Left'));
      await page.waitForTimeout(300);
      await page.tap(button('Esc'));
      await page.tap(button('Esc'));
      await untilEnded(page);
      assert.equal(await page.evaluate(() => tarvune.status), 0, 'the Esc button, tapped twice, ends the game');
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test('two fingers at once, the controller\'s stick and Back', async () => {
    const { context, page, errors } = await open(CONTEXTS[0], true);
    try {
      // A tap on Space leaves the title. At the first life's key, + and −
      // at once: whichever comes first starts the life and changes the
      // pace, the other changes it back at the next tick, so the delay is
      // 60 ms again only if both fingers reached the game, in either order.
      await touch(page, 'touchStart', [await centre(page, button('Space'))]);
      await touch(page, 'touchEnd', []);
      await untilInputWait(page, 2);
      await touch(page, 'touchStart', [await centre(page, button('+')), await centre(page, button('-'))]);
      await touch(page, 'touchEnd', []);
      await page.waitForFunction(() => tarvune.state !== 'waiting' && tarvune.lastDelay === 60, null,
        { timeout: 30000 }).catch(async error => {
        throw new Error(`${error.message}: ${await page.evaluate(() => JSON.stringify(
          { waits: tarvune.inputWaits, state: tarvune.state, keys: tarvune.keys, delay: tarvune.lastDelay }))}`);
      });
      // The figure's top row (colour 11) inside the playfield.
      const top = () => {
        const screen = tarvune.screen();
        for (let i = 640 * 37; i < screen.length; i++) if (screen[i] === 11) return Math.floor(i / 640);
        return 480;
      };
      const was = await page.evaluate(top);
      await page.evaluate(() => { pad.axes[1] = -0.9; });
      await page.waitForFunction(`(${top})() < ${was}`, null, { timeout: 5000 });
      await page.evaluate(() => { pad.axes[1] = 0; });
      // Back asks first, as on the desktop; Back again is Esc.
      await padButton(page, BUTTON.BACK);
      assert.deepEqual(await page.evaluate(() => [tarvune.state !== 'ended', tarvune.keys.length,
        document.getElementById('notice').textContent]), [true, 0, 'quit? Back again']);
      await padButton(page, BUTTON.BACK);
      await untilEnded(page);
      assert.equal(await page.evaluate(() => tarvune.status), 0, 'Back twice is Esc');
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test('opened from a file, the page says how to serve it', async () => {
    const page = await session.browser.newPage();
    try {
      await page.goto(`file://${path.resolve(options.page, 'index.html')}`);
      assert.match(await page.textContent('#status'), /\.\/tarvune\.sh web/);
    } finally {
      await page.close();
    }
  });
});
