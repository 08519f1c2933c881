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
  };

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
  };
})();
