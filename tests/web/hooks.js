// What the page's tests read, laid over the players' page before it loads
// (browser.mjs injects it). The page object that page.js makes for each run
// gains counters, the tones it played and the screen as colour indices.
// `window.tarvuneTest` holds what the test asks for: { seconds, demo }.
'use strict';

(() => {
  const wish = window.tarvuneTest || {};
  let current = null;
  let instrumented = false;

  // page.js publishes each run's page object as window.tarvune.
  Object.defineProperty(window, 'tarvune', {
    configurable: true,
    get: () => current,
    set: page => {
      if (!instrumented) instrument(Object.getPrototypeOf(page));
      instrumented = true;
      Object.assign(page, {
        presented: 0,
        firstFrameAt: null,  // ms since navigation
        calls: 0,            // calls from the game: none while it sleeps
        inputWaits: 0,
        lastDelay: null,
        lateness: [],        // how late the last delays woke, in ms
        tones: [],
        status: null,
        verdict: null,       // where a replay left its demo: '' when it followed it to the end
      });
      if (typeof wish.demo === 'string') page.demo = wish.demo;
      current = page;
    },
  });

  // proto[name] replaced by `wrap(original, args)`, called on the page object.
  function around(proto, name, wrap) {
    const original = proto[name];
    proto[name] = function (...args) { return wrap.call(this, original, args); };
  }

  function keep(list, item, most) {
    list.push(item);
    if (list.length > most) list.shift();
  }

  function instrument(proto) {
    for (const name of ['frame', 'nextKey', 'now']) {
      around(proto, name, function (original, args) {
        this.calls++;
        return original.apply(this, args);
      });
    }
    around(proto, 'waitInput', function (original, args) {
      this.calls++;
      this.inputWaits++;
      return original.apply(this, args);
    });
    around(proto, 'sleepUntil', function (original, [deadline]) {
      const sleeps = this.pausedSince !== null || deadline > this.clock();
      return original.call(this, deadline).then(() => {
        if (sleeps) keep(this.lateness, this.clock() - deadline, 1000);
      });
    });
    around(proto, 'present', function (original, args) {
      const shown = this.pending !== null;
      const result = original.apply(this, args);
      if (shown) {
        this.presented++;
        if (this.firstFrameAt === null) this.firstFrameAt = performance.now();
      }
      return result;
    });
    around(proto, 'tone', function (original, args) {
      const result = original.apply(this, args);
      keep(this.tones, { hz: args[0], speaker: this.speaker() }, 256);
      return result;
    });
    around(proto, 'ended', function (original, args) {
      this.status = args[0];
      return original.apply(this, args);
    });
    if (typeof wish.seconds === 'number') proto.seconds = () => wish.seconds;
    proto.delayAsked = function (ms) { this.lastDelay = ms; };
    proto.replayed = function (verdict) { this.verdict = verdict; };
    proto.speaker = function () {
      if (!this.oscillator) return null;
      return { type: this.oscillator.type, frequency: this.oscillator.frequency.value, audio: this.audio.state };
    };
    // The screen as colour indices, read back from the canvas itself (255: no palette colour).
    proto.screen = function () {
      const data = new Uint32Array(this.context.getImageData(0, 0, 640, 480).data.buffer);
      const index = new Map();
      this.palette.forEach((rgba, i) => index.set(rgba, i));
      return Array.from(data, rgba => (index.has(rgba) ? index.get(rgba) : 255));
    };
  }
})();
