// The browser build's simulation speed against the native game's, side by side on this machine: the page
// with ?args=--headless --quiet --bench --autoplay RUNS in headless Chromium, then the native game with the
// same flags, --events (the page always prints its events) and its profile in /dev/shm, each ROUNDS
// times, alternating. Prints each round's "x real time" figures and the ratio of the medians.
// Usage: node tests/web/sim_speed.mjs PAGE_FOLDER NATIVE_GAME PORT [RUNS] [ROUNDS]
import {spawn, spawnSync} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const [folder, game, port] = [path.resolve(process.argv[2]), path.resolve(process.argv[3]), Number(process.argv[4])];
const runs = Number(process.argv[5] || 20);
const rounds = Number(process.argv[6] || 3);
const flags = ['--headless', '--quiet', '--bench', '--autoplay', String(runs)];
const speedLine = /frames (\d+), simulated ([\d.]+) s in ([\d.]+) s wall of frames: (\d+)x real time/;

const server = spawn(
    process.execPath, [path.join(root, 'scripts/web-serve.mjs'), folder, String(port)],
    {stdio: ['ignore', 'pipe', 'inherit']});
await new Promise((resolve, reject) => {
  server.stdout.once('data', resolve);
  server.once('exit', (code) => reject(new Error(`the server stopped with ${code}`)));
});
const profileDir = mkdtempSync(path.join(os.tmpdir(), 'recoil-road-chromium-'));
// RR_CHROMIUM_FLAGS adds Chromium's own, e.g. --js-flags=--no-liftoff (WebAssembly optimised before it runs).
const args = [
  '--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
  ...(process.env.RR_CHROMIUM_FLAGS || '').split(' ').filter(Boolean)
];
if (process.geteuid && process.geteuid() === 0) {
  args.push('--no-sandbox');  // Chromium's sandbox refuses to run as root
}
const browser = await puppeteer.launch(
    {executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args, userDataDir: profileDir});

async function pageSpeed() {
  // A context of its own each time: a fresh saved profile, as the native game's.
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  let found = null;
  const done = new Promise((resolve) => {
    page.on('console', (message) => {
      const match = speedLine.exec(message.text());
      if (match) {
        found = {speed: Number(match[4]), frames: Number(match[1])};
        resolve();
      }
    });
  });
  await page.goto(`http://localhost:${port}/?args=${encodeURIComponent(flags.join(' '))}`, {waitUntil: 'load'});
  await Promise.race([done, new Promise((resolve) => setTimeout(resolve, 600000))]);
  await context.close();
  if (found === null) throw new Error('the page printed no speed line within 10 minutes');
  return found;
}

function nativeSpeed() {
  // The profile in memory, as the page's (copied out to IndexedDB by the browser, off the frame loop).
  const dataHome = mkdtempSync('/dev/shm/recoil-road-native-');
  const result = spawnSync(
      game, [...flags, '--events'],
      {env: {...process.env, XDG_DATA_HOME: dataHome}, encoding: 'utf8', maxBuffer: 1 << 30});
  rmSync(dataHome, {recursive: true, force: true});
  const match = speedLine.exec(result.stdout + result.stderr);
  if (!match) throw new Error(`the native game printed no speed line (exit ${result.status})`);
  return {speed: Number(match[4]), frames: Number(match[1])};
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const web = [];
const native = [];
try {
  for (let round = 0; round < rounds; ++round) {
    const [page, game] = [await pageSpeed(), nativeSpeed()];
    web.push(page.speed);
    native.push(game.speed);
    console.log(
        `round ${round + 1}: browser ${page.speed}x in ${page.frames} frames, native ${game.speed}x in ` +
        `${game.frames} frames`);
  }
  console.log(
      `browser/native: ${(median(web) / median(native)).toFixed(2)} (medians ${median(web)}x / ` +
      `${median(native)}x, ${runs} bot runs, ${rounds} rounds)`);
} finally {
  await browser.close();
  server.kill();
  rmSync(profileDir, {recursive: true, force: true});
}
// Chromium's children can keep the event loop alive after the browser is closed.
process.exit(0);
