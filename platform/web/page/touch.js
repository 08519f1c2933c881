// Touch: the on-screen buttons (several fingers at once, + and − repeat while
// held) and the picture's gestures, a swipe for an arrow its way and a tap
// for Space. The buttons show on touch screens, and come back at a touch
// after a game controller hid them.
'use strict';

(() => {
  const SWIPE = 24;          // CSS px a finger travels for an arrow
  const TAP = 12;            // at most this far for a tap
  const TAP_MS = 500;        // and no longer than this
  const REPEAT_AFTER = 400;  // ms before a held + or − repeats
  const REPEAT_EVERY = 100;
  const REPEATS = new Set(['+', '-']);

  for (const button of document.querySelectorAll('.pad button')) holdable(button);

  function holdable(button) {
    const name = button.dataset.key;
    let timer = null, pointer = null;
    button.addEventListener('pointerdown', event => {
      event.preventDefault();
      if (pointer !== null) return;
      pointer = event.pointerId;
      button.setPointerCapture?.(event.pointerId);
      button.classList.add('held');
      if (!tarvunePress.confirmed(name, 'quit? tap Esc again')) return;
      tarvunePress.down(name);
      if (REPEATS.has(name)) {
        timer = setTimeout(function again() {
          tarvunePress.down(name, true);
          timer = setTimeout(again, REPEAT_EVERY);
        }, REPEAT_AFTER);
      }
    });
    const release = event => {
      if (event.pointerId !== pointer) return;
      pointer = null;
      clearTimeout(timer);
      button.classList.remove('held');
      tarvunePress.up(name);
    };
    for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) button.addEventListener(type, release);
  }

  const view = document.getElementById('view');
  const fingers = new Map();  // pointerId: where it last started an arrow, and when it came down

  view.addEventListener('pointerdown', event => {
    if (event.pointerType === 'mouse' || event.target.closest('button')) return;
    fingers.set(event.pointerId, { x: event.clientX, y: event.clientY, at: event.timeStamp, swiped: false });
  });
  view.addEventListener('pointermove', event => {
    const finger = fingers.get(event.pointerId);
    if (!finger) return;
    const dx = event.clientX - finger.x, dy = event.clientY - finger.y;
    if (Math.max(Math.abs(dx), Math.abs(dy)) < SWIPE) return;
    tap(Math.abs(dx) > Math.abs(dy) ? (dx > 0 ? 'Right' : 'Left') : dy > 0 ? 'Down' : 'Up');
    Object.assign(finger, { x: event.clientX, y: event.clientY, swiped: true });
  });
  view.addEventListener('pointerup', event => {
    const finger = fingers.get(event.pointerId);
    fingers.delete(event.pointerId);
    if (!finger || finger.swiped) return;
    const moved = Math.hypot(event.clientX - finger.x, event.clientY - finger.y);
    if (moved <= TAP && event.timeStamp - finger.at <= TAP_MS) tap('Space');
  });
  view.addEventListener('pointercancel', event => fingers.delete(event.pointerId));

  function tap(name) {
    tarvunePress.confirmed(name);
    tarvunePress.down(name);
    tarvunePress.up(name);
  }

  for (const area of [view, ...document.querySelectorAll('.pad')]) {
    area.addEventListener('contextmenu', event => event.preventDefault());
  }
  window.addEventListener('pointerdown', event => {
    if (event.pointerType === 'touch') document.body.classList.remove('gamepad');
  }, true);
})();
