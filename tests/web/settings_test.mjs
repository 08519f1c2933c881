// The settings panel in headless Chromium: the player's own keys (mapped,
// refused, kept over a reload, a damaged stored value alone set back), switch
// play by taps to a game's end, the captions in the notice line, the assisted
// pace, and what a screen reader is given (the status after a gift, names).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { describe, test } from 'node:test';
import { catchAGift, openGame, testArguments, untilEnded, untilInputWait, usePage } from './browser.mjs';

const args = testArguments('settings_test.mjs --page DIR --out DIR', ['page', 'out']);
const session = usePage(args.page);
const SECONDS = 1000000;

// The keys the game took from the page, as the page hands them over.
const LOG_KEYS = `(() => {
  window.taken = [];
  const watch = () => {
    const page = window.tarvune;
    if (!page || page.logged) return;
    page.logged = true;
    const next = page.nextKey.bind(page);
    page.nextKey = () => {
      const key = next();
      if (key) taken.push(key.code || String.fromCodePoint(key.codePoint));
      return key;
    };
  };
  setInterval(watch, 5);
})()`;

async function openPanel(page) {
  await page.waitForFunction(() => document.getElementById('mappings').children.length > 0);
  await page.click('#settings-open');
  assert.equal(await page.evaluate(() => document.getElementById('settings').hidden), false);
}

// Maps `key` (a key Playwright presses) to `target` through the panel; what the panel then says.
async function map(page, key, target) {
  await page.click('#capture');
  await page.keyboard.press(key);
  await page.selectOption('#target', target);
  await page.click('#map');
  return page.textContent('#settings-said');
}

async function closePanel(page) {
  await page.click('#settings-close');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  await page.keyboard.press('Shift');  // goes on from the pause, and the game never sees it
  await page.waitForFunction(() => !tarvune.unfocused);
}

// The figure's top left corner (colour 11) in the playfield, or null.
function figure() {
  const s = tarvune.screen();
  for (let y = 37; y < 464; y++) for (let x = 1; x < 639; x++) if (s[y * 640 + x] === 11) return { x, y };
  return null;
}

// Which way the figure is going: up, down, left, right, or null where it stands still.
async function heading(page) {
  const a = await page.evaluate(figure);
  await page.waitForTimeout(300);
  const b = await page.evaluate(figure);
  if (!a || !b || (a.x === b.x && a.y === b.y)) return null;
  return Math.abs(b.x - a.x) > Math.abs(b.y - a.y) ? (b.x > a.x ? 'right' : 'left') : b.y > a.y ? 'down' : 'up';
}

// The figure's place and the nearest ball's outline (white inside the frame) to it.
function chase() {
  const s = tarvune.screen();
  let at = null, best = null;
  for (let y = 37; y < 464 && !at; y++) for (let x = 1; x < 639; x++) if (s[y * 640 + x] === 11) { at = { x, y }; break; }
  if (!at) return null;
  for (let y = 40; y < 460; y += 2) {
    for (let x = 4; x < 636; x += 2) {
      if (s[y * 640 + x] !== 15) continue;
      const d = Math.abs(x - at.x - 10) + Math.abs(y - at.y - 17);
      if (!best || d < best.d) best = { x: x - at.x - 10, y: y - at.y - 17, d };
    }
  }
  return best && (Math.abs(best.x) > Math.abs(best.y) ? (best.x > 0 ? 'right' : 'left') : best.y > 0 ? 'down' : 'up');
}

const prompt = page => page.evaluate(() => document.querySelector('#standing .prompt').textContent);

// Past a life's or a game's end, if the game is at one: Space, or Y to play again.
async function playOn(page) {
  const asked = await prompt(page);
  if (asked) await page.keyboard.press(asked === 'Play again(Y/N)?' ? 'y' : 'Space');
  return asked;
}

describe('the settings panel', { concurrency: 2 }, () => {
  test('WASD steers once mapped; a refused mapping is said and not kept; the keys outlive a reload', async () => {
    const { page, errors } = await openGame(session, { init: LOG_KEYS, viewport: { width: 1100, height: 700 } });
    try {
      await untilInputWait(page, 1);
      await openPanel(page);
      assert.notEqual(await page.evaluate(() => tarvune.pausedSince), null, 'the panel holds the game');
      for (const [key, target] of [['w', 'up'], ['a', 'left'], ['s', 'down'], ['d', 'right']]) {
        assert.equal(await map(page, key, target), '', `${key} = ${target}`);
      }
      // Every key a game's keystroke: refused, in the window's words, and not kept.
      assert.equal(await map(page, 'Escape', 'nothing'),
        'escape = nothing is refused: no key would be left to press ESC (quit)');
      assert.equal(await page.evaluate(() => localStorage.getItem('tarvune-keys')),
        'w = up\na = left\ns = down\nd = right');
      await page.click('#capture');
      await page.keyboard.press('ContextMenu');
      assert.equal(await page.textContent('#settings-said'), 'That key cannot be mapped.');
      assert.equal(await page.textContent('#capture'), 'Choose a key');
      await page.check('#switch-mode');
      await page.uncheck('#switch-mode');
      fs.mkdirSync(args.out, { recursive: true });
      await page.screenshot({ path: `${args.out}/panel.png` });

      await closePanel(page);
      await page.keyboard.press('x');  // leaves the title
      await untilInputWait(page, 2);
      // A wall may hold the figure one way, never both; a ball may end the life meanwhile.
      for (const pair of [[['w', 'up'], ['s', 'down']], [['a', 'left'], ['d', 'right']]]) {
        const seen = [];
        for (let tries = 0; tries < 4 && !seen.some(([wanted, went]) => wanted === went); tries++) {
          if (await playOn(page)) await page.waitForTimeout(500);  // to the next life's start
          for (const [key, wanted] of pair) {
            await page.keyboard.press(key);
            seen.push([wanted, await heading(page), await page.evaluate(() => tarvune.unfocused)]);
          }
        }
        assert.ok(seen.some(([wanted, went]) => wanted === went), JSON.stringify(seen));
      }
      const taken = await page.evaluate(() => taken);
      for (const arrow of ['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight']) assert.ok(taken.includes(arrow), arrow);
      assert.deepEqual(taken.filter(key => 'wasd'.includes(key)), [], 'no letter reaches the game');

      // A damaged value is its default alone; a damaged key line is left out and said.
      await page.evaluate(() => {
        localStorage.setItem('tarvune-switches', '1');
        localStorage.setItem('tarvune-captions', 'maybe');
        localStorage.setItem('tarvune-keys', `${localStorage.getItem('tarvune-keys')}\nbogus\nq = frobnicate`);
      });
      await page.reload();
      await openPanel(page);
      assert.equal(await page.textContent('#mappings'), 'w gives up Removea gives left Removes gives down Remove' +
        'd gives right Remove');
      assert.deepEqual(await page.evaluate(() => [document.getElementById('switch-mode').checked, document.getElementById('captions').checked]), [true, false]);
      assert.match(await page.textContent('#settings-said'), /^Set back to the default.*tarvune-captions/);

      // Storage that refuses: the mapping holds for the visit, and the panel says it is not kept.
      await page.evaluate(() => {
        Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); };
      });
      assert.equal(await page.click('#mappings button[aria-label="Remove w gives up"]'), undefined);
      assert.equal(await page.textContent('#settings-said'),
        'Not kept for the next visit: the browser\'s storage refused it.');
      assert.equal(await page.textContent('#mappings li:first-child span'), 'a gives left');
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  });

  test('switch play: a tap turns clockwise, a long touch back; taps, long touches and a mapped key play a game out',
    async () => {
      const { page, errors } = await openGame(session, { device: { hasTouch: true, viewport: { width: 1000, height: 700 } } });
      try {
        await untilInputWait(page, 1);
        await openPanel(page);
        await page.getByRole('checkbox', { name: 'Play with switches' }).check();
        assert.equal(await map(page, 'x', 'space'), '');  // a key of the player's own as the switch
        await closePanel(page);
        const box = await page.locator('#screen').boundingBox();
        const [x, y] = [box.x + box.width / 2, box.y + box.height / 2];
        const tap = () => page.touchscreen.tap(x, y);
        // A finger held on the picture past the long press.
        const touch = await page.context().newCDPSession(page);
        const longTouch = async () => {
          await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
          await page.waitForTimeout(800);
          await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
        };
        await tap();  // leaves the title
        await untilInputWait(page, 2);
        await page.keyboard.press('x');  // starts the life
        const ORDER = ['right', 'down', 'left', 'up'];
        const turned = (from, by) => ORDER[(ORDER.indexOf(from) + by + 4) % 4];
        // A ball may end the life, a wall hold the figure, or a laugh hold the
        // game through a whole touch (then it is read as brief): again.
        const seen = [];
        for (let tries = 0; !seen.includes('turned and back') && tries < 16; tries++) {
          const before = await heading(page);
          if (!before || (await prompt(page))) {
            await tap();
            continue;
          }
          await tap();
          const after = await heading(page);
          await longTouch();
          const back = await heading(page);
          if (!after || !back || (await prompt(page))) continue;
          seen.push(after === turned(before, 1) && back === before ? 'turned and back' : `${before} ${after} ${back}`);
        }
        assert.ok(seen.includes('turned and back'), `a tap turns clockwise, a long touch back: ${seen.join(', ')}`);
        for (let i = 0; i < 40; i++) {  // a quicker end
          await page.keyboard.press('+');
          await page.waitForTimeout(20);
        }
        for (const started = Date.now(); (await page.evaluate(() => tarvune.state)) !== 'ended';) {
          assert.ok(Date.now() - started < 200000, 'the game ends');
          const [asked, waiting] = [await prompt(page), await page.evaluate(() => tarvune.state === 'waiting')];
          if (asked === 'Play again(Y/N)?') {
            await longTouch();  // N
          } else if (asked === 'Press Space bar !') {
            await page.keyboard.press('x');
          } else if (waiting) {
            await tap();  // a life's start
          } else {
            // Only the switch, to meet a ball: a tap a quarter turn clockwise, a long touch the other way.
            const [now, wanted] = [await heading(page), await page.evaluate(chase)];
            const turns = now && wanted ? (ORDER.indexOf(wanted) - ORDER.indexOf(now) + 4) % 4 : 0;
            if (turns === 3) await longTouch();
            for (let i = 0; i < turns && turns < 3; i++) await tap();
          }
          await page.waitForTimeout(100);
        }
        assert.equal(await page.evaluate(() => tarvune.status), 0);
        assert.deepEqual(errors, []);
      } finally {
        await page.context().close();
      }
    });

  test('a screen reader hears the points after a gift; the controls are named, the picture described',
    async () => {
      // The clock the pocket test plays by: the same balls, figure and gift each time.
      const { page, errors } = await openGame(session, { seconds: SECONDS, viewport: { width: 1100, height: 700 } });
      try {
        await untilInputWait(page, 1);
        const picture = page.getByRole('application', { name: 'Tarvune I' });
        assert.match(await picture.getAttribute('aria-describedby'), /screen-about/);
        assert.match(await page.textContent('#screen-about'), /box marked P/);
        await page.keyboard.press('x');
        await untilInputWait(page, 2);
        for (let i = 0; i < 30; i++) await page.keyboard.press('+');
        // A new life's gift may look like one caught: then again.
        const scored = () => page.evaluate(() => /^Points [1-9]/.test(document.getElementById('standing').textContent));
        for (let tries = 0; tries < 4 && !(await scored()); tries++) {
          await playOn(page);
          await catchAGift(page);
          await page.waitForTimeout(500);
        }
        // Unseen at this size, but read out: one polite region, its whole text each time.
        const region = page.locator('#standing');
        assert.deepEqual(await region.evaluate(r => [r.getAttribute('aria-live'), r.getAttribute('aria-atomic')]),
          ['polite', 'true']);
        await page.waitForFunction(() => /^Points [1-9]/.test(document.getElementById('standing').textContent));
        assert.match(await region.ariaSnapshot(), /Points [1-9]\d* ?, Power \d+ ?, Lives to come \d ?\./);
        await page.click('#settings-open');
        for (const name of ['Choose a key', 'Map it', 'Default keys', 'Close']) {
          assert.equal(await page.getByRole('button', { name, exact: true }).count(), 1, name);
        }
        for (const name of ['Play with switches', /speaker's sounds as words/, /\[bounce\]/]) {
          assert.equal(await page.getByRole('checkbox', { name }).count(), 1, String(name));
        }
        assert.equal(await page.getByRole('combobox', { name: 'Assisted pace' }).count(), 1);
        assert.equal(await page.getByRole('combobox', { name: 'gives' }).count(), 1);
        assert.deepEqual(errors, []);
      } finally {
        await page.close();
      }
    });

  test('captions say the speed limit in the notice line, never in the picture; an assisted pace slows the waits',
    async () => {
      const { page, errors } = await openGame(session, { viewport: { width: 1100, height: 700 } });
      try {
        await untilInputWait(page, 1);
        await openPanel(page);
        await page.getByRole('checkbox', { name: /speaker's sounds as words/ }).check();
        await closePanel(page);
        await page.keyboard.press('x');
        await untilInputWait(page, 2);
        // One key a tick: 61 presses of + reach the bound; a life's or a game's end asks first.
        let said = '';
        for (let i = 0; i < 300 && said !== '[speed limit]'; i++) {
          await playOn(page);
          const title = await page.title();
          await page.keyboard.press('+');
          await page.waitForFunction(t => document.title !== t || notice.textContent === '[speed limit]', title,
            { timeout: 1000 }).catch(() => {});
          said = await page.textContent('#notice');
        }
        assert.equal(said, '[speed limit]');
        assert.equal(await page.evaluate(() => tarvune.screen().filter(c => c === 255).length), 0,
          'only the game\'s colours in the picture');
        assert.equal(await page.evaluate(() => document.getElementById('screen').contains(document.getElementById('notice'))), false);

        await openPanel(page);
        await page.selectOption('#pace', '2');
        await page.reload();
        await untilInputWait(page, 1);
        assert.equal(await page.title(), 'Tarvune I - assisted x2');
        await page.keyboard.press('x');
        await untilInputWait(page, 2);
        await page.keyboard.press('ArrowRight');
        await page.waitForFunction(() => tarvune.lastDelay === 120, null, { timeout: 5000 });
        assert.deepEqual(errors, []);
      } finally {
        await page.close();
      }
    });
});
