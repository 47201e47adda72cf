// Figures for bench/README.md, each against a bare WebGL 2 page measured in the same run on
// the same SwiftShader: (1) navigation to the first frame, (2) a frame of level 1 with the
// gas held. Not part of ./test: it reports and checks nothing. The host is shared, so read
// the ratios rather than the milliseconds.
// Usage: node bench.mjs BUILD_WEB_DIR [ROUNDS]
import {launch, playToLevelOne, serve, shooter, wait} from './harness.mjs';
import os from 'node:os';
import path from 'node:path';

const [site, roundsArg] = process.argv.slice(2);
if (!site) {
  console.error('usage: node bench.mjs BUILD_WEB_DIR [ROUNDS]');
  process.exit(2);
}
const rounds = Number(roundsArg || 5);

// A canvas filling the window, cleared and one triangle drawn each frame: what any WebGL 2
// page pays for a frame.
const bare = `<!doctype html><html><head><style>html,body{margin:0;height:100%;overflow:hidden}
canvas{display:block;width:100vw;height:100vh}</style></head><body><canvas id="c"></canvas><script>
const c = document.getElementById('c');
c.width = innerWidth; c.height = innerHeight;
const gl = c.getContext('webgl2');
function shader(type, text) { const s = gl.createShader(type); gl.shaderSource(s, text); gl.compileShader(s); return s; }
const p = gl.createProgram();
gl.attachShader(p, shader(gl.VERTEX_SHADER, '#version 300 es\\nvoid main(){vec2 v[3]=vec2[3](vec2(-1,-1),vec2(3,-1),vec2(-1,3));gl_Position=vec4(v[gl_VertexID],0,1);}'));
gl.attachShader(p, shader(gl.FRAGMENT_SHADER, '#version 300 es\\nprecision mediump float;out vec4 o;uniform float t;void main(){o=vec4(0.1,0.12,0.16+0.1*t,1);}'));
gl.linkProgram(p);
const t = gl.getUniformLocation(p, 't');
let n = 0;
function frame() {
  gl.clearColor(0.1, 0.12, 0.15, 1); gl.clear(gl.COLOR_BUFFER_BIT);
  gl.useProgram(p); gl.uniform1f(t, (n++ % 60) / 60); gl.drawArrays(gl.TRIANGLES, 0, 3);
  requestAnimationFrame(frame);
}
requestAnimationFrame(frame);
</script></body></html>`;

// Marks, from the start of navigation, the first clear and the first draw a page makes, and
// for the game the moment its runtime is ready (wasm compiled, saves read), just before main.
function watchFirstFrame() {
  let module;
  Object.defineProperty(window, 'Module', {configurable: true, get: () => module, set: m => {
    module = m;
    if (m && typeof m === 'object') m.onRuntimeInitialized = () => { window.__runtime = performance.now(); };
  }});
  const get = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
    const ctx = get.call(this, kind, ...rest);
    if (ctx && kind === 'webgl2' && !ctx.__watched) {
      ctx.__watched = true;
      const clear = ctx.clear, drawArrays = ctx.drawArrays, drawElements = ctx.drawElements;
      ctx.clear = function (...a) { window.__firstClear ??= performance.now(); return clear.apply(this, a); };
      ctx.drawArrays = function (...a) { window.__firstDraw ??= performance.now(); return drawArrays.apply(this, a); };
      ctx.drawElements = function (...a) { window.__firstDraw ??= performance.now(); return drawElements.apply(this, a); };
    }
    return ctx;
  };
}

async function firstFrame(browser, url) {
  const context = await browser.createBrowserContext();  // a first visit each time
  try {
    const page = await context.newPage();
    await page.evaluateOnNewDocument(watchFirstFrame);
    await page.goto(url, {waitUntil: 'load'});
    for (let i = 0; i < 600; ++i) {
      const t = await page.evaluate(() => window.__firstDraw);
      if (t !== undefined) break;
      await wait(50);
    }
    // After the first draw, its frame still has to be shown: one more frame.
    await page.evaluate(() => new Promise(r => requestAnimationFrame(() => r())));
    return await page.evaluate(() => {
      const loaded = name => {
        const e = performance.getEntriesByType('resource').find(r => r.name.endsWith(name));
        return e ? e.responseEnd : undefined;
      };
      return {clear: window.__firstClear, draw: window.__firstDraw, runtime: window.__runtime,
              wasm: loaded('conedrive.wasm'),
              data: loaded('conedrive.data')};
    });
  } finally {
    await context.close();
  }
}

// Frame-to-frame times over `seconds`, and (for the game) the time inside its frame callback.
async function frameTimes(page, seconds) {
  return page.evaluate(async seconds => {
    const gaps = [], inside = [];
    let start = 0;
    if (typeof Module !== 'undefined') {
      Module.preMainLoop = () => { start = performance.now(); };
      Module.postMainLoop = () => { inside.push(performance.now() - start); };
    }
    await new Promise(done => {
      let last = performance.now();
      const end = last + 1000 * seconds;
      function tick(now) {
        gaps.push(now - last);
        last = now;
        if (now < end) requestAnimationFrame(tick); else done();
      }
      requestAnimationFrame(tick);
    });
    if (typeof Module !== 'undefined') Module.preMainLoop = Module.postMainLoop = undefined;
    return {gaps, inside};
  }, seconds);
}

const median = a => [...a].sort((x, y) => x - y)[Math.floor(a.length / 2)];
const p95 = a => [...a].sort((x, y) => x - y)[Math.floor(a.length * 0.95)];
const ms = v => v === undefined ? '-' : v.toFixed(1);

const server = await serve(site, {'/bare.html': bare});
const chromium = await launch();
try {
  // (1) Alternating the two pages, so a slow moment of the host falls on both.
  const game = [], plain = [];
  for (let i = 0; i < rounds; ++i) {
    plain.push(await firstFrame(chromium.browser, server.address + 'bare.html'));
    game.push(await firstFrame(chromium.browser, server.address));
  }
  const gClear = median(game.map(r => r.clear)), gDraw = median(game.map(r => r.draw));
  const bDraw = median(plain.map(r => r.draw));
  console.log(`first frame, median of ${rounds}: bare page ${ms(bDraw)} ms; game: first clear ` +
              `${ms(gClear)} ms (${(gClear / bDraw).toFixed(2)}x), first draw ${ms(gDraw)} ms ` +
              `(${(gDraw / bDraw).toFixed(2)}x)`);
  console.log(`  the game's downloads done (median): .wasm ${ms(median(game.map(r => r.wasm)))} ms, ` +
              `.data ${ms(median(game.map(r => r.data)))} ms; runtime ready (before main) ` +
              `${ms(median(game.map(r => r.runtime)))} ms`);
  console.log(`  game runs (clear/draw): ${game.map(r => ms(r.clear) + '/' + ms(r.draw)).join(', ')}`);
  console.log(`  bare runs: ${plain.map(r => ms(r.draw)).join(', ')}`);

  // (2) The bare page's frames, then level 1's with the gas held, then the bare page again.
  const page = await chromium.browser.newPage();
  await page.goto(server.address + 'bare.html');
  await wait(1000);
  const bare1 = await frameTimes(page, 4);
  await page.goto(server.address);
  await playToLevelOne(page, shooter(path.join(os.tmpdir(), 'conedrive-bench-shots')));
  await page.keyboard.down('ArrowUp');
  await wait(300);
  const level = await frameTimes(page, 3);
  await page.keyboard.up('ArrowUp');
  await page.goto(server.address + 'bare.html');
  await wait(1000);
  const bare2 = await frameTimes(page, 4);
  const bareGaps = bare1.gaps.concat(bare2.gaps);
  console.log(`frame, 1280x720: bare page median ${ms(median(bareGaps))} ms, p95 ${ms(p95(bareGaps))}; ` +
              `level 1 median ${ms(median(level.gaps))} ms (${(median(level.gaps) / median(bareGaps)).toFixed(2)}x), ` +
              `p95 ${ms(p95(level.gaps))}; the game's own callback median ${ms(median(level.inside))} ms, ` +
              `p95 ${ms(p95(level.inside))} (${level.gaps.length} frames)`);
} finally {
  await chromium.close();
  server.close();
}
