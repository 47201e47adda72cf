// What the browser scripts share: a static server for build/web on 127.0.0.1, Debian's
// chromium on SwiftShader, screenshots read back as pixels, and the way a new player gets from
// the consent screen to level 1 at 1280 x 720.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const wait = ms => new Promise(r => setTimeout(r, ms));

export function fail(why) {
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

// A static server on 127.0.0.1 with the types a browser insists on; `extra` maps a path to
// a page of its own (the benchmarks' bare page).
export async function serve(site, extra = {}) {
  const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                 '.data': 'application/octet-stream'};
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (extra[name] !== undefined) {
      res.writeHead(200, {'Content-Type': 'text/html'});
      res.end(extra[name]);
      return;
    }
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
  return {address: `http://127.0.0.1:${server.address().port}/`, close: () => server.close()};
}

// Headless chromium on SwiftShader with a profile of its own, removed by close().
export async function launch(viewport = {width: 1280, height: 720}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'conedrive-web-'));
  const args = ['--use-gl=swiftshader', '--enable-unsafe-swiftshader',
                '--autoplay-policy=no-user-gesture-required', '--user-data-dir=' + profile];
  // Chromium's sandbox refuses to run as root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  let browser;
  try {
    browser = await puppeteer.launch({executablePath: findChromium(), headless: true, args,
                                      defaultViewport: viewport});
  } catch (e) {
    fs.rmSync(profile, {recursive: true, force: true});
    fail('Chromium cannot start: ' + e.message);
  }
  return {browser, close: async () => {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }};
}

// The page's pixels as the screen shows them, read back through the browser's PNG decoder at
// a quarter of the size (plenty to judge by, and quick to hand over).
const scale = 4;
export function shooter(shots) {
  fs.mkdirSync(shots, {recursive: true});
  return async (page, name) => {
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
    return {width: c.width, height: c.height, ratio: window.devicePixelRatio,
            pixels: Array.from(g.getImageData(0, 0, c.width, c.height).data)};
  }, png, scale);
  };
}

// How many pixels are far from the first one: 0 for a blank canvas.
export function busy(shot) {
  const p = shot.pixels;
  let n = 0;
  for (let i = 0; i < p.length; i += 4) {
    if (Math.abs(p[i] - p[0]) + Math.abs(p[i + 1] - p[1]) + Math.abs(p[i + 2] - p[2]) > 60) ++n;
  }
  return n / (p.length / 4);
}

// The centre of the game's orange (buttons, the title) within rows [y0, y1) of the shot.
export function orange(shot, y0, y1) {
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
  // In page units, where a click lands.
  const unit = scale / (shot.ratio || 1);
  return n < 12 ? null : {x: unit * sx / n, y: unit * sy / n, n};
}

// The share of pixels that differ between two shots of the same size.
export function difference(a, b) {
  let n = 0;
  for (let i = 0; i < a.pixels.length; i += 4) {
    if (Math.abs(a.pixels[i] - b.pixels[i]) + Math.abs(a.pixels[i + 1] - b.pixels[i + 1]) +
        Math.abs(a.pixels[i + 2] - b.pixels[i + 2]) > 30) ++n;
  }
  return n / (a.pixels.length / 4);
}

// Waits until the canvas shows something; a canvas that stays blank fails.
export async function drawn(look, page, name, seconds) {
  for (let t = 0; t < seconds; t += 0.5) {
    const shot = await look(page, name);
    if (process.env.WEB_TEST_VERBOSE) console.log(`${name}: ${(100 * busy(shot)).toFixed(1)} % drawn`);
    if (busy(shot) > 0.02) return shot;
    await wait(500);
  }
  fail(`${name}: the canvas stayed blank for ${seconds} s`);
}

// Whether the simulated advert (a white card in the middle) covers the game.
export function advert(shot) {
  const i = 4 * (Math.floor(shot.height * 0.75) * shot.width + Math.floor(shot.width / 2));
  return shot.pixels[i] > 235 && shot.pixels[i + 1] > 235 && shot.pixels[i + 2] > 235;
}

// Closes the simulated advert by its mark in the top right corner, when one is up.
export async function dismissAdvert(look, page, name) {
  if (!advert(await look(page, name))) return;
  await click(page, {x: 1220, y: 60});
  await wait(1500);
}

export async function click(page, at) {
  await page.mouse.move(at.x, at.y);
  await page.mouse.down();
  await wait(120);
  await page.mouse.up();
}

// From the consent screen to level 1 as a new player at 1280 x 720, checking each screen;
// the shots it reads along the way, for the checks that follow.
export async function playToLevelOne(page, look) {
  const consent = await drawn(look, page, '1-consent', 90);
  const accept = orange(consent, consent.height * 0.6, consent.height);
  if (!accept) fail('1-consent: no Accept button (orange, lower half) on the first screen');
  console.log('web-test: consent screen drawn');
  await click(page, accept);
  // The consent scene's loading panel, with its bar, stays up six seconds.
  await wait(7000);
  const menu = await drawn(look, page, '2-menu', 30);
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
  await dismissAdvert(look, page, '3-advert');
  await look(page, '3-levels');
  await click(page, {x: 190, y: 177});
  await wait(5000);
  // Another advert may come up as the level loads.
  await dismissAdvert(look, page, '3-level-advert');
  await wait(1000);
  const level = await drawn(look, page, '3-level', 30);
  if (difference(bare, level) < 0.05) fail('3-level: the play button did not start a level');
  console.log('web-test: level 1 started');
  return {consent, menu, bare, level};
}
