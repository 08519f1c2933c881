// Touch: the on-screen buttons (several fingers at once, + and − repeat while
// held) and the picture's gestures, a swipe for an arrow its way and a tap
// for Space; in switch play the picture is the switch. The buttons show on
// touch screens, and come back at a touch after a game controller hid them.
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

  // In switch play the picture is the first switch, for a finger or a mouse:
  // down while it is touched, up when it is let go (a long touch is a long press).
  const switchedBy = new Set();  // pointerIds holding the switch

  view.addEventListener('pointerdown', event => {
    if (event.target.closest('button')) return;
    if (tarvuneSettings.switches()) {
      // A touch that ends a pause only ends it.
      if (window.tarvune?.unfocused || event.button > 0) return;
      event.preventDefault();
      view.setPointerCapture?.(event.pointerId);
      if (switchedBy.size === 0) tarvunePress.down('Space');
      switchedBy.add(event.pointerId);
      return;
    }
    if (event.pointerType === 'mouse') return;
    fingers.set(event.pointerId, { x: event.clientX, y: event.clientY, at: event.timeStamp, swiped: false });
  });
  const letGo = event => {
    if (!switchedBy.delete(event.pointerId)) return false;
    if (switchedBy.size === 0) tarvunePress.up('Space');
    return true;
  };
  view.addEventListener('pointermove', event => {
    const finger = fingers.get(event.pointerId);
    if (!finger) return;
    const dx = event.clientX - finger.x, dy = event.clientY - finger.y;
    if (Math.max(Math.abs(dx), Math.abs(dy)) < SWIPE) return;
    tap(Math.abs(dx) > Math.abs(dy) ? (dx > 0 ? 'Right' : 'Left') : dy > 0 ? 'Down' : 'Up');
    Object.assign(finger, { x: event.clientX, y: event.clientY, swiped: true });
  });
  view.addEventListener('pointerup', event => {
    if (letGo(event)) return;
    const finger = fingers.get(event.pointerId);
    fingers.delete(event.pointerId);
    if (!finger || finger.swiped) return;
    const moved = Math.hypot(event.clientX - finger.x, event.clientY - finger.y);
    if (moved <= TAP && event.timeStamp - finger.at <= TAP_MS) tap('Space');
  });
  view.addEventListener('pointercancel', event => {
    letGo(event);
    fingers.delete(event.pointerId);
  });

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
