// The page's notices: one short line over the picture for a few seconds
// ("link copied", "pace 59 ms", "quit? tap Esc again"), in a live region
// that screen readers announce politely. Every part of the page says its
// notices through this one.
'use strict';

const tarvuneNotice = (() => {
  const line = document.getElementById('notice');
  let timer = null;

  return {
    // Shows `text` for `ms` milliseconds, in place of any notice before it.
    say(text, ms = 4000) {
      line.textContent = text;
      line.hidden = false;
      clearTimeout(timer);
      timer = setTimeout(() => { line.hidden = true; }, ms);
    },
    // Takes `text` away at once, if it is still shown.
    drop(text) {
      if (line.hidden || line.textContent !== text) return;
      clearTimeout(timer);
      line.hidden = true;
    },
  };
})();
