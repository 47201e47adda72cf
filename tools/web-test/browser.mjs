// Plays the web build in headless Chromium as a new player would: the consent screen is
// drawn, Accept leads to the main menu, level 1 starts, holding the gas moves the car, two
// fingers hold gas and steering at once, a hidden page pauses the level, and a reload keeps
// the progress. Screenshots go to the folder given as the second argument.
// Usage: node browser.mjs BUILD_WEB_DIR SHOT_DIR
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [site, shots] = process.argv.slice(2);
if (!site || !shots) {
  console.error('usage: node browser.mjs BUILD_WEB_DIR SHOT_DIR');
  process.exit(2);
}
fs.mkdirSync(shots, {recursive: true});

function fail(why) {
  console.error('web-test: FAIL: ' + why);
  process.exitCode = 1;
  throw new Error(why);
}

function findChromium() {
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', 'command -v ' + name], {encoding: 'utf8'}).trim();
    } catch {}
  }
  fail('no chromium on PATH (apt-get install chromium)');
}

// A static server on 127.0.0.1 with the types a browser insists on.
const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.data': 'application/octet-stream'};
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  const root = path.resolve(site);
  const file = path.join(root, name === '/' ? 'index.html' : path.normalize(name));
  if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
    res.writeHead(404);
    res.end();
    return;
  }
  res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
  fs.createReadStream(file).pipe(res);
});
await new Promise(r => server.listen(0, '127.0.0.1', r));
const address = `http://127.0.0.1:${server.address().port}/`;

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'conedrive-web-'));
const args = ['--use-gl=swiftshader', '--enable-unsafe-swiftshader',
              '--autoplay-policy=no-user-gesture-required', '--user-data-dir=' + profile];
// Chromium's sandbox refuses to run as root.
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
let browser;
try {
  browser = await puppeteer.launch({executablePath: findChromium(), headless: true, args,
                                    defaultViewport: {width: 1280, height: 720}});
} catch (e) {
  server.close();
  fail('Chromium cannot start: ' + e.message);
}

const wait = ms => new Promise(r => setTimeout(r, ms));
const errors = [];

// The page's pixels as the screen shows them, read back through the browser's PNG decoder at
// a quarter of the size (plenty to judge by, and quick to hand over).
const scale = 4;
async function look(page, name) {
  const file = path.join(shots, name + '.png');
  const png = await page.screenshot({encoding: 'base64'});
  fs.writeFileSync(file, Buffer.from(png, 'base64'));
  return page.evaluate(async (data, scale) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width / scale;
    c.height = img.height / scale;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0, c.width, c.height);
    return {width: c.width, height: c.height, pixels: Array.from(g.getImageData(0, 0, c.width, c.height).data)};
  }, png, scale);
}

// How many pixels are far from the first one: 0 for a blank canvas.
function busy(shot) {
  const p = shot.pixels;
  let n = 0;
  for (let i = 0; i < p.length; i += 4) {
    if (Math.abs(p[i] - p[0]) + Math.abs(p[i + 1] - p[1]) + Math.abs(p[i + 2] - p[2]) > 60) ++n;
  }
  return n / (p.length / 4);
}

// The centre of the game's orange (buttons, the title) within rows [y0, y1) of the shot.
function orange(shot, y0, y1) {
  const p = shot.pixels;
  let sx = 0, sy = 0, n = 0;
  for (let y = Math.floor(y0); y < y1; ++y) {
    for (let x = 0; x < shot.width; ++x) {
      const i = 4 * (y * shot.width + x);
      if (p[i] > 220 && p[i + 1] > 110 && p[i + 1] < 170 && p[i + 2] < 70) {
        sx += x;
        sy += y;
        ++n;
      }
    }
  }
  return n < 12 ? null : {x: scale * sx / n, y: scale * sy / n, n};
}

// The share of pixels that differ between two shots of the same size.
function difference(a, b) {
  let n = 0;
  for (let i = 0; i < a.pixels.length; i += 4) {
    if (Math.abs(a.pixels[i] - b.pixels[i]) + Math.abs(a.pixels[i + 1] - b.pixels[i + 1]) +
        Math.abs(a.pixels[i + 2] - b.pixels[i + 2]) > 30) ++n;
  }
  return n / (a.pixels.length / 4);
}

// Waits until the canvas shows something; a canvas that stays blank fails.
async function drawn(page, name, seconds) {
  for (let t = 0; t < seconds; t += 0.5) {
    const shot = await look(page, name);
    if (process.env.WEB_TEST_VERBOSE) console.log(`${name}: ${(100 * busy(shot)).toFixed(1)} % drawn`);
    if (busy(shot) > 0.02) return shot;
    await wait(500);
  }
  fail(`${name}: the canvas stayed blank for ${seconds} s`);
}

// Whether the simulated advert (a white card in the middle) covers the game.
function advert(shot) {
  const i = 4 * (Math.floor(shot.height * 0.75) * shot.width + Math.floor(shot.width / 2));
  return shot.pixels[i] > 235 && shot.pixels[i + 1] > 235 && shot.pixels[i + 2] > 235;
}

// Closes the simulated advert by its mark in the top right corner, when one is up.
async function dismissAdvert(page, name) {
  if (!advert(await look(page, name))) return;
  await click(page, {x: 1220, y: 60});
  await wait(1500);
}

async function click(page, at) {
  await page.mouse.move(at.x, at.y);
  await page.mouse.down();
  await wait(120);
  await page.mouse.up();
}

try {
  const page = await browser.newPage();
  page.on('pageerror', e => errors.push(e.message));
  page.on('console', m => { if (m.type() === 'error') errors.push(m.text()); });
  const response = await page.goto(address, {waitUntil: 'load'});
  if (!response.ok()) fail(`the page answered ${response.status()} at ${address}`);

  const consent = await drawn(page, '1-consent', 90);
  const accept = orange(consent, consent.height * 0.6, consent.height);
  if (!accept) fail('1-consent: no Accept button (orange, lower half) on the first screen');
  console.log('web-test: consent screen drawn');
  await click(page, accept);
  await wait(3000);
  const menu = await drawn(page, '2-menu', 30);
  if (difference(consent, menu) < 0.05) fail('2-menu: Accept left the consent screen up');
  console.log('web-test: Accept leads to the main menu');

  // A new player is shown how to drive first; its orange PLAY closes it, and then the main
  // menu's PLAY (orange, in the middle) starts the next level: level 1.
  const close = orange(menu, menu.height * 0.5, menu.height * 0.65);
  if (!close) fail('2-menu: no orange PLAY on the how-to-drive dialog');
  await click(page, close);
  await wait(1500);
  const bare = await look(page, '2-menu-bare');
  const play = orange(bare, bare.height * 0.5, bare.height * 0.65);
  if (!play) fail('2-menu-bare: no orange PLAY on the main menu');
  await click(page, play);
  await wait(2500);
  // The level list comes up under the simulated advert; its close mark is in the top right
  // corner, and level 1 is the list's first tile (the layout at 1280 x 720).
  await dismissAdvert(page, '3-advert');
  await look(page, '3-levels');
  await click(page, {x: 190, y: 177});
  await wait(5000);
  // Another advert may come up as the level loads.
  await dismissAdvert(page, '3-level-advert');
  await wait(1000);
  const level = await drawn(page, '3-level', 30);
  if (difference(bare, level) < 0.05) fail('3-level: the play button did not start a level');
  console.log('web-test: level 1 started');

  // The car moves: holding the gas changes more of the picture than standing still does.
  const still0 = await look(page, '4-still-a');
  await wait(1500);
  const still1 = await look(page, '4-still-b');
  await page.keyboard.down('ArrowUp');
  await wait(1500);
  const moved = await look(page, '5-gas');
  await page.keyboard.up('ArrowUp');
  const idle = difference(still0, still1);
  const gas = difference(still1, moved);
  console.log(`web-test: picture changed ${(100 * idle).toFixed(1)} % standing, ` +
              `${(100 * gas).toFixed(1)} % with the gas held`);
  if (gas < 0.05 || gas < 2 * idle) fail('5-gas: holding the gas did not move the car');
  console.log('web-test: holding the gas moves the car');

  // From a stop, so the turns below meet no cone.
  await page.keyboard.down('Space');
  await wait(2000);
  await page.keyboard.up('Space');

  // A page put in the background pauses the level, as switching windows does.
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', {value: true, configurable: true});
    Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await wait(500);
  const paused = await page.evaluate(() => Module._conedrive_probe_paused());
  await page.evaluate(() => {
    delete document.hidden;
    delete document.visibilityState;
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await look(page, '5-hidden-paused');
  if (paused !== 1) fail('5-hidden: a hidden page did not pause the level');
  console.log('web-test: a hidden page pauses the level');
  // Escape resumes the drive.
  await page.keyboard.press('Escape');
  await wait(1000);
  if (await page.evaluate(() => Module._conedrive_probe_paused()) !== 0) {
    fail('5-hidden: Escape did not resume the level');
  }

  // Two fingers at once: one on GAS (bottom right), one on the steer-right button (bottom
  // left). Each must hold its own control: the car speeds up and steers right together.
  const touch = await page.createCDPSession();
  await touch.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
  const gasAt = {x: 1167, y: 600, id: 1}, rightAt = {x: 273, y: 607, id: 2};
  const probe = () => page.evaluate(() => ({speed: Module._conedrive_probe_speed(),
                                            gas: Module._conedrive_probe_gas(),
                                            steer: Module._conedrive_probe_steer()}));
  const before = await probe();
  await touch.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [gasAt]});
  await touch.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [gasAt, rightAt]});
  await wait(700);
  const held = await probe();
  await look(page, '5-two-fingers');
  await touch.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  console.log(`web-test: two fingers held: gas ${held.gas.toFixed(2)}, steer ` +
              `${held.steer.toFixed(2)}, speed ${before.speed.toFixed(1)} -> ${held.speed.toFixed(1)} m/s`);
  if (held.gas < 0.5) fail('5-two-fingers: the finger on GAS was not honoured beside the other');
  if (held.steer < 0.3) fail('5-two-fingers: the finger on steer right was not honoured beside the other');
  if (held.speed <= before.speed + 0.5) fail('5-two-fingers: the car did not speed up under two fingers');
  console.log('web-test: gas and steering held by two fingers at once drive the car');

  // Progress (here the accepted consent) is in IndexedDB: a reload goes past the consent
  // screen. Hiding the page first is what a closing tab does.
  await page.evaluate(() => window.dispatchEvent(new Event('pagehide')));
  await wait(1000);
  await page.reload({waitUntil: 'load'});
  await drawn(page, '6-reload', 90);
  await wait(3000);
  const settled = await look(page, '6-reload');
  if (difference(settled, consent) < 0.05) fail('6-reload: the consent screen came back after a reload');
  if (difference(settled, bare) > difference(settled, menu)) {
    fail('6-reload: the how-to-drive dialog came back after a reload');
  }
  console.log('web-test: a reload keeps the progress');
  if (errors.length) fail('the page reported errors:\n  ' + errors.join('\n  '));
  console.log('web-test: browser test passed');
} catch (e) {
  if (!process.exitCode) {
    console.error('web-test: FAIL: ' + e.message);
    process.exitCode = 1;
  }
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, {recursive: true, force: true});
}
