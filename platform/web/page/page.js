// The page around the game: the canvas, the keys, the speaker, full screen
// and the ends of a run. The WebAssembly side reaches it as `Module.page`.
'use strict';

(() => {
  const WIDTH = 640, HEIGHT = 480;
  // Keys the browser keeps for itself, with whatever is held: reload, full
  // screen, developer tools.
  const BROWSER_KEYS = new Set(['F5', 'F11', 'F12']);
  // Ctrl chords the desktop keeps from the game too: stretch (here the
  // browser's find) and mute (here as on the desktop).
  const FIND = 'KeyF', MUTE = 'KeyM';
  // Keys that only change what other keys do: alone they give the game nothing.
  const MODIFIERS = new Set(['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'CapsLock', 'NumLock', 'ScrollLock']);
  // Keys taken while the game is busy wait here; a held key cannot pile up.
  const MAX_QUEUED_KEYS = 64;
  // The speaker's level: a square wave at a quarter of full scale, as on the desktop.
  const SPEAKER_LEVEL = 0.25;
  // The bounce's caption, which the player may leave out; every caption
  // stays up through its tone and the rest after it, as in the window.
  const BOUNCE = '[bounce]', CAPTION_MS = 2000;
  // What a remapped key gives: the name of the key pressed in its place.
  const PRESSED_FOR = {
    up: 'Up', down: 'Down', left: 'Left', right: 'Right', space: 'Space', y: 'Y', n: 'N', plus: '+', minus: '-',
    escape: 'Esc', enter: 'Enter',
  };

  const canvas = document.getElementById('screen');
  const stage = document.getElementById('stage');
  const message = document.getElementById('message');
  const consoleText = document.getElementById('console');
  const statusText = document.getElementById('status');
  const again = document.getElementById('again');
  const muteButton = document.getElementById('mute');
  const view = document.getElementById('view');
  const pausedNote = document.getElementById('paused');
  const standingText = document.getElementById('standing');
  const captionText = document.getElementById('caption');
  const TITLE = document.title;

  class Page {
    constructor() {
      this.context = tarvuneScreen.source.getContext('2d', { alpha: false });
      this.image = this.context ? this.context.createImageData(WIDTH, HEIGHT) : null;
      this.rgba = this.image ? new Uint32Array(this.image.data.buffer) : null;
      this.palette = new Uint32Array(16);
      this.keys = [];
      this.wakers = [];
      // The game stands still while the tab is hidden, and after the window
      // lost the focus until a key (or a tap) says to go on.
      this.hidden = document.hidden;
      this.unfocused = false;
      this.pausedSince = this.hidden ? performance.now() : null;
      this.pausedTotal = 0;
      this.audio = null;
      this.gain = null;
      this.oscillator = null;
      this.muted = tarvuneStorage.get('tarvune-muted') === '1';
      this.pending = null;      // the frame to show at the next animation frame
      this.box = null;          // what changed in it since the last one shown: [x, y, w, h]
      this.paced = [];          // frame_paced callers waiting for that frame
      this.rafScheduled = false;
      this.state = 'loading';   // loading, running, waiting (for a key), ended
    }

    // The game's side (see web_backend.cpp).

    open(palette) {
      if (!this.context) return 0;
      palette.forEach((rgb, i) => {
        this.palette[i] = 0xff000000 | ((rgb & 0xff) << 16) | (rgb & 0xff00) | ((rgb >> 16) & 0xff);
      });
      return 1;
    }

    close() { this.tone(0); }

    frame(pixels, box) {
      this.pending = pixels;
      this.box = this.box ? union(this.box, box) : box;
      this.schedule();
    }

    framePaced(pixels, box) {
      this.frame(pixels, box);
      return new Promise(resolve => this.paced.push(resolve));
    }

    nextKey() {
      return this.keys.length ? this.keys.shift() : null;
    }

    now() {
      return this.clock();
    }

    async sleepUntil(deadline) {
      let slept = false;
      for (;;) {
        if (this.pausedSince !== null) {
          await this.until(() => this.pausedSince === null);
        } else {
          // A timer rounded up to whole milliseconds, and message turns for
          // the last fraction: a timer set from a timer's end is held back
          // to 4 ms by the browser.
          const left = deadline - this.now();
          if (left <= 0) break;
          if (left >= 1) await this.sleep(Math.ceil(left));
          else await this.yieldOnce();
        }
        slept = true;
      }
      // A delay that is already over still lets the browser run: a game at
      // full speed keeps its page alive.
      if (!slept) await this.yieldOnce();
    }

    async waitInput() {
      this.state = 'waiting';
      await this.until(() => this.keys.length > 0);
      this.state = 'running';
    }

    seconds() {
      return Math.floor(Date.now() / 1000);
    }

    tone(hz) {
      if (hz === 0) {
        if (this.oscillator) this.oscillator.stop();
        this.oscillator = null;
      } else if (this.audio && !this.oscillator) {
        this.oscillator = new OscillatorNode(this.audio, { type: 'square', frequency: hz });
        this.oscillator.connect(this.gain);
        this.oscillator.start();
      } else if (this.oscillator) {
        this.oscillator.frequency.setValueAtTime(hz, this.audio.currentTime);
      }
    }

    text(utf8) {
      consoleText.textContent += utf8;
      message.hidden = false;
      statusText.textContent = '';
    }

    // The tick delay changed: said for a moment, and kept in the tab's title.
    pace(ms) {
      tarvuneNotice.say(`pace ${ms} ms`, 2000);
      document.title = `${this.title} - pace ${ms} ms`;
    }

    // The game's status line, lives and prompt, for the large text that
    // stands in for them where the picture's own are too small to read.
    standing({ playing, points, power, lives, prompt }) {
      standingText.querySelector('.points').textContent = `Points ${points}`;
      standingText.querySelector('.power').textContent = `Power ${power}`;
      standingText.querySelector('.lives').textContent = `Lives to come ${lives}`;
      standingText.querySelector('.prompt').textContent = prompt;
      standingText.classList.toggle('playing', playing);
      // Once play starts the help folds to one line, for the rest of the
      // visit: more room for the picture.
      if (playing) document.body.classList.add('playing');
      tarvuneScreen.fit();
    }

    // The player's settings for the game (settings.js): the pace of a run,
    // switch play, and the speaker's tones as words in the notice line.
    assist() { return tarvuneSettings.assist(); }

    switches() { return tarvuneSettings.switches(); }

    heard(caption) {
      if (!tarvuneSettings.captions() || (caption === BOUNCE && !tarvuneSettings.bounceCaptions())) return;
      tarvuneNotice.say(caption, CAPTION_MS);
    }

    // A replay's lasting line: what it replays, at what speed.
    caption(text) {
      captionText.textContent = text;
      captionText.hidden = false;
    }

    ended(status) {
      this.tone(0);
      this.state = 'ended';
      statusText.textContent = status === 0 ? 'The game has ended.' : `The game has ended (status ${status}).`;
      message.hidden = false;
      again.hidden = false;
      again.focus();
    }

    // The page's side.

    // Milliseconds on a clock that stands still while the game is paused.
    clock() {
      return (this.pausedSince === null ? performance.now() : this.pausedSince) - this.pausedTotal;
    }

    schedule() {
      if (this.rafScheduled) return;
      this.rafScheduled = true;
      requestAnimationFrame(() => {
        this.rafScheduled = false;
        this.present();
      });
    }

    present() {
      if (this.pending) {
        const pixels = this.pending, rgba = this.rgba, palette = this.palette;
        const [x, y, w, h] = this.box;
        for (let row = y; row < y + h; row++) {
          for (let i = row * WIDTH + x, end = i + w; i < end; i++) rgba[i] = palette[pixels[i] & 15];
        }
        if (w > 0 && h > 0) this.context.putImageData(this.image, 0, 0, x, y, w, h);
        tarvuneScreen.show(this.box, this.rgba);
        this.pending = null;
        this.box = null;
      }
      const paced = this.paced;
      this.paced = [];
      paced.forEach(resolve => resolve());
    }

    // Resolves once `ready()` holds, looking again whenever the page wakes a waiter.
    async until(ready) {
      while (!ready()) await new Promise(resolve => this.wakers.push(resolve));
    }

    wake() {
      const wakers = this.wakers;
      this.wakers = [];
      wakers.forEach(resolve => resolve());
    }

    sleep(ms) {
      return new Promise(resolve => {
        const done = () => {
          clearTimeout(timer);
          this.onPause = null;
          resolve();
        };
        const timer = setTimeout(done, ms);
        this.onPause = () => { if (this.pausedSince !== null) done(); };
      });
    }

    // One turn of the event loop, without the clamping that nested timers get.
    yieldOnce() {
      return new Promise(resolve => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => resolve();
        channel.port2.postMessage(null);
      });
    }

    // A key press as the desktop takes it: a character it types as text,
    // anything else (arrows, function keys, chords with Ctrl or Alt) as the
    // key and what is held, for the PC keyboard's table.
    takeKey(event) {
      if (this.state === 'ended' || event.isComposing || event.metaKey) return;
      if (BROWSER_KEYS.has(event.code) || MODIFIERS.has(event.key)) return;
      const altGraph = event.getModifierState?.('AltGraph') ?? false;
      const ctrl = event.ctrlKey && !altGraph, alt = event.altKey && !altGraph;
      if (alt && !ctrl && (event.code === 'Enter' || event.code === 'NumpadEnter')) {
        event.preventDefault();
        if (!event.repeat) toggleFullscreen();
        return;
      }
      if (ctrl && !alt && event.code === FIND) return;
      if (ctrl && !alt && event.code === MUTE) {
        event.preventDefault();
        if (!event.repeat) this.setMuted(!this.muted);
        return;
      }
      event.preventDefault();
      this.startAudio();
      if (this.keys.length >= MAX_QUEUED_KEYS) return;
      const characters = [...event.key];
      const codePoint = characters.length === 1 ? event.key.codePointAt(0) : 0;
      const typed = codePoint >= 0x20 && codePoint !== 0x7F && !ctrl && !alt;
      this.keys.push(typed ? { codePoint } : {
        code: event.code, shift: event.shiftKey, ctrl, alt, numLock: event.getModifierState?.('NumLock') ?? false,
      });
      this.wake();
    }

    // A key let go, for a switch that times its presses: only switch play
    // asks for them.
    letGo(event) {
      if (!this.switches() || this.state === 'ended' || this.keys.length >= MAX_QUEUED_KEYS) return;
      if (BROWSER_KEYS.has(event.code) || MODIFIERS.has(event.key)) return;
      this.keys.push({ code: event.code, up: true });
      this.wake();
    }

    // Browsers start audio suspended until the player does something.
    startAudio() {
      if (!this.audio) {
        try {
          this.audio = new AudioContext();
        } catch (e) {
          return;  // no audio: silence
        }
        this.gain = new GainNode(this.audio, { gain: this.muted ? 0 : SPEAKER_LEVEL });
        this.gain.connect(this.audio.destination);
      }
      if (this.audio.state === 'suspended' && this.pausedSince === null) this.audio.resume();
    }

    setMuted(muted) {
      this.muted = muted;
      tarvuneStorage.set('tarvune-muted', muted ? '1' : '0');
      if (this.gain) this.gain.gain.value = muted ? 0 : SPEAKER_LEVEL;
      showMuted(muted);
    }

    visibilityChanged() {
      this.hidden = document.hidden;
      this.pauseChanged();
    }

    // Pause, as the desktop's: the game stands still until a key (which the
    // game never sees), and meanwhile Tab moves out of it to the page.
    hold() {
      this.blurred();
    }

    // The window lost the focus: paused until a key says to go on.
    blurred() {
      if (this.state === 'ended') return;
      this.unfocused = true;
      this.pauseChanged();
    }

    // A key or a tap after the focus came back ends that pause; true when
    // this one did (the game never sees it).
    goOn() {
      if (!this.unfocused) return false;
      this.unfocused = false;
      this.pauseChanged();
      return true;
    }

    pauseChanged() {
      const paused = this.hidden || this.unfocused;
      if (paused && this.pausedSince === null) {
        this.pausedSince = performance.now();
        if (this.audio) this.audio.suspend();
      } else if (!paused && this.pausedSince !== null) {
        this.pausedTotal += performance.now() - this.pausedSince;
        this.pausedSince = null;
        if (this.audio) this.audio.resume();
      }
      pausedNote.hidden = !this.unfocused;
      view.classList.toggle('paused', this.unfocused);
      if (this.onPause) this.onPause();
      this.wake();
    }
  }

  // What the player's own keys make of a key pressed on the picture (or
  // the page around it), without Ctrl or Alt: '' where it is not remapped.
  // The keys it presses in their place are not remapped again.
  function remapped(event) {
    if (!event.isTrusted || event.ctrlKey || event.altKey || event.metaKey) return '';
    if (event.target !== canvas && event.target.closest?.('button, a, input, select, aside')) return '';
    return tarvuneSettings.mapped(event.code);
  }

  // A remapped key as the window takes it: a command of the page's, or the
  // key it stands for; while paused a command still works, a key goes on.
  function give(page, mapped, event) {
    if (mapped === 'pause' || mapped === 'mute' || mapped === 'fullscreen') {
      if (event.repeat) return;
      if (mapped === 'pause') page.unfocused ? page.goOn() : page.state !== 'ended' && page.hold();
      else if (mapped === 'mute') page.setMuted(!page.muted);
      else toggleFullscreen();
    } else if (!page.goOn() && mapped in PRESSED_FOR) {
      tarvunePress.down(PRESSED_FOR[mapped], event.repeat);
    }
  }

  // The box around two boxes; an empty one adds nothing.
  function union(a, b) {
    if (a[2] <= 0 || a[3] <= 0) return b;
    if (b[2] <= 0 || b[3] <= 0) return a;
    const x = Math.min(a[0], b[0]), y = Math.min(a[1], b[1]);
    return [x, y, Math.max(a[0] + a[2], b[0] + b[2]) - x, Math.max(a[1] + a[3], b[1] + b[3]) - y];
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (stage.requestFullscreen) stage.requestFullscreen().catch(() => {});
  }

  // A pressed toggle: its name stays "Mute", pressed while muted.
  function showMuted(muted) {
    muteButton.setAttribute('aria-pressed', String(muted));
  }

  // Browsers load no WebAssembly from a file: the page says how to serve it.
  function notServed() {
    statusText.textContent = 'This page must come from a web server, not from a file. ' +
      'In the game\'s source folder run ./tarvune.sh web, then open http://127.0.0.1:8000/';
  }

  // One run of the game: a fresh WebAssembly instance on a fresh page object;
  // with `watch` (a demo's text), that demo proved and replayed instead.
  function start(watch) {
    // The last run's speaker goes with it: browsers allow only a few audio contexts.
    if (window.tarvune && window.tarvune.audio) window.tarvune.audio.close();
    const page = new Page();
    if (typeof watch === 'string') page.watch = watch;
    window.tarvune = page;
    consoleText.textContent = '';
    captionText.hidden = true;
    // A run at an assisted pace says so in the tab's title.
    page.title = tarvuneSettings.assist() === 10 || typeof watch === 'string' ? TITLE
      : `${TITLE} - assisted x${tarvuneSettings.paceName()}`;
    document.title = page.title;
    statusText.textContent = 'Loading…';
    message.hidden = false;
    again.hidden = true;
    createTarvune({
      page,
      print: line => console.log(line),
      printErr: line => console.error(line),
      onRuntimeInitialized: () => {
        page.state = 'running';
        message.hidden = true;
        canvas.focus();
      },
      onAbort: what => {
        page.state = 'ended';
        statusText.textContent = `The game stopped: ${what}`;
        message.hidden = false;
        again.hidden = false;
      },
    });
  }

  // The page's own controls keep their keys (Tab, Enter, Space on a button).
  // Pause holds the game; held, Tab leaves the picture for the page's
  // controls, and any other key on the picture goes on.
  window.addEventListener('keydown', event => {
    const page = window.tarvune;
    if (event.target !== canvas && event.target.closest?.('button, a, input, select, aside')) return;
    if (event.key === 'Tab' && page.unfocused) return;
    const mapped = remapped(event);
    if (mapped) {
      event.preventDefault();
      give(page, mapped, event);
    } else if (page.goOn()) {
      event.preventDefault();
    } else if (event.code === 'Pause' && page.state !== 'ended') {
      event.preventDefault();
      if (!event.repeat) page.hold();
    } else {
      page.takeKey(event);
    }
  });
  window.addEventListener('keyup', event => {
    const mapped = remapped(event);
    if (mapped in PRESSED_FOR) tarvunePress.up(PRESSED_FOR[mapped]);
    else if (mapped) return;
    else if (event.target === canvas || !event.target.closest?.('button, a, input, select, aside')) window.tarvune.letGo(event);
  });
  document.addEventListener('visibilitychange', () => window.tarvune.visibilityChanged());
  window.addEventListener('blur', () => window.tarvune.blurred());
  view.addEventListener('pointerdown', () => window.tarvune.goOn());
  // Clicking a button must not leave it holding the keys; a button pressed
  // from the keyboard keeps the focus, to go on from there. The settings
  // panel keeps it while it is open.
  document.addEventListener('click', event => {
    if (event.target.closest('#settings, #settings-open')) return;
    if (event.target.closest('button') && event.detail > 0) canvas.focus();
  });
  // The folded help unfolds at a tap, and folds again at the next.
  for (const help of document.querySelectorAll('#bar .help')) {
    help.addEventListener('click', () => document.getElementById('bar').classList.toggle('unfolded'));
  }
  muteButton.addEventListener('click', () => window.tarvune.setMuted(!window.tarvune.muted));
  // A frame that is not allowed full screen (no allow="fullscreen") shows no button for it.
  const fullscreenButton = document.getElementById('fullscreen');
  fullscreenButton.hidden = document.fullscreenEnabled === false;
  fullscreenButton.addEventListener('click', toggleFullscreen);
  again.addEventListener('click', () => start());
  // The best ten's Watch, beside the canvas (scores.js).
  window.tarvuneWatch = start;
  canvas.addEventListener('pointerdown', () => canvas.focus());

  showMuted(tarvuneStorage.get('tarvune-muted') === '1');
  // A shared link's demo, if the page was opened with one, is watched first.
  if (location.protocol === 'file:') notServed();
  else (window.tarvuneScores ? window.tarvuneScores.linked() : Promise.resolve(null)).then(start);
})();
