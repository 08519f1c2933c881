// Keys pressed by the on-screen buttons and by game controllers, by the names
// the buttons carry. They reach the game the way the keyboard's do: as key
// events, through the page's one key handler.
'use strict';

const tarvunePress = (() => {
  // name: [KeyboardEvent.key, KeyboardEvent.code]
  const KEYS = {
    Up: ['ArrowUp', 'ArrowUp'],
    Down: ['ArrowDown', 'ArrowDown'],
    Left: ['ArrowLeft', 'ArrowLeft'],
    Right: ['ArrowRight', 'ArrowRight'],
    Space: [' ', 'Space'],
    Y: ['y', 'KeyY'],
    N: ['n', 'KeyN'],
    '+': ['+', 'NumpadAdd'],
    '-': ['-', 'NumpadSubtract'],
    Esc: ['Escape', 'Escape'],
    Enter: ['Enter', 'Enter'],
  };

  // Esc pressed by a button asks first: a second press within this long is the key.
  const ASK_MS = 3000;
  let asked = null;  // { at, question }

  function send(type, name, repeat = false) {
    const [key, code] = KEYS[name];
    const target = document.getElementById('screen');
    target.dispatchEvent(new KeyboardEvent(type, { key, code, repeat, bubbles: true, cancelable: true }));
  }

  return {
    names: Object.keys(KEYS),
    // The key `name` goes down (again, for a held key that repeats).
    down: (name, repeat = false) => send('keydown', name, repeat),
    // The key `name` comes up.
    up: name => send('keyup', name),
    // Whether a button's `name` goes to the game: Esc only as the answer to
    // `question`, said first (or to end a pause, which the game never sees);
    // anything else goes on and takes the question back.
    confirmed(name, question = '') {
      const now = performance.now();
      const answered = asked !== null && now - asked.at <= ASK_MS;
      if (asked) tarvuneNotice.drop(asked.question);
      asked = null;
      if (name !== 'Esc' || answered || window.tarvune?.unfocused) return true;
      asked = { at: now, question };
      tarvuneNotice.say(question, ASK_MS);
      return false;
    },
  };
})();
