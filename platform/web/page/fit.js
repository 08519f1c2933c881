// Where the picture goes and how it is drawn, in device pixels: the largest
// whole scale where that fills the space well, else the space filled at 4:3
// with sharp edges (scaled up by a whole factor without smoothing, then down
// to the exact size with smoothing), so that every game pixel's centre keeps
// its exact colour. The game draws into `source`, 640x480. Around it: the
// touch pads held sideways (in its margins or over its edges) and the large
// status text where its own would be too small to read.
'use strict';

const tarvuneScreen = (() => {
  const WIDTH = 640, HEIGHT = 480;
  // A whole scale is kept while it fills at least this much of the space.
  const WHOLE_ENOUGH = 0.85;
  // The largest whole factor the sharp fill scales up by (memory: 16x the game's pixels at 4).
  const MOST_PRESCALE = 6;
  // Game rows a strip of the sharp fill holds, and shares with each neighbour.
  const STRIP = 32, OVERLAP = 2;
  // Device pixels a canvas may grow by to end on a whole CSS px.
  const SPARE = 16;
  // Under this many CSS px to a game pixel the game's 8x8 text is too small
  // to read, and the page shows its status in large text.
  const READABLE = 1;
  // The status line and lives row: the game's rows above the playfield.
  const STATUS_ROWS = 36;

  const canvas = document.getElementById('screen');
  const view = document.getElementById('view');
  const standing = document.getElementById('standing');
  const pads = [...document.querySelectorAll('.pad')];
  const source = document.createElement('canvas');
  source.width = WIDTH;
  source.height = HEIGHT;
  let strips = [];  // the sharp fill's picture at a whole scale (see cut)
  let plan = null;
  let output = null;
  let shown = false;  // whether the game has drawn anything yet
  let placed = '';    // where the canvas is, and how big

  // The picture for a space of `width` x `height` device pixels: its size,
  // and for the sharp fill the whole factor it is first scaled up by.
  function choose(width, height) {
    const fill = Math.min(width / WIDTH, height / HEIGHT);
    const whole = Math.floor(fill);
    if (whole >= 1 && whole / fill >= WHOLE_ENOUGH) {
      return { width: WIDTH * whole, height: HEIGHT * whole, scale: whole, sharp: false };
    }
    const w = Math.max(4, Math.floor((fill * WIDTH) / 4) * 4), h = (w / 4) * 3;
    return { width: w, height: h, scale: prescale(w, h), sharp: true };
  }

  // The smallest whole factor after which smoothing down to `w` x `h` leaves
  // the device pixel under each game pixel's centre that pixel's colour.
  function prescale(w, h) {
    const least = Math.max(1, Math.ceil(w / WIDTH));
    if (w < WIDTH) return 1;
    for (let k = least; k < MOST_PRESCALE; k++) if (centresKept(WIDTH, w, k) && centresKept(HEIGHT, h, k)) return k;
    return MOST_PRESCALE;
  }

  // Along one axis of `n` game pixels shown on `out` device pixels after a
  // prescale by k: bilinear sampling at each centre's device pixel reads only
  // texels of that game pixel.
  function centresKept(n, out, k) {
    const step = (n * k) / out;
    for (let i = 0; i < n; i++) {
      const at = (Math.floor(((i + 0.5) * out) / n) + 0.5) * step - 0.5;
      const texel = Math.floor(at);
      if (Math.floor(texel / k) !== i) return false;
      if (at > texel && Math.floor((texel + 1) / k) !== i) return false;
    }
    return true;
  }

  // Shows the part `box` ([x, y, w, h]) of the source that changed.
  function show(box = [0, 0, WIDTH, HEIGHT]) {
    if (!plan || !output) return;
    const [x, y, w, h] = box;
    if (w <= 0 || h <= 0) return;
    shown = true;
    if (!plan.sharp) {
      const k = plan.scale;
      output.imageSmoothingEnabled = false;
      output.drawImage(source, x, y, w, h, 1 + x * k, 1 + y * k, w * k, h * k);
      return;
    }
    const k = plan.scale;
    for (const strip of strips) {
      const top = Math.max(y, strip.top), bottom = Math.min(y + h, strip.bottom);
      if (top >= bottom) continue;
      const big = strip.canvas.getContext('2d', { alpha: false });
      big.imageSmoothingEnabled = false;
      big.drawImage(source, x, top, w, bottom - top, x * k, (top - strip.top) * k, w * k, (bottom - top) * k);
    }
    smoothed(x, y, w, h);
  }

  // The sharp fill's smoothing down, of what the box changed: the device
  // pixels over it and one round it, each from the strip that holds its
  // rows, drawn with the transform of the whole picture.
  function smoothed(x, y, w, h) {
    const k = plan.scale, across = plan.width / WIDTH, down = plan.height / HEIGHT;
    const x0 = Math.max(0, x - OVERLAP), x1 = Math.min(WIDTH, x + w + OVERLAP);
    const left = Math.floor(x * across), right = left + Math.ceil(w * across) + 3;
    const top = Math.floor(y * down), bottom = top + Math.ceil(h * down) + 3;
    output.imageSmoothingEnabled = true;
    output.imageSmoothingQuality = 'low';  // bilinear: no mipmaps mixing neighbours
    for (const strip of strips) {
      const from = Math.max(top, 1 + Math.round(strip.core[0] * down));
      const to = Math.min(bottom, 1 + Math.round(strip.core[1] * down));
      if (from >= to) continue;
      output.save();
      output.beginPath();
      output.rect(left, from, right - left, to - from);
      output.clip();
      const rows = strip.bottom - strip.top;
      output.drawImage(strip.canvas, x0 * k, 0, (x1 - x0) * k, rows * k,
        1 + x0 * across, 1 + strip.top * down, (x1 - x0) * across, rows * down);
      output.restore();
    }
  }

  // The sharp fill's picture at a whole scale, in strips of rows that each
  // hold a few rows of their neighbours: the browser copies a whole canvas
  // each time one that changed is drawn from.
  function cut(k) {
    strips = [];
    for (let row = 0; row < HEIGHT; row += STRIP) {
      const top = Math.max(0, row - OVERLAP), bottom = Math.min(HEIGHT, row + STRIP + OVERLAP);
      const canvas = document.createElement('canvas');
      canvas.width = WIDTH * k;
      canvas.height = (bottom - top) * k;
      strips.push({ top, bottom, core: [row, Math.min(HEIGHT, row + STRIP)], canvas });
    }
  }

  // Places and sizes the canvas in the space it has, on whole device pixels.
  // The canvas has a black device pixel round the picture, so that where the
  // browser's layout rounds its edges, only that margin is touched.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const room = view.getBoundingClientRect();
    const left = Math.ceil(room.left * ratio), top = Math.ceil(room.top * ratio);
    const across = Math.floor(room.right * ratio) - left, down = Math.floor(room.bottom * ratio) - top;
    // Room for the margin, and for rounding the canvas's size up to whole CSS px.
    if (across <= 2 + SPARE || down <= 2 + SPARE) return;
    const next = choose(across - 2 - SPARE, down - 2 - SPARE);
    next.canvasWidth = padded(next.width + 2, ratio);
    next.canvasHeight = padded(next.height + 2, ratio);
    const x = exact(left + Math.floor((across - next.canvasWidth) / 2), ratio, left);
    const y = exact(top + Math.floor((down - next.canvasHeight) / 2), ratio, top);
    const place = [x, y, next.canvasWidth, next.canvasHeight, ratio].join();
    const picture = {
      left: css(x, ratio) - room.left, top: css(y, ratio) - room.top,
      width: css(next.canvasWidth, ratio), height: css(next.canvasHeight, ratio),
    };
    around(picture, room, next.height / ratio / HEIGHT);
    if (place === placed) return;
    placed = place;
    canvas.style.left = `${picture.left}px`;
    canvas.style.top = `${picture.top}px`;
    canvas.style.width = `${picture.width}px`;
    canvas.style.height = `${picture.height}px`;
    resize(next);
  }

  // What stands around the picture (CSS px in the view `room`, at `scale`
  // CSS px a game pixel): pads held beside it go in its margins where they
  // fit and over its edges where not, below its status line; the large
  // status text goes in the widest room the picture leaves.
  function around(picture, room, scale) {
    const sideways = pads.filter(pad => pad.getClientRects().length && getComputedStyle(pad).position === 'absolute');
    const margin = picture.left;
    const widest = Math.max(0, ...sideways.map(pad => pad.offsetWidth));
    document.body.classList.toggle('pads-beside', sideways.length > 0 && widest <= margin);
    document.body.classList.toggle('pads-over', sideways.length > 0 && widest > margin);
    const statusBottom = picture.top + (STATUS_ROWS * picture.height) / HEIGHT;
    for (const pad of sideways) {
      pad.style.marginTop = '';
      if (widest > margin && pad.getBoundingClientRect().top - room.top < statusBottom) {
        pad.style.marginTop = `${statusBottom - (pad.getBoundingClientRect().top - room.top)}px`;
      }
    }
    const small = scale < READABLE;
    standing.classList.toggle('shown', small);
    if (!small) return;
    const below = room.height - picture.top - picture.height;
    const spaces = [
      { left: 0, top: 0, width: margin, height: picture.height / 2 },
      { left: 0, top: 0, width: room.width, height: picture.top },
      { left: 0, top: picture.top + picture.height, width: room.width, height: below },
    ];
    const space = spaces.reduce((best, s) => (s.width * Math.min(s.height, 120) > best.width * Math.min(best.height, 120)
      ? s : best));
    Object.assign(standing.style, {
      left: `${space.left}px`, top: `${space.top}px`, width: `${space.width}px`, height: `${space.height}px`,
    });
  }

  // A place or a size on whole device pixels must be whole in CSS px too, or
  // at least in layout's 1/64 CSS px, for the browser to keep it: the nearest
  // such place at or before `at` (not before `least`), the nearest size from
  // `size` up.
  function exact(at, ratio, least) {
    for (const unit of [1, 64]) for (let x = at; x >= least && x > at - SPARE; x--) if (whole(x, ratio, unit)) return x;
    return at;
  }

  function padded(size, ratio) {
    for (const unit of [1, 64]) for (let n = size; n < size + SPARE; n++) if (whole(n, ratio, unit)) return n;
    return size;
  }

  function whole(devicePixels, ratio, unit) {
    return Number.isInteger(Math.round(((devicePixels * unit) / ratio) * 1e6) / 1e6);
  }

  function css(devicePixels, ratio) {
    return Math.round((devicePixels * 64) / ratio) / 64;
  }

  // The canvas's pixels, drawn as `next` says.
  function resize(next) {
    const width = next.canvasWidth, height = next.canvasHeight;
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    if (!next.sharp) strips = [];
    else if (!plan || !plan.sharp || plan.scale !== next.scale) cut(next.scale);
    output = canvas.getContext('2d', { alpha: false });
    plan = next;
    if (shown) show();
  }

  new ResizeObserver(fit).observe(view);
  window.addEventListener('resize', fit);
  fit();

  return { source, show, fit, choose, plan: () => plan };
})();
