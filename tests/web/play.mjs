// The browser build played as a phone would: headless Chromium emulating a 390x844 screen at device scale
// 3 with touch opens the page from the local server, taps to start, plays runs to run_over, collects,
// buys an upgrade, presses Escape (the pause overlay opens; the page goes on), hides the tab (the game
// pauses and saves), reloads, and finds the coins and the level
// kept in IndexedDB; then plays offline from the service worker's cache. The first visit downloads each
// file once (the service worker is installed from what the page fetched); a browser without WebAssembly is
// told so; the game's info lines are console info, not warnings. Writes the menu and a run as
// docs/screenshots/web-menu.png and web-run.png, and reports the page's transferred size and frame cost.
// Usage: node tests/web/play.mjs PAGE_FOLDER [PORT]
import {spawn} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const folder = path.resolve(process.argv[2] || path.join(root, 'build/web/page'));
const port = Number(process.argv[3] || 8080);
const url = `http://localhost:${port}/`;
const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
// Where a player's finger goes, in CSS pixels of the phone's screen (docs/controls.md names the controls).
const freeSpot = {x: 195, y: 380};     // the road, away from every control
const collectButton = {x: 124, y: 511};  // btnCollect on the game-over screen
const shellsUpgrade = {x: 54, y: 587};   // the shell-count upgrade on the menu
const hourlyCollectButton = {x: 126, y: 495};  // btnHourCollect on the hourly reward
const overPauseTitle = {x: 195, y: 150};  // above the pause overlay's title, away from its buttons
const cheapestPrice = 50;

let failures = 0;
let passes = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAIL'}: ${what}`);
  ok ? ++passes : ++failures;
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const server = spawn(process.execPath, [path.join(root, 'scripts/web-serve.mjs'), folder, String(port), '--log'],
                     {stdio: ['ignore', 'pipe', 'inherit']});
await new Promise((resolve, reject) => {
  server.stdout.once('data', resolve);
  server.once('exit', (code) => reject(new Error(`the server stopped with ${code}`)));
});
// How many times the server has sent each file.
const served = new Map();
server.stdout.on('data', (chunk) => {
  for (const line of chunk.toString().split('\n')) {
    const match = /^served (.*)$/.exec(line);
    if (match) {
      const name = path.basename(match[1]) || 'index.html';
      served.set(name, (served.get(name) || 0) + 1);
    }
  }
});

const profileDir = mkdtempSync(path.join(os.tmpdir(), 'recoil-road-chromium-'));
const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
              '--disable-component-update', '--disable-sync'];
if (process.geteuid && process.geteuid() === 0) {
  args.push('--no-sandbox');  // Chromium's sandbox refuses to run as root
}
const browser = await puppeteer.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
                                        args, userDataDir: profileDir});
let lines = [];
let consoleWarnings = [];
let consoleInfos = [];
let transferred = new Map();

async function openPage(query = '', beforeLoad = null) {
  const page = await browser.newPage();
  await page.emulate({viewport: phone, userAgent: 'Mozilla/5.0 (Linux; Android 14; Phone) Mobile Safari/537.36'});
  if (beforeLoad) {
    await page.evaluateOnNewDocument(beforeLoad);
  }
  page.on('console', (message) => {
    lines.push(message.text());
    if (message.type() === 'warn' || message.type() === 'warning') consoleWarnings.push(message.text());
    if (message.type() === 'info') consoleInfos.push(message.text());
  });
  page.on('pageerror', (error) => lines.push('pageerror: ' + error.message));
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  const names = new Map();
  cdp.on('Network.responseReceived', (e) => names.set(e.requestId, path.basename(new URL(e.response.url).pathname) || 'index.html'));
  cdp.on('Network.loadingFinished', (e) => {
    // The first load comes from the server; later ones from the service worker's cache.
    const name = names.get(e.requestId);
    if (!transferred.has(name) && e.encodedDataLength > 0) transferred.set(name, e.encodedDataLength);
  });
  await page.goto(url + query, {waitUntil: 'load'});
  return page;
}
const events = (page) => page.evaluate(() => Module.events);
async function waitForEvent(page, name, since, seconds = 30) {
  await page.waitForFunction((n, i) => typeof Module !== 'undefined' && Module.events.slice(i).some((e) => e.event === n),
                             {timeout: seconds * 1000}, name, since);
  return (await events(page)).slice(since).find((e) => e.event === name);
}
// The first "saved" with `reason` since index `since` (an advert shown on the way pauses the game, and
// that pause saves too).
async function waitForSaved(page, reason, since, seconds = 30) {
  await page.waitForFunction(
      (r, i) => typeof Module !== 'undefined' && Module.events.slice(i).some((e) => e.event === 'saved' && e.reason === r),
      {timeout: seconds * 1000}, reason, since);
  return (await events(page)).slice(since).find((e) => e.event === 'saved' && e.reason === reason);
}
// A full-screen advert shown since `since` covers the game until it ends by itself.
async function waitOutAdvert(page, since) {
  if ((await events(page)).slice(since).some((e) => e.event === 'ad_show')) {
    await waitForEvent(page, 'ad_end', since, 30);
  }
}
async function waitForFrames(page, frames) {
  await page.waitForFunction((n) => typeof Browser !== 'undefined' && Browser.mainLoop.currentFrameNumber > n,
                             {timeout: 60000}, frames);
}
const tap = (page, spot) => page.touchscreen.tap(spot.x, spot.y);
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'visibilityState', {value: h ? 'hidden' : 'visible', configurable: true});
    Object.defineProperty(document, 'hidden', {value: h, configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}
// Pixels of the red "Progress is not being saved" band (app/save_warning.cpp) in the top of the picture.
async function bandPixels(page) {
  const shot = await page.screenshot({encoding: 'base64', clip: {x: 0, y: 0, width: phone.width, height: 260}});
  return page.evaluate(async (b64) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + b64;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const data = context.getImageData(0, 0, image.width, image.height).data;
    let count = 0;
    for (let i = 0; i < data.length; i += 4) {
      count += Math.abs(data[i] - 172) < 25 && Math.abs(data[i + 1] - 36) < 25 && Math.abs(data[i + 2] - 30) < 25;
    }
    return count;
  }, shot);
}

// Plays one run by tapping the road until run_over, then collects; returns the collect event.
async function playRun(page, screenshot) {
  const start = (await events(page)).length;
  for (let taps = 0; taps < 40; ++taps) {
    await tap(page, freeSpot);
    await sleep(450);
    if (taps === 2 && screenshot) {
      await page.screenshot({path: screenshot});
    }
    if ((await events(page)).slice(start).some((e) => e.event === 'run_over')) {
      break;
    }
  }
  const over = await waitForEvent(page, 'run_over', start, 60);
  await sleep(2000);  // the game-over screen fades in
  const beforeCollect = (await events(page)).length;
  await tap(page, collectButton);
  const collect = await waitForEvent(page, 'collect', beforeCollect);
  const saved = await waitForSaved(page, 'collect', beforeCollect);
  check(collect.coins === over.coins, `the run's ${over.metres} m paid ${collect.coins} coins at collect`);
  check(saved.coins >= collect.coins, `"saved" followed the collect once IndexedDB had it (${saved.coins} coins)`);
  await waitOutAdvert(page, beforeCollect);
  await sleep(1500);  // the cover fades back to the menu
  // The menu may offer the hourly reward first; taking it is saved like a collect.
  if ((await events(page)).slice(beforeCollect).some((e) => e.event === 'hourly_offer')) {
    const beforeHourly = (await events(page)).length;
    await tap(page, hourlyCollectButton);
    const hourly = await waitForEvent(page, 'hourly_collect', beforeHourly);
    const hourlySaved = await waitForSaved(page, 'hourly', beforeHourly);
    check(hourlySaved.coins === saved.coins + hourly.coins, `the hourly reward's ${hourly.coins} coins were saved`);
    await sleep(1000);
    return hourlySaved;
  }
  return saved;
}

try {
  // The loading texts the page shows, as they change.
  const page = await openPage('', () => {
    window.statusTexts = [];
    const watch = setInterval(() => {
      const status = document.getElementById('status');
      if (status && status.textContent !== window.statusTexts[window.statusTexts.length - 1]) {
        window.statusTexts.push(status.textContent);
      }
      if (document.readyState === 'complete' && !status) clearInterval(watch);
    }, 5);
  });
  await waitForFrames(page, 60);
  const statusTexts = await page.evaluate(() => window.statusTexts);
  const totals = new Set(statusTexts.map((t) => (/ of (\d+\.\d) MB$/.exec(t) || [])[1]).filter(Boolean));
  check(statusTexts.some((t) => /^Loading… \d+ % of \d+\.\d MB$/.test(t)) &&
        !statusTexts.some((t) => /\(\d+\/\d+\)/.test(t)) && totals.size === 1,
        `the loading text reads as a percentage (${statusTexts.join(' | ')})`);
  await page.screenshot({path: path.join(root, 'docs/screenshots/web-menu.png')});
  // The offline copy is made from what the page fetched: once it is in place, every file came once.
  await page.waitForFunction(() => navigator.serviceWorker.ready.then((r) => r.active && r.active.state === 'activated'),
                             {timeout: 30000});
  const downloads = ['index.html', 'recoil-road.js', 'recoil-road.wasm', 'recoil-road.data'].map((n) => served.get(n) || 0);
  check(downloads.every((count) => count === 1),
        `the first visit downloaded each file once, the offline copy included (html, js, wasm, data: ${downloads.join(', ')})`);
  check(consoleInfos.some((l) => l.startsWith('[info]')) && !consoleWarnings.some((l) => l.startsWith('[info]')),
        `the game's info lines are console info (${consoleInfos.length}), none a warning`);
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(canvas[0] > phone.width && canvas[1] > phone.height,
        `the canvas draws at more than one pixel per CSS pixel (${canvas.join('x')})`);
  const licences = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="license"]');
    return link ? (await fetch(link.href)).text() : '';
  });
  const bundled = ['CLI11', 'nlohmann-json', 'glm', 'stb_image', 'Box2D', 'SDL2 ', 'SDL2_ttf', 'SQLite', 'DejaVu'];
  check(licences.includes('copyright (c) 2022 The FreeType Project') && bundled.every((name) => licences.includes(name)),
        'the page links its licences: FreeType\'s credit and every bundled library and font');

  // A browser without WebAssembly is told plainly that it cannot run the game.
  const noWasm = await openPage('', () => { delete window.WebAssembly; });
  await sleep(500);
  check((await noWasm.evaluate(() => document.body.innerText)).includes('cannot run Recoil Road'),
        'a browser without WebAssembly is told it cannot run the game');
  await noWasm.close();

  // A second tab of the game says so and never starts, so it never writes the first one's profile.
  lines = [];
  const second = await openPage();
  for (let i = 0; i < 100 && !lines.some((l) => l.includes('already open in another tab')); ++i) {
    await sleep(100);
  }
  check(lines.some((l) => l.includes('already open in another tab')), 'a second tab says the game is open in another');
  check(await second.evaluate(() => Module.anotherTabPlays === true && Module.events.length === 0),
        'the second tab never started the game');
  check((await second.evaluate(() => document.body.innerText)).includes('already open in another tab'),
        'the second tab shows why it does not start');
  await second.close();

  const first = (await events(page)).length;
  await tap(page, freeSpot);
  await waitForEvent(page, 'run_start', first);
  const afterTap = (await events(page)).slice(first);
  check(afterTap.filter((e) => e.event === 'shot').length === 1, 'one tap fired one shell');
  check(await page.evaluate(() => Module.SDL2.audioContext.state === 'running'), 'the first tap started Web Audio');

  // Runs until the coins buy the cheapest upgrade; the first run's screenshot shows the game in play.
  let saved = await playRun(page, path.join(root, 'docs/screenshots/web-run.png'));
  for (let runs = 1; saved.coins < cheapestPrice && runs < 6; ++runs) {
    saved = await playRun(page);
  }
  const beforeBuy = (await events(page)).length;
  await tap(page, shellsUpgrade);
  const purchase = await waitForEvent(page, 'purchase', beforeBuy);
  const afterBuy = await waitForSaved(page, 'purchase', beforeBuy);
  check(purchase.level === 1, `bought ${purchase.upgrade} level ${purchase.level} for ${purchase.price} coins`);
  check(afterBuy.coins === saved.coins - purchase.price, `"saved" after the purchase: ${afterBuy.coins} coins`);

  // Escape never ends the page: it opens the pause overlay (the pause saves), which takes the taps while
  // the page goes on drawing; Escape again resumes.
  const beforeEscape = (await events(page)).length;
  await page.keyboard.press('Escape');
  const pauseSaved = await waitForSaved(page, 'pause', beforeEscape, 10);
  check(pauseSaved.coins === afterBuy.coins, 'Escape paused the game and saved');
  const framesPaused = await page.evaluate(() => Browser.mainLoop.currentFrameNumber);
  await waitForFrames(page, framesPaused + 30);
  await tap(page, overPauseTitle);
  await waitForFrames(page, framesPaused + 40);
  await page.keyboard.press('Escape');
  await waitForFrames(page, framesPaused + 50);
  check(!(await events(page)).slice(beforeEscape).some((e) => e.event === 'run_start'),
        'the page went on drawing under the pause overlay, which took the tap; Escape resumed');

  // A hidden tab pauses the game and saves, though it draws no more frames.
  const beforeHide = (await events(page)).length;
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
    Object.defineProperty(document, 'hidden', {value: true, configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  });
  const paused = await waitForEvent(page, 'saved', beforeHide, 10);
  check(paused.reason === 'pause' && paused.coins === afterBuy.coins, 'hiding the tab paused and saved');

  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', {value: 'visible', configurable: true});
    Object.defineProperty(document, 'hidden', {value: false, configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  });

  // IndexedDB refusing to grow (its quota reached) never answers the copy: the game gives it up, says
  // save_failed, shows the band, and the next checkpoint saves again.
  await page.evaluate(() => {
    window.realSyncfs = FS.syncfs;
    FS.syncfs = function() {};
  });
  const beforeRefusal = (await events(page)).length;
  await setHidden(page, true);
  const refused = await waitForEvent(page, 'save_failed', beforeRefusal, 20);
  check(refused.reason === 'pause' && refused.error.includes('did not take'),
        `a copy IndexedDB never answers is reported: ${refused.error}`);
  await setHidden(page, false);
  await waitForFrames(page, await page.evaluate(() => Browser.mainLoop.currentFrameNumber) + 30);
  const bandShown = await bandPixels(page);
  check(bandShown > 500, `the band says progress is not being saved (${bandShown} band pixels)`);
  await page.evaluate(() => { FS.syncfs = window.realSyncfs; });
  const beforeRetry = (await events(page)).length;
  await setHidden(page, true);
  const retried = await waitForSaved(page, 'pause', beforeRetry, 20);
  check(retried.coins === afterBuy.coins, 'the next checkpoint saved again');
  await setHidden(page, false);
  await waitForFrames(page, await page.evaluate(() => Browser.mainLoop.currentFrameNumber) + 30);
  const bandGone = await bandPixels(page);
  check(bandGone < 50, `the band is gone once a save landed (${bandGone} band pixels)`);
  await page.close();

  // The reloaded page reads the profile back from IndexedDB.
  lines = [];
  const dump = await openPage('?args=--dump-profile');
  for (let i = 0; i < 100 && !lines.some((l) => l.startsWith('{"bIsAudio"')); ++i) {
    await sleep(100);
  }
  const profileLine = lines.find((l) => l.startsWith('{"bIsAudio"'));
  const profile = profileLine ? JSON.parse(profileLine) : {};
  check(profile.lCoins === afterBuy.coins, `after a reload the profile has ${profile.lCoins} coins`);
  check(profile.nBulletLevel === purchase.level, `after a reload the shell upgrade is at level ${profile.nBulletLevel}`);
  await dump.close();

  // Offline, the service worker serves the page and the game runs; its frame cost comes from the page's
  // own frame hooks while the menu idles (reported, not judged).
  const again = await openPage();
  await waitForFrames(again, 30);
  check(await again.evaluate(() => !!navigator.serviceWorker.controller), 'the service worker serves the page');
  await again.setOfflineMode(true);
  await again.reload({waitUntil: 'load'});
  await waitForFrames(again, 60);
  const samples = await again.evaluate(async () => {
    const costs = [];
    let start = 0;
    Module.preMainLoop = () => { start = performance.now(); };
    Module.postMainLoop = () => { costs.push(performance.now() - start); };
    const frames = Browser.mainLoop.currentFrameNumber, began = performance.now();
    await new Promise((resolve) => setTimeout(resolve, 3000));
    return {costs, fps: (Browser.mainLoop.currentFrameNumber - frames) / ((performance.now() - began) / 1000)};
  });
  check(samples.costs.length > 0, 'offline, the game still draws its frames');
  const sorted = samples.costs.sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * q))].toFixed(1);
  console.log(`frame cost on the menu: p50 ${at(0.5)} ms, p95 ${at(0.95)} ms, ${samples.fps.toFixed(1)} frames/s`);
  await again.close();
  const bytes = ['index.html', 'recoil-road.js', 'recoil-road.wasm', 'recoil-road.data'].map((n) => transferred.get(n) || 0);
  console.log(`page transferred (gzip): html+js+wasm+data ${(bytes.reduce((a, b) => a + b, 0) / 1e6).toFixed(2)} MB` +
              ` (wasm ${(bytes[2] / 1e6).toFixed(2)}, data ${(bytes[3] / 1e6).toFixed(2)}, js ${(bytes[1] / 1e6).toFixed(2)})`);
} catch (error) {
  check(false, error.message);
  console.log(lines.slice(-20).join('\n'));
} finally {
  await browser.close();
  server.kill();
  rmSync(profileDir, {recursive: true, force: true});
}
console.log(`browser: ${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
