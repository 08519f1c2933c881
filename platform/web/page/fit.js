// Where the picture goes and how it is drawn, in device pixels: the largest
// whole scale where that fills the space well, else the space filled at 4:3
// with sharp edges (as if scaled up by a whole factor without smoothing, then
// down to the exact size with smoothing: computed here at the output size),
// so that every game pixel's centre keeps its exact colour. The game draws
// into `source`, 640x480. Around it: the touch pads held sideways (in its
// margins or over its edges) and the large status text where its own would
// be too small to read.
'use strict';

const tarvuneScreen = (() => {
  const WIDTH = 640, HEIGHT = 480;
  // A whole scale is kept while it fills at least this much of the space.
  const WHOLE_ENOUGH = 0.85;
  // The largest whole factor the sharp fill samples as if scaled up by.
  const MOST_PRESCALE = 6;
  // Game rows the sharp fill looks for changes in at a time.
  const BAND = 16;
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
  let sharp = null;  // the sharp fill's picture and sampling (see prepare)
  let frame = null;  // the frame last shown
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

  // Shows the part `box` ([x, y, w, h]) of the frame that changed; `pixels`
  // is the frame as the source holds it, 640x480 RGBA words. Without a box,
  // the whole frame again.
  function show(box, pixels = frame) {
    frame = pixels;
    if (!plan || !output) return;
    const [x, y, w, h] = box || [0, 0, WIDTH, HEIGHT];
    if (w <= 0 || h <= 0) return;
    shown = true;
    if (!plan.sharp) {
      const k = plan.scale;
      output.imageSmoothingEnabled = false;
      output.drawImage(source, x, y, w, h, 1 + x * k, 1 + y * k, w * k, h * k);
    } else if (frame && !box) {
      sharp.last.set(frame);
      smoothed(0, 0, WIDTH, HEIGHT);
    } else if (frame) {
      changes(x, y, w, h);
    }
  }

  // The sharp fill of the pixels in the box that differ from those it last
  // showed, a band of rows at a time: the band's changed columns only.
  function changes(x, y, w, h) {
    const last = sharp.last;
    for (let band = y - (y % BAND); band < y + h; band += BAND) {
      const top = Math.max(y, band), bottom = Math.min(y + h, band + BAND);
      let from = x + w, to = x;
      for (let row = top; row < bottom; row++) {
        const start = row * WIDTH;
        let i = start + x, end = start + x + w;
        while (i < end && frame[i] === last[i]) i++;
        if (i === end) continue;
        while (frame[end - 1] === last[end - 1]) end--;
        from = Math.min(from, i - start);
        to = Math.max(to, end - start);
        last.set(frame.subarray(i, end), i);
      }
      if (from < to) smoothed(from, top, to - from, bottom - top);
    }
  }

  // The sharp fill of what the box changed, and one device pixel round it:
  // each device pixel sampled bilinearly, as from the frame scaled up by the
  // plan's whole factor, one axis then the other, and put in one go.
  function smoothed(x, y, w, h) {
    const { across, down, pixels } = sharp, out = plan.width;
    const left = Math.max(0, Math.floor((x * out) / WIDTH) - 1);
    const right = Math.min(out, Math.ceil(((x + w) * out) / WIDTH) + 1);
    const top = Math.max(0, Math.floor((y * plan.height) / HEIGHT) - 1);
    const bottom = Math.min(plan.height, Math.ceil(((y + h) * plan.height) / HEIGHT) + 1);
    for (let oy = top; oy < bottom; oy++) {
      const near = down.near[oy] * WIDTH, far = down.far[oy] * WIDTH, weight = down.weight[oy];
      for (let ox = left, at = oy * out + left; ox < right; ox++, at++) {
        const a = across.near[ox], b = across.far[ox], wx = across.weight[ox];
        let c = frame[near + a];
        if (wx) c = mix(c, frame[near + b], wx);
        if (weight) {
          let d = frame[far + a];
          if (wx) d = mix(d, frame[far + b], wx);
          c = mix(c, d, weight);
        }
        pixels[at] = c;
      }
    }
    output.putImageData(sharp.image, 1, 1, left, top, right - left, bottom - top);
  }

  // RGBA words `c` and `d` mixed with `weight`/256 of `d`, opaque.
  function mix(c, d, weight) {
    if (c === d) return c;
    const keep = 256 - weight;
    const rb = ((c & 0xff00ff) * keep + (d & 0xff00ff) * weight) >>> 8;
    const g = ((c & 0xff00) * keep + (d & 0xff00) * weight) >>> 8;
    return ((rb & 0xff00ff) | (g & 0xff00) | 0xff000000) >>> 0;
  }

  // For each of `out` device pixels along an axis of `n` game pixels scaled
  // up by k: the game pixels bilinear sampling at its centre reads (`near`,
  // `far`) and how much of `far` it takes, in 256ths.
  function sampling(n, out, k) {
    const near = new Uint16Array(out), far = new Uint16Array(out), weight = new Uint16Array(out);
    const step = (n * k) / out, last = n * k - 1;
    for (let o = 0; o < out; o++) {
      const at = Math.min(last, Math.max(0, (o + 0.5) * step - 0.5));
      const texel = Math.floor(at);
      near[o] = Math.floor(texel / k);
      far[o] = Math.floor(Math.min(last, texel + 1) / k);
      weight[o] = near[o] === far[o] ? 0 : Math.round((at - texel) * 256);
    }
    return { near, far, weight };
  }

  // The sharp fill's picture for `next`: its pixels at the output size, the
  // frame they show, and each axis's sampling.
  function prepare(next) {
    const image = new ImageData(next.width, next.height);
    sharp = {
      image, pixels: new Uint32Array(image.data.buffer), last: new Uint32Array(WIDTH * HEIGHT),
      across: sampling(WIDTH, next.width, next.scale), down: sampling(HEIGHT, next.height, next.scale),
    };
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
    output = canvas.getContext('2d', { alpha: false });
    sharp = null;
    if (next.sharp) prepare(next);
    plan = next;
    if (shown) show();
  }

  new ResizeObserver(fit).observe(view);
  window.addEventListener('resize', fit);
  fit();

  return { source, show, fit, choose, plan: () => plan };
})();
