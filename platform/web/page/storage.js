// The browser's storage, which may be blocked (then nothing is read) or full
// (then nothing more is kept): where it fails the page plays and forgets.
'use strict';

const tarvuneStorage = {
  // The value kept under `name`, or null.
  get(name) {
    try {
      return localStorage.getItem(name);
    } catch {
      return null;
    }
  },
  // Keeps `value` under `name`; false where the browser refused it.
  set(name, value) {
    try {
      localStorage.setItem(name, value);
      return true;
    } catch {
      return false;
    }
  },
};
