// Plays the web build in headless Chromium as a new player would: the consent screen is
// drawn, Accept leads to the main menu, level 1 starts, holding the gas moves the car, a
// hidden page pauses the level, two fingers hold gas and steering at once, a reload keeps
// the progress, a link opens in a new tab, and the canvas follows a new window size and
// pixel ratio. Screenshots go to the folder given as the second argument.
// Usage: node browser.mjs BUILD_WEB_DIR SHOT_DIR
import {click, difference, drawn, fail, launch, playToLevelOne, serve, shooter, wait}
  from './harness.mjs';

const [site, shots] = process.argv.slice(2);
if (!site || !shots) {
  console.error('usage: node browser.mjs BUILD_WEB_DIR SHOT_DIR');
  process.exit(2);
}
const look = shooter(shots);
const server = await serve(site);
const address = server.address;
let chromium;
try {
  chromium = await launch();
} catch (e) {
  server.close();
  throw e;
}
const browser = chromium.browser;
const errors = [];

try {
  const page = await browser.newPage();
  page.on('pageerror', e => errors.push(e.message));
  page.on('console', m => { if (m.type() === 'error') errors.push(m.text()); });
  const response = await page.goto(address, {waitUntil: 'load'});
  if (!response.ok()) fail(`the page answered ${response.status()} at ${address}`);

  const {consent, menu, bare} = await playToLevelOne(page, look);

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
  await drawn(look, page, '6-reload', 90);
  // Past the six seconds of the consent scene's loading panel.
  await wait(7000);
  const settled = await look(page, '6-reload');
  if (difference(settled, consent) < 0.05) fail('6-reload: the consent screen came back after a reload');
  if (difference(settled, bare) > difference(settled, menu)) {
    fail('6-reload: the how-to-drive dialog came back after a reload');
  }
  console.log('web-test: a reload keeps the progress');

  // The main menu's More opens the developer's page in a new tab; the game's page stays.
  const opened = browser.waitForTarget(t => t.url().startsWith('https://'), {timeout: 10000})
    .catch(() => null);
  await click(page, {x: 1180, y: 580});
  const tab = await opened;
  if (!tab) fail('7-link: More opened no new tab');
  if (tab === page.target() || page.url() !== address) fail('7-link: the link replaced the game\'s page');
  console.log(`web-test: a link opens in a new tab (${tab.url()})`);
  // The canvas follows a new window size and pixel ratio: it fills the page, with 1 to 2
  // pixels a unit (fewer than the ratio once slow frames have stepped it down).
  await page.bringToFront();
  await page.setViewport({width: 960, height: 540, deviceScaleFactor: 2});
  await wait(1500);
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return {w: c.width, h: c.height, cssW: c.clientWidth, cssH: c.clientHeight};
  });
  const ratio = canvas.w / canvas.cssW;
  console.log(`web-test: at 960 x 540 and 2x the canvas is ${canvas.w} x ${canvas.h} pixels`);
  if (canvas.cssW !== 960 || canvas.cssH !== 540) fail('8-resize: the canvas does not fill the page');
  if (ratio < 1 || ratio > 2 || Math.abs(canvas.h / canvas.cssH - ratio) > 0.01) {
    fail('8-resize: the canvas\'s pixels do not follow the page');
  }
  await drawn(look, page, '8-resized', 10);
  if (errors.length) fail('the page reported errors:\n  ' + errors.join('\n  '));
  console.log('web-test: browser test passed');
} catch (e) {
  if (!process.exitCode) {
    console.error('web-test: FAIL: ' + e.message);
    process.exitCode = 1;
  }
} finally {
  await chromium.close();
  server.close();
}
