// The player's settings on the page, kept in the browser's storage, each
// value under a key of its own (a damaged one is its default, the others
// stay): the player's own keys, read and checked by the window's key map
// (keymap.js), switch play, the captions and the assisted pace. The panel
// opens beside the picture and holds the game while it is open.
'use strict';

const tarvuneSettings = (() => {
  const KEYS = 'tarvune-keys', SWITCHES = 'tarvune-switches', CAPTIONS = 'tarvune-captions';
  const BOUNCE = 'tarvune-bounce-captions', PACE = 'tarvune-assisted';
  // The paces a player may choose, as tenths of real time for a tenth of the game's.
  const PACES = { 1: 10, 1.5: 15, 2: 20, 3: 30 };
  // What the page can map a key to, as the window's settings name them.
  const TARGETS = ['up', 'down', 'left', 'right', 'space', 'y', 'n', 'plus', 'minus', 'escape', 'enter', 'pause',
    'mute', 'fullscreen', 'nothing'];
  const MAPPING = /^([a-z0-9_]+) = ([a-z]+)$/;
  const MODIFIER_KEYS = new Set(['Shift', 'Control', 'Alt', 'AltGraph', 'Meta']);

  const panel = document.getElementById('settings');
  const opener = document.getElementById('settings-open');
  const said = document.getElementById('settings-said');
  const list = document.getElementById('mappings');
  const capture = document.getElementById('capture');
  const target = document.getElementById('target');
  const mapButton = document.getElementById('map');
  const boxes = {
    [SWITCHES]: document.getElementById('switch-mode'),
    [CAPTIONS]: document.getElementById('captions'),
    [BOUNCE]: document.getElementById('bounce-captions'),
  };
  const paceChoice = document.getElementById('pace');

  const damaged = [];
  let keymap = null;   // the key map's program, once loaded
  let kept = [];       // the mappings in force, "from = to"
  let chosen = '';     // the key chosen to map, by its settings name
  let capturing = false;
  let swallowUp = '';

  const stored = tarvuneStorage.get;

  function flag(name) {
    const value = stored(name);
    if (value !== null && value !== '0' && value !== '1') damaged.push(name);
    return value === '1';
  }

  function pace() {
    const value = stored(PACE);
    if (value !== null && !(value in PACES)) damaged.push(PACE);
    return value in PACES ? value : '1';
  }

  const values = { [SWITCHES]: flag(SWITCHES), [CAPTIONS]: flag(CAPTIONS), [BOUNCE]: flag(BOUNCE), [PACE]: pace() };

  function say(text) {
    said.textContent = text;
  }

  function keep(name, value) {
    if (!tarvuneStorage.set(name, value)) say('Not kept for the next visit: the browser\'s storage refused it.');
  }

  const call = (name, ...args) => keymap.ccall(name, 'string', args.map(() => 'string'), args);

  // The map made of `lines` ("from = to"), checked as the window checks its
  // [keys]: what was wrong with it, one a line ('' when it is all taken).
  function mapOf(lines) {
    keymap.ccall('tarvune_keys_clear', null, [], []);
    const problems = [];
    for (const line of lines) {
      const match = line.match(MAPPING);
      const why = match ? call('tarvune_keys_add', match[1], match[2]) : `${line}: it must be "key = what it gives"`;
      if (why) problems.push(why);
    }
    problems.push(...call('tarvune_keys_check').split('\n').filter(Boolean));
    return problems;
  }

  // The mappings `lines` in force and kept, unless the map refuses any of
  // them: then its lines are shown and the map stays as it was.
  function remap(lines) {
    const problems = mapOf(lines);
    if (problems.length) {
      mapOf(kept);
      say(problems.join('\n'));
      return false;
    }
    kept = call('tarvune_keys_text').split('\n').filter(Boolean);
    say('');
    keep(KEYS, kept.join('\n'));
    showMappings();
    return true;
  }

  function showMappings() {
    list.replaceChildren();
    if (!kept.length) {
      const row = document.createElement('li');
      row.textContent = 'The default keys.';
      list.append(row);
    }
    for (const line of kept) {
      const row = document.createElement('li');
      const text = document.createElement('span');
      text.textContent = line.replace(' = ', ' gives ');
      const remove = document.createElement('button');
      remove.textContent = 'Remove';
      remove.setAttribute('aria-label', `Remove ${text.textContent}`);
      remove.addEventListener('click', () => remap(kept.filter(other => other !== line)));
      row.append(text, ' ', remove);
      list.append(row);
    }
  }

  // The stored keys, each line read on its own: a damaged or refused line
  // is left out, and said.
  function loadKeys() {
    const text = stored(KEYS);
    const lines = text ? text.split('\n').filter(Boolean) : [];
    const problems = mapOf(lines);
    kept = call('tarvune_keys_text').split('\n').filter(Boolean);
    if (problems.length) say([said.textContent, `Some stored keys are left out: ${problems.join('; ')}`].join('\n').trim());
    showMappings();
  }

  function open() {
    if (!panel.hidden) return;
    const page = window.tarvune;
    if (page && page.state !== 'ended' && page.state !== 'loading') page.hold();
    panel.hidden = false;
    opener.setAttribute('aria-expanded', 'true');
    window.dispatchEvent(new Event('resize'));
    document.getElementById('settings-title').focus();
  }

  function close() {
    stopCapture();
    panel.hidden = true;
    opener.setAttribute('aria-expanded', 'false');
    window.dispatchEvent(new Event('resize'));
    document.getElementById('screen').focus();
  }

  function stopCapture() {
    capturing = false;
    capture.setAttribute('aria-pressed', 'false');
    capture.textContent = chosen ? `Key: ${chosen}` : 'Choose a key';
  }

  opener.addEventListener('click', () => (panel.hidden ? open() : close()));
  document.getElementById('settings-close').addEventListener('click', close);
  capture.addEventListener('click', () => {
    capturing = true;
    capture.setAttribute('aria-pressed', 'true');
    capture.textContent = 'Press a key…';
  });
  // While a key is chosen every key but Tab is taken; else Escape closes the panel.
  panel.addEventListener('keydown', event => {
    if (capturing && event.key !== 'Tab') {
      event.preventDefault();
      if (!keymap || MODIFIER_KEYS.has(event.key)) return;
      const name = call('tarvune_keys_name', event.code);
      chosen = name;
      say(name ? '' : 'That key cannot be mapped.');
      swallowUp = event.code;
      stopCapture();
    } else if (event.key === 'Escape' && event.target.tagName !== 'SELECT') {
      event.preventDefault();
      close();
    }
  });
  // The chosen key's own press goes no further (Space would press the button again).
  panel.addEventListener('keyup', event => {
    if (event.code !== swallowUp) return;
    event.preventDefault();
    swallowUp = '';
  });
  mapButton.addEventListener('click', () => {
    if (!keymap) return;
    if (!chosen) return say('Choose a key first.');
    const line = `${chosen} = ${target.value}`;
    if (remap([...kept.filter(other => !other.startsWith(`${chosen} = `)), line])) {
      chosen = '';
      stopCapture();
    }
  });
  document.getElementById('default-keys').addEventListener('click', () => keymap && remap([]));
  for (const [name, box] of Object.entries(boxes)) {
    box.checked = values[name];
    box.addEventListener('change', () => {
      values[name] = box.checked;
      keep(name, box.checked ? '1' : '0');
    });
  }
  paceChoice.value = values[PACE];
  paceChoice.addEventListener('change', () => {
    values[PACE] = paceChoice.value;
    keep(PACE, paceChoice.value);
  });
  for (const name of TARGETS) target.add(new Option(name, name));
  if (damaged.length) say(`Set back to the default, as the stored value was damaged: ${damaged.join(', ')}`);

  createKeyMap().then(program => {
    keymap = program;
    loadKeys();
  }, () => say('The keys cannot be remapped: the key map did not load.'));

  return {
    // What the key of KeyboardEvent.code `code` gives instead of its own
    // ("up", "pause", "nothing"), or '' when it is not remapped.
    mapped: code => (keymap && kept.length ? call('tarvune_keys_of', code) : ''),
    switches: () => values[SWITCHES],
    captions: () => values[CAPTIONS],
    bounceCaptions: () => values[BOUNCE],
    // The assisted pace: tenths of real time for a tenth of the game's (10: its own).
    assist: () => PACES[values[PACE]],
    paceName: () => values[PACE],
  };
})();
