// The browser build against a real leaderboard server: recoil-road-server serves the page and its API
// together, as scripts/server does. A native headless bot first puts a verified run on the board; then
// headless Chromium, as a phone, opens the page, which finds its server, makes a device account and keeps
// it across a reload (IndexedDB), and shows the server's board from the rank button.
// Usage: node tests/web/online.mjs PAGE_FOLDER BUILD_FOLDER [PORT]
import {spawn, spawnSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync} from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const folder = path.resolve(process.argv[2]);
const build = path.resolve(process.argv[3]);
const port = Number(process.argv[4] || 8081);
const url = `http://127.0.0.1:${port}/`;
const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
// The menu's rank button in CSS pixels of the phone's screen (docs/controls.md names the controls).
const rankButton = {x: 274, y: 718};

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAIL'}: ${what}`);
  if (!ok) ++failures;
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
// Waits (bounded) until `condition()` holds; false when it did not in time.
async function until(condition, seconds = 30) {
  const deadline = Date.now() + seconds * 1000;
  while (!condition()) {
    if (Date.now() > deadline) return false;
    await sleep(50);
  }
  return true;
}

const scratch = mkdtempSync(path.join(os.tmpdir(), 'recoil-road-online-'));
let serverLog = '';
const server = spawn(path.join(build, 'recoil-road-server'),
                     ['--db', path.join(scratch, 'board.db'), '--port', String(port), '--web', folder],
                     {stdio: ['ignore', 'pipe', 'pipe']});
server.stderr.on('data', (chunk) => { serverLog += chunk; });
const count = (fragment) => serverLog.split(fragment).length - 1;
let browser;
try {
  await new Promise((resolve) => server.stdout.once('data', resolve));

  const bot = spawnSync(path.join(build, 'recoil-road'),
                        ['--headless', '--autoplay', '1', '--tap-rate', '10', '--profile',
                         path.join(scratch, 'bot', 'profile.db'), '--server', url.slice(0, -1)],
                        {env: {...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy'},
                         encoding: 'utf8', timeout: 120000});
  const accepted = /the run of (\d+) m is accepted/.exec(bot.stderr);
  check(bot.status === 0 && accepted !== null, 'the native bot\'s run was verified and ranked');

  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking'];
  if (process.geteuid && process.geteuid() === 0) args.push('--no-sandbox');
  browser = await puppeteer.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
                                    args, userDataDir: path.join(scratch, 'chromium')});
  const page = await browser.newPage();
  await page.emulate({viewport: phone, userAgent: 'Mozilla/5.0 (Linux; Android 14; Phone) Mobile Safari/537.36'});
  await page.goto(url, {waitUntil: 'load'});
  const accountsBefore = count('POST /v1/accounts 201');
  check(await until(() => count('POST /v1/accounts 201') === accountsBefore + 1 && count('GET /v1/me 200') >= 2),
        'the page found its server and made a device account');
  check(await until(() => count('POST /v1/tickets 201') >= 2), 'the page took a ticket');
  await page.waitForFunction(() => typeof Browser !== 'undefined' && Browser.mainLoop.currentFrameNumber > 90,
                             {timeout: 60000});
  const boardsBefore = count('GET /v1/boards/all ');
  await page.touchscreen.tap(rankButton.x, rankButton.y);
  check(await until(() => count('GET /v1/boards/all ') === boardsBefore + 1 && count('GET /v1/boards/all/me 200') >= 2),
        'the rank button asked the server for its board and the player\'s rank');
  // The bot's row on the picture: the first row's plate colour (sdk/leaderboard/board_widgets.h, kRowEven),
  // once the board's answer has reached the frames.
  const rowPixels = async () => {
    const shot = await page.screenshot({encoding: 'base64'});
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
      let found = 0;
      for (let i = 0; i < data.length; i += 4) {
        found += Math.abs(data[i] - 250) < 6 && Math.abs(data[i + 1] - 230) < 6 && Math.abs(data[i + 2] - 194) < 6;
      }
      return found;
    }, shot);
  };
  let pixels = 0;
  for (const deadline = Date.now() + 20000; pixels <= 20000 && Date.now() < deadline;) {
    pixels = await rowPixels();
  }
  check(pixels > 20000, `the board shows the bot's row (${pixels} pixels of a row's plate)`);

  // The account is kept in IndexedDB: a reload signs in with it and makes none.
  await page.reload({waitUntil: 'load'});
  const meBefore = count('GET /v1/me 200');
  check(await until(() => count('GET /v1/me 200') > meBefore), 'the reloaded page signed in again');
  check(count('POST /v1/accounts 201') === accountsBefore + 1, 'with the account it kept');
} catch (error) {
  console.log(`FAIL: ${error.stack}`);
  ++failures;
} finally {
  if (browser) await browser.close();
  server.kill('SIGTERM');
  await new Promise((resolve) => server.once('exit', resolve));
  if (failures) console.log(serverLog.split('\n').slice(-40).join('\n'));
  if (!process.env.RR_KEEP_SCRATCH) rmSync(scratch, {recursive: true, force: true});
}
console.log(failures ? `${failures} failed` : 'all passed');
process.exit(failures ? 1 : 0);
