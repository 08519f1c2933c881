// Game controllers through the Gamepad API, as on the desktop: the D-pad and
// the left stick steer (each new direction of the stick is one arrow), A and
// Start are Space, Y and B answer Y and N, the shoulders are − and +, Back is
// Esc once pressed again (it asks first, as the touch Esc does). Polled at each animation frame, only while a controller is connected;
// one in use hides the on-screen buttons.
'use strict';

(() => {
  // Buttons of the standard mapping: index: key name.
  const BUTTONS = {
    0: 'Space', 1: 'N', 3: 'Y', 4: '-', 5: '+', 8: 'Esc', 9: 'Space', 12: 'Up', 13: 'Down', 14: 'Left', 15: 'Right',
  };
  const STICK_ON = 0.5, STICK_OFF = 0.3;
  const pads = new Map();  // index: { buttons: pressed flags, stick: the direction held }
  let polling = false;

  function connected() {
    return Array.from(navigator.getGamepads?.() || []).filter(pad => pad && pad.connected !== false);
  }

  function poll() {
    const present = connected();
    if (present.length === 0) {
      polling = false;
      pads.clear();
      return;
    }
    for (const pad of present) read(pad);
    requestAnimationFrame(poll);
  }

  function read(pad) {
    const last = pads.get(pad.index) || { buttons: [], stick: null };
    let used = false;
    if (pad.mapping === 'standard') {
      pad.buttons.forEach((button, i) => {
        const name = BUTTONS[i], pressed = button.pressed;
        if (pressed !== Boolean(last.buttons[i]) && name) {
          if (!pressed) tarvunePress.up(name);
          else if (tarvunePress.confirmed(name, 'quit? Back again')) tarvunePress.down(name);
        }
        used ||= pressed;
        last.buttons[i] = pressed;
      });
    }
    const stick = direction(pad.axes[0] || 0, pad.axes[1] || 0, last.stick);
    if (stick !== last.stick && stick) {
      tarvunePress.down(stick);
      tarvunePress.up(stick);
    }
    used ||= stick !== null;
    last.stick = stick;
    pads.set(pad.index, last);
    if (used) document.body.classList.add('gamepad');
  }

  // The stick's direction: the larger axis past STICK_ON; a held one lasts until both fall under STICK_OFF.
  function direction(x, y, held) {
    if (Math.max(Math.abs(x), Math.abs(y)) < (held ? STICK_OFF : STICK_ON)) return null;
    if (held && Math.max(Math.abs(x), Math.abs(y)) < STICK_ON) return held;
    return Math.abs(x) > Math.abs(y) ? (x > 0 ? 'Right' : 'Left') : y > 0 ? 'Down' : 'Up';
  }

  function start() {
    if (polling || connected().length === 0) return;
    polling = true;
    requestAnimationFrame(poll);
  }

  window.addEventListener('gamepadconnected', start);
  start();
})();
