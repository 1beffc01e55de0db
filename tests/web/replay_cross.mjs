// Replays cross between the browser build and the desktop build both ways: runs recorded in headless
// Chromium (a bot session, and a run played by touch at the page's real frame times with the tab hidden
// for a while) re-simulate in the desktop program to the same result and event hash, and a desktop bot
// session, a desktop window session and a desktop run paused mid-run re-simulate in the page. Prints one
// line per check.
// Usage: node tests/web/replay_cross.mjs PAGE_FOLDER DESKTOP_PROGRAM [PORT]
import {spawn, spawnSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const folder = path.resolve(process.argv[2] || path.join(root, 'build/web/page'));
const program = path.resolve(process.argv[3] || path.join(root, 'build/release/recoil-road'));
const port = Number(process.argv[4] || 8080);
const url = `http://localhost:${port}/`;
const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const freeSpot = {x: 195, y: 380};     // the road, away from every control (docs/controls.md)
const collectButton = {x: 124, y: 511};  // btnCollect on the game-over screen
const profileFile = '/persist/recoil-road/profile.db';

let failures = 0;
let passes = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAIL'}: ${what}`);
  ok ? ++passes : ++failures;
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const scratch = mkdtempSync(path.join(os.tmpdir(), 'recoil-road-cross-'));

// The desktop program, headless unless told; its stdout as bytes, its events and its stderr.
function desktop(args, env = {}) {
  const result = spawnSync(program, args, {env: {...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy', ...env},
                                           maxBuffer: 64 << 20, timeout: 120000});
  const out = result.stdout || Buffer.alloc(0);
  const events = out.toString('latin1').split('\n').filter((l) => l.startsWith('{"event"')).map((l) => JSON.parse(l));
  return {code: result.status, out, events, err: (result.stderr || '').toString()};
}
// The events a replay carries: saves land when the store's thread has synced them, not by the run.
const runEvents = (events) => events.filter((e) => e.event !== 'saved' && e.event !== 'save_failed');
const runOvers = (events) => events.filter((e) => e.event === 'run_over').map((e) => JSON.stringify(e));

const server = spawn(process.execPath, [path.join(root, 'scripts/web-serve.mjs'), folder, String(port)],
                     {stdio: ['ignore', 'pipe', 'inherit']});
await new Promise((resolve, reject) => {
  server.stdout.once('data', resolve);
  server.once('exit', (code) => reject(new Error(`the server stopped with ${code}`)));
});
const profileDir = mkdtempSync(path.join(os.tmpdir(), 'recoil-road-chromium-'));
const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
              '--disable-component-update', '--disable-sync'];
if (process.geteuid && process.geteuid() === 0) {
  args.push('--no-sandbox');
}
const browser = await puppeteer.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
                                        args, userDataDir: profileDir});
let lines = [];

async function openPage(query = '') {
  const page = await browser.newPage();
  await page.emulate({viewport: phone, userAgent: 'Mozilla/5.0 (Linux; Android 14; Phone) Mobile Safari/537.36'});
  page.on('console', (message) => lines.push(message.text()));
  page.on('pageerror', (error) => lines.push('pageerror: ' + error.message));
  await page.goto(url + query, {waitUntil: 'load'});
  return page;
}
const events = (page) => page.evaluate(() => (typeof Module === 'undefined' ? [] : Module.events));
async function waitForEvent(page, name, since, count = 1, seconds = 60) {
  await page.waitForFunction(
      (n, i, c) => typeof Module !== 'undefined' && Module.events.slice(i).filter((e) => e.event === n).length >= c,
      {timeout: seconds * 1000}, name, since, count);
}
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'visibilityState', {value: h ? 'hidden' : 'visible', configurable: true});
    Object.defineProperty(document, 'hidden', {value: h, configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}
// The page's profile file, once the checkpoint of the last collect has been written (a headless session
// runs to its end inside one call, so its files are whole once its events are seen).
async function pageProfile(page, headless) {
  const since = (await events(page)).findLastIndex((e) => e.event === 'collect');
  if (!headless) {
    await page.waitForFunction((i) => Module.events.slice(i).some((e) => e.event === 'saved' && e.reason === 'collect'),
                               {timeout: 30000}, since);
  }
  const bytes = await page.evaluate((file) => Array.from(FS.readFile(file)), profileFile);
  return Buffer.from(bytes);
}

// A replay of the page's profile re-simulated by the desktop program: the same run_overs as the page printed,
// and the claim (metres, coins, shells, frames, event hash) reproduced.
function resimulateOnDesktop(what, profileBytes, pageEvents) {
  const profile = path.join(scratch, 'page.db');
  rmSync(profile, {force: true});
  writeFileSync(profile, profileBytes);
  const dump = desktop(['--profile', profile, '--dump-replay', 'last']);
  check(dump.code === 0 && dump.out.length > 0, `${what}: the page's replay came out (${dump.out.length} bytes)`);
  const file = path.join(scratch, 'page.rrpl');
  writeFileSync(file, dump.out);
  const again = desktop(['--replay', file]);
  const replayed = runOvers(again.events);
  const played = runOvers(pageEvents).slice(0, replayed.length);
  check(again.code === 0, `${what}: the desktop build reproduced it: ${again.err.trim().split('\n').pop()}`);
  check(replayed.length > 0 && replayed.join() === played.join(),
        `${what}: the desktop's run_overs are the page's, to the last bit of x (${replayed.join(' ')})`);
}

// A desktop replay re-simulated by the page: written into the page's files, then `--replay` in a new tab.
async function resimulateInPage(what, replayBytes, desktopEvents) {
  const writer = await openPage();
  await writer.waitForFunction(() => typeof FS !== 'undefined' && FS.analyzePath('/persist/recoil-road').exists,
                               {timeout: 30000});
  await writer.evaluate((bytes) => new Promise((resolve, reject) => {
    FS.writeFile('/persist/desktop.rrpl', new Uint8Array(bytes));
    FS.syncfs(false, (error) => (error ? reject(error) : resolve()));
  }), Array.from(replayBytes));
  await writer.close();
  lines = [];
  const page = await openPage('?args=--replay /persist/desktop.rrpl');
  for (let i = 0; i < 1200 && !lines.some((l) => l.includes('reproduce')); ++i) {
    await sleep(100);
  }
  const verdict = lines.find((l) => l.includes('reproduce')) || '(no verdict)';
  check(verdict.includes(' reproduced: '), `${what}: the page reproduced it: ${verdict}`);
  const replayed = runOvers(await events(page));
  const played = runOvers(desktopEvents).slice(0, replayed.length);
  check(replayed.length > 0 && replayed.join() === played.join(),
        `${what}: the page's run_overs are the desktop's, to the last bit of x`);
  await page.close();
}

try {
  // A bot session in the page, re-simulated on the desktop.
  {
    const page = await openPage('?args=--headless --seed 7 --autoplay 3');
    await waitForEvent(page, 'collect', 0, 3, 120);
    const bytes = await pageProfile(page, true);
    resimulateOnDesktop('page bot session, seed 7', bytes, runEvents(await events(page)));
    await page.close();
  }
  // A run played by touch at the page's own frame times, its tab hidden for a while in the middle.
  {
    const page = await openPage();
    await page.waitForFunction(() => typeof Browser !== 'undefined' && Browser.mainLoop.currentFrameNumber > 60,
                               {timeout: 60000});
    const start = (await events(page)).length;
    for (let taps = 0; taps < 60 && !(await events(page)).slice(start).some((e) => e.event === 'run_over'); ++taps) {
      await page.touchscreen.tap(freeSpot.x, freeSpot.y);
      await sleep(400);
      if (taps === 3) {
        await setHidden(page, true);
        await waitForEvent(page, 'saved', start, 1, 20);
        await sleep(500);
        await setHidden(page, false);
      }
    }
    await waitForEvent(page, 'run_over', start, 1, 60);
    // The game-over screen fades in: the collect button is tapped until it has answered.
    for (let taps = 0; taps < 60 && !(await events(page)).slice(start).some((e) => e.event === 'collect'); ++taps) {
      await page.touchscreen.tap(collectButton.x, collectButton.y);
      await sleep(500);
    }
    await waitForEvent(page, 'collect', start, 1, 30);
    const bytes = await pageProfile(page, false);
    resimulateOnDesktop('page touch run with a hidden tab', bytes, runEvents(await events(page)));
    await page.close();
  }
  // A desktop bot session, a desktop window session (real frame times), and a desktop run paused in the
  // background and through the pause overlay (camera shakes on both sides of it), re-simulated in the page.
  const pausedScript = path.join(scratch, 'paused.script');
  writeFileSync(pausedScript, 'wait 1\ntap\nwait 0.4\nbackground 1.5\nkey escape\n' + 'tap\nwait 0.4\n'.repeat(5) +
                'until run_over 60\nquit\n');
  for (const [what, play] of [['desktop bot session, seed 3', ['--headless', '--seed', '3', '--autoplay', '4']],
                              ['desktop window session, seed 5', ['--seed', '5', '--autoplay', '2']],
                              ['desktop run paused mid-run, seed 11', ['--headless', '--seed', '11', '--script', pausedScript]]]) {
    const profile = path.join(scratch, 'desktop.db');
    rmSync(profile, {force: true});
    const session = desktop([...play, '--events', '--profile', profile]);
    const dump = desktop(['--profile', profile, '--dump-replay', 'last']);
    check(session.code === 0 && dump.code === 0, `${what}: played and its replay came out (${dump.out.length} bytes)`);
    await resimulateInPage(what, dump.out, runEvents(session.events));
  }
} catch (error) {
  check(false, error.message);
  console.log(lines.slice(-20).join('\n'));
} finally {
  await browser.close();
  server.kill();
  rmSync(profileDir, {recursive: true, force: true});
  rmSync(scratch, {recursive: true, force: true});
}
console.log(`replays across builds: ${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
