// A first visit, screen by screen, for a person to look at: the loading bar, the consent
// screen, the main menu, options, the level list and level 1, on a 1280 x 720 desktop and
// on a 390 x 844 phone (upright, then turned). Not part of ./test: it checks nothing.
// Usage: node tour.mjs BUILD_WEB_DIR SHOT_DIR
import {click, dismissAdvert, drawn, launch, orange, serve, shooter, wait} from './harness.mjs';

const [site, shots] = process.argv.slice(2);
if (!site || !shots) {
  console.error('usage: node tour.mjs BUILD_WEB_DIR SHOT_DIR');
  process.exit(2);
}
const look = shooter(shots);
const server = await serve(site);

// A tap where a finger would land: a touch on a phone, a click on the desktop.
async function tap(page, at, phone) {
  if (phone) await page.touchscreen.tap(at.x, at.y);
  else await click(page, at);
}

async function visit(name, viewport, phone) {
  const chromium = await launch(viewport);
  try {
    const page = await chromium.browser.newPage();
    // A slow line, so the loading bar can be seen.
    const cdp = await page.createCDPSession();
    await cdp.send('Network.emulateNetworkConditions',
                   {offline: false, latency: 40, downloadThroughput: 4e6 / 8, uploadThroughput: 1e6});
    await page.goto(server.address, {waitUntil: 'domcontentloaded'});
    await wait(1500);
    await look(page, `${name}-0-loading`);
    await cdp.send('Network.emulateNetworkConditions',
                   {offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
    if (phone) {
      await wait(6000);
      await look(page, `${name}-1-upright`);
      await page.setViewport({...viewport, width: viewport.height, height: viewport.width});
      await wait(1000);
    }
    const size = page.viewport();
    const consent = await drawn(look, page, `${name}-2-consent`, 90);
    await wait(1000);
    await look(page, `${name}-2-consent`);
    const accept = orange(consent, consent.height * 0.6, consent.height);
    if (accept) await tap(page, accept, phone);
    // The game's own loading screen stays up while the game scene is built.
    let menu, close;
    for (let t = 0; t < 60 && !close; ++t) {
      await wait(500);
      menu = await look(page, `${name}-3-how-to-drive`);
      close = orange(menu, menu.height * 0.45, menu.height * 0.75);
    }
    if (close) await tap(page, close, phone);
    await wait(1500);
    const bare = await look(page, `${name}-4-main-menu`);
    // Options: bottom left of the main menu.
    await tap(page, {x: size.width * 150 / 1920, y: size.height * (1 - 210 / 1080)}, phone);
    await wait(1500);
    await look(page, `${name}-5-options`);
    await page.keyboard.press('Escape');
    await wait(1000);
    const play = orange(bare, bare.height * 0.45, bare.height * 0.7);
    if (play) await tap(page, play, phone);
    await wait(2500);
    await dismissAdvert(look, page, `${name}-6-advert`);
    await look(page, `${name}-6-levels`);
    // Level 1, the list's first tile; the list is laid out to the height, about the middle.
    const unit = size.height / 720;
    await tap(page, {x: size.width / 2 - 450 * unit, y: 177 * unit}, phone);
    await wait(5000);
    await dismissAdvert(look, page, `${name}-7-level-advert`);
    await wait(1000);
    await look(page, `${name}-7-level`);
    if (phone) {
      // Turned upright mid-drive: the prompt, and the level paused behind it.
      await page.setViewport(viewport);
      await wait(1500);
      await look(page, `${name}-8-upright-in-level`);
      await page.setViewport({...viewport, width: viewport.height, height: viewport.width});
    } else {
      await page.keyboard.press('Escape');
    }
    await wait(1500);
    await look(page, `${name}-8-paused`);
  } finally {
    await chromium.close();
  }
}

try {
  await visit('desktop', {width: 1280, height: 720}, false);
  await visit('phone', {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
              true);
} finally {
  server.close();
}
