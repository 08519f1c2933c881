// The best ten beside the canvas: the table the game keeps in the browser's
// storage (tarvune-scores, each demo under tarvune-demo-NAME), Watch (the
// entry's demo replayed on the page) and Share (a link whose fragment is the
// demo, compact and gzipped, in base64url: the link is the whole proof).
'use strict';

(() => {
  const DEMO = 'tarvune-demo-';
  const LINK = /^#demo=([A-Za-z0-9_-]+)$/;

  const list = document.getElementById('best');
  const proof = document.getElementById('proof');
  const notice = document.getElementById('notice');
  const link = document.getElementById('link');
  const aside = document.getElementById('scores');
  const toggle = document.getElementById('best-ten');
  let noticeTimer = null;

  // The table opens beside the canvas, which then fits what is left.
  toggle.addEventListener('click', () => {
    aside.hidden = !aside.hidden;
    toggle.setAttribute('aria-expanded', String(!aside.hidden));
    window.dispatchEvent(new Event('resize'));
  });

  function stored(key) {
    try {
      return localStorage.getItem(key);
    } catch {
      return null;
    }
  }

  async function through(bytes, stream) {
    return new Uint8Array(await new Response(new Blob([bytes]).stream().pipeThrough(stream)).arrayBuffer());
  }

  function base64url(bytes) {
    let binary = '';
    for (const b of bytes) binary += String.fromCharCode(b);
    return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }

  function unbase64url(text) {
    const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
    return Uint8Array.from(binary, c => c.charCodeAt(0));
  }

  // The link that carries the demo `text`.
  async function linkTo(text) {
    const packed = await through(new TextEncoder().encode(text), new CompressionStream('gzip'));
    return `${location.href.split('#')[0]}#demo=${base64url(packed)}`;
  }

  function button(label, action) {
    const b = document.createElement('button');
    b.textContent = label;
    b.addEventListener('click', action);
    return b;
  }

  function pointsText(points) {
    return `${points} ${points === '1' ? 'point' : 'points'}`;
  }

  // A date no calendar holds (past year 275760, say) reads as "?", as on the desktop.
  function date(seconds) {
    const when = new Date(seconds * 1000);
    return Number.isNaN(when.getTime()) ? '?' : when.toISOString().slice(0, 16).replace('T', ' ');
  }

  // One row of the table, from its line: rank (0 for none), points, ticks,
  // date, demo name, and why it is not verified.
  function entry(line) {
    const [rank, points, ticks, when, name, ...why] = line.split(' ');
    const row = document.createElement('li');
    const text = document.createElement('span');
    text.textContent = rank === '0'
      ? `– ${pointsText(points)}: not verified (${why.join(' ')})`
      : `${rank}. ${pointsText(points)}, ${ticks} ticks, ${date(Number(when))}`;
    row.append(text);
    row.dataset.rank = rank;
    row.dataset.points = points;
    if (rank !== '0') {
      row.append(button('Watch', () => {
        const demo = stored(DEMO + name);
        if (demo) window.tarvuneWatch(demo);
      }), button('Share', () => share(name)));
    }
    return row;
  }

  async function share(name) {
    const text = stored(DEMO + name);
    if (!text) return;
    link.value = await linkTo(text);
    link.hidden = false;
    link.select();
    try {
      await navigator.clipboard.writeText(link.value);
      window.tarvuneScores.notice('link copied');
    } catch {
      window.tarvuneScores.notice('link ready: copy it from the field');
    }
  }

  window.tarvuneScores = {
    // The table as the game judged it, one entry a line: rank (0 for none),
    // points, ticks, date, demo name, and why it is not verified.
    show(lines) {
      list.replaceChildren();
      const entries = lines.split('\n').filter(Boolean);
      if (!entries.length) {
        const row = document.createElement('li');
        row.className = 'empty';
        row.textContent = 'No game yet. A game of a point or more enters the best ten.';
        list.append(row);
      }
      for (const line of entries) list.append(entry(line));
    },

    // A game's place, for a few seconds.
    notice(text) {
      notice.textContent = text;
      notice.hidden = false;
      clearTimeout(noticeTimer);
      noticeTimer = setTimeout(() => { notice.hidden = true; }, 4000);
    },

    // What the replay of a watched demo showed: "verified: 25 points" or why not.
    proved(verdict) {
      proof.textContent = verdict;
      proof.hidden = false;
    },

    // The demo of the link the page was opened with, or null; a link that
    // does not unpack is refused here.
    async linked() {
      const match = location.hash.match(LINK);
      if (!match) return null;
      try {
        return new TextDecoder('utf-8', { fatal: true }).decode(
          await through(unbase64url(match[1]), new DecompressionStream('gzip')));
      } catch {
        this.proved('this replay does not verify: the link is damaged');
        return null;
      }
    },
  };
})();
