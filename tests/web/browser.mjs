// Debian's Chromium, headless, driven by playwright-core.
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';

export const WIDTH = 640, HEIGHT = 480;

// The browser on PATH (or in $CHROMIUM): users' browsers live in many places.
export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium on PATH (set CHROMIUM to its path)');
}

export function chromiumArgs() {
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  // Chromium refuses to start as root without this, which turns its sandbox off.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return args;
}

export function launch() {
  return chromium.launch({ executablePath: chromiumPath(), args: chromiumArgs() });
}
