// Drives the browser build in headless chromium: serves the page folder on a
// local port, opens the page with a run in its address, waits for the run's
// result ("sniper: exit CODE" in the title, the message in the console),
// takes a screenshot and checks it is more than a blank frame.
//   node drive.js PAGE_DIR OUT_DIR CASE [--native SNIPER]
// Exit 0 when the case passed; otherwise 1 with the reason.
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');

const [pageDir, outDir, caseName, ...rest] = process.argv.slice(2);
if (!pageDir || !outDir || !caseName) {
  console.error('usage: node drive.js PAGE_DIR OUT_DIR CASE [--native SNIPER]');
  process.exit(2);
}
const nativeAt = rest.indexOf('--native');
const nativeSniper = nativeAt >= 0 ? rest[nativeAt + 1] : null;
const chromium = process.env.SNIPER_CHROMIUM || '/usr/bin/chromium';
fs.mkdirSync(outDir, { recursive: true });

// A frame counts as drawn when it has more than a handful of colours and
// more than this share of its pixels differ from the commonest colour (an
// advertisement's title on a plain backdrop is about 2 %).
const kDrawnShare = 0.005;
const kDrawnColours = 4;

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.scn': 'text/plain' };

function serve(root) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    let file = path.normalize(path.join(root, decodeURIComponent(url.pathname)));
    if (!file.startsWith(path.resolve(root))) { res.writeHead(403); res.end(); return; }
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    fs.readFile(file, (err, data) => {
      if (err) { res.writeHead(404); res.end('not found'); return; }
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                           'Cache-Control': 'no-store' });
      res.end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function launch(profile, extraArgs = []) {
  return puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
           '--ignore-gpu-blocklist', '--window-size=1280,720', ...extraArgs],
    defaultViewport: { width: 1280, height: 720 },
  });
}

// Opens the page and waits for its result; returns {code, message, console}.
async function run(browser, url, { timeoutMs = 240000, beforeLoad } = {}) {
  const page = await browser.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('page error: ' + e.message));
  if (beforeLoad) await beforeLoad(page);
  const started = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  try {
    await page.waitForFunction(() => /^sniper: exit /.test(document.title),
                               { timeout: timeoutMs, polling: 100 });
  } catch (e) {
    throw new Error(`${url} gave no result in ${timeoutMs / 1000} s; its console:\n  ` +
                    lines.slice(-20).join('\n  '));
  }
  const title = await page.title();
  const code = Number(title.replace('sniper: exit ', ''));
  const exitLine = lines.filter((l) => l.startsWith('sniper: exit ')).pop() || '';
  const message = exitLine.replace(/^sniper: exit -?[0-9]+:? ?/, '');
  const shown = await page.evaluate(() => {
    const m = document.getElementById('message');
    return m && m.style.display === 'block' ? m.textContent : '';
  });
  return { page, code, message, shown, lines, seconds: (Date.now() - started) / 1000 };
}

// Colours of a PNG, counted by a 2D canvas in a page of its own.
async function colourStats(browser, file) {
  const page = await browser.newPage();
  const src = 'data:image/png;base64,' + fs.readFileSync(file).toString('base64');
  const stats = await page.evaluate(async (url) => {
    const img = new Image();
    img.src = url;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const ctx = c.getContext('2d');
    ctx.drawImage(img, 0, 0);
    const d = ctx.getImageData(0, 0, c.width, c.height).data;
    const counts = new Map();
    for (let i = 0; i < d.length; i += 4) {
      const key = ((d[i] >> 3) << 10) | ((d[i + 1] >> 3) << 5) | (d[i + 2] >> 3);
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    let top = 0;
    for (const n of counts.values()) top = Math.max(top, n);
    // Near-black pixels: what a scope's frame paints around its circle.
    let dark = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i] < 12 && d[i + 1] < 12 && d[i + 2] < 12) ++dark;
    return { colours: counts.size, share: 1 - top / (d.length / 4), dark: dark / (d.length / 4) };
  }, src);
  await page.close();
  return stats;
}

async function screenshot(page, name) {
  const file = path.join(outDir, name + '.png');
  await page.screenshot({ path: file });
  const stats = await colourStats(page.browser(), file);
  const { colours, share } = stats;
  const what = `${colours} colours, ${(100 * share).toFixed(1)} % off the commonest`;
  if (colours < kDrawnColours || share < kDrawnShare)
    throw new Error(`${file} is a blank frame (${what})`);
  console.log(`screenshot ${file} (${what})`);
  return stats;
}

function expectExit(result, code, what) {
  if (result.code !== code) {
    const tail = result.lines.slice(-15).join('\n  ');
    throw new Error(`${what}: exit ${result.code}, expected ${code}: ${result.message}\n  ${tail}`);
  }
}

// The summary line without its wall-clock seconds, which differ run to run.
function summaryOf(text) {
  const line = text.split('\n').filter((l) => l.startsWith('summary:')).pop();
  if (!line) throw new Error('no summary line in:\n' + text);
  return line.replace(/ real [0-9.]+ s,/, '');
}

const cases = {
  // Every scenario that ends in a screenshot: it must pass and show a frame.
  async scenario(base, browser, name) {
    const r = await run(browser, `${base}?scenario=${name}&fresh=1`);
    expectExit(r, 0, `scenario ${name}`);
    for (const l of r.lines) if (/^frame time /.test(l)) console.log(l);
    await screenshot(r.page, name);
  },

  async autoplay(base, browser) {
    const r = await run(browser, `${base}?autoplay=1-3&seed=7&fresh=1`);
    expectExit(r, 0, 'autoplay of missions 1-3');
    const browserSummary = summaryOf(r.lines.join('\n'));
    console.log('browser: ' + browserSummary);
    if (!nativeSniper) throw new Error('the autoplay case needs --native SNIPER to compare with');
    const save = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'sniper-web-')), 'save.db');
    const native = execFileSync(nativeSniper, ['--headless', '--autoplay', '--missions', '1-3',
                                               '--seed', '7', '--save', save, '--fresh-save'],
                                { encoding: 'utf8' });
    const desktopSummary = summaryOf(native);
    console.log('desktop: ' + desktopSummary);
    if (browserSummary !== desktopSummary) throw new Error('the browser played a different run');
    await screenshot(r.page, 'autoplay');
  },

  // Progress made in one visit is there after a reload.
  async reload(base, browser) {
    const first = await run(browser, `${base}?scenario=mission1_win&fresh=1`);
    expectExit(first, 0, 'winning mission 1');
    await first.page.close();
    const second = await run(browser, `${base}?scenario=web_saved_progress`);
    expectExit(second, 0, 'the reloaded page reading the progress');
    await screenshot(second.page, 'reload');
  },

  // Bad addresses and bad scenario files end with a message on the page.
  async badInput(base, browser) {
    const table = [
      { query: '?scenario=no_such_scenario', code: 2, text: /no scenario "no_such_scenario"/ },
      { query: '?scenario=..%2Fsecret', code: 2, text: /scenario name is made of/ },
      { query: '?scenario=web_malformed', code: 2, text: /line 3: unknown command 'fly'/ },
      { query: '?scenario=web_failing_check&fresh=1', code: 1, text: /line [0-9]+: expected/ },
      { query: '?autoplay=one-two', code: 2, text: /missions "one-two"/ },
    ];
    for (const c of table) {
      const r = await run(browser, base + c.query, { timeoutMs: 60000 });
      expectExit(r, c.code, c.query);
      const said = r.shown + ' ' + r.message;
      if (!c.text.test(said)) throw new Error(`${c.query}: the page said "${said}", expected ${c.text}`);
      console.log(`${c.query}: exit ${r.code}: ${said.trim()}`);
      await r.page.close();
    }
  },

  // Storage full: the page says so and the progress stored before is kept.
  // This chromium ignores a quota set through its debugging protocol, so
  // the page's storage is refused the way a full one is: each copy to
  // IndexedDB that stores something is aborted with a QuotaExceededError,
  // as the browser aborts a transaction that does not fit.
  async quota(base, browser) {
    const first = await run(browser, `${base}?scenario=mission1_win&fresh=1`);
    expectExit(first, 0, 'winning mission 1');
    await first.page.close();
    const refuse = (page) => page.evaluateOnNewDocument(() => {
      // Only a transaction that stores something is refused: reading the
      // save back goes through a read-write transaction as well.
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function () {
        const tx = this.transaction;
        if (!tx.sniperRefused) {
          tx.sniperRefused = true;
          const full = new DOMException('the storage quota is exceeded', 'QuotaExceededError');
          Object.defineProperty(tx, 'error', { get: () => full });
          setTimeout(() => { try { tx.abort(); } catch (e) { /* already over */ } }, 0);
        }
        return put.apply(this, arguments);
      };
    });
    const full = await run(browser, `${base}?scenario=web_overwrite_progress`,
                           { timeoutMs: 60000, beforeLoad: refuse });
    expectExit(full, 0, 'writing progress with the storage full');
    if (!/storage for the page is full/.test(full.shown))
      throw new Error('no storage-full message on the page: "' + full.shown + '"');
    console.log('storage full: ' + full.shown);
    await screenshot(full.page, 'quota');
    await full.page.close();
    const after = await run(browser, `${base}?scenario=web_saved_progress`);
    expectExit(after, 0, 'the progress stored before the storage filled');
  },

  // The first frame of the game itself, and its frame time in mission 1.
  async firstFrame(base, browser) {
    const page = await browser.newPage();
    const lines = [];
    page.on('console', (m) => lines.push(m.text()));
    await page.goto(`${base}?fresh=1`, { waitUntil: 'load' });
    await page.waitForFunction(() => !!window.Module && window.Module.sniperFirstFrameMs !== undefined,
                               { timeout: 60000, polling: 50 });
    const ms = await page.evaluate(() => window.Module.sniperFirstFrameMs);
    console.log(`first frame ${ms.toFixed(0)} ms after the page started loading`);
    await screenshot(page, 'mainmenu_live');
  },
};

// Where the page draws the button bound to `operation`, in CSS pixels.
async function buttonAt(page, operation) {
  await page.waitForFunction((op) => window.Module && Module.calledRun &&
                             Module.ccall('sniper_button_centre', 'number', ['string'], [op]) >= 0,
                             { timeout: 60000, polling: 100 }, operation);
  return page.evaluate((op) => {
    const packed = Module.ccall('sniper_button_centre', 'number', ['string'], [op]);
    const canvas = document.getElementById('canvas');
    const r = canvas.getBoundingClientRect();
    return { x: r.left + Math.floor(packed / 65536) * r.width / canvas.width,
             y: r.top + (packed % 65536) * r.height / canvas.height };
  }, operation);
}

async function livePage(browser, url) {
  const page = await browser.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.Module && Module.sniperFirstFrameMs !== undefined,
                             { timeout: 60000, polling: 50 });
  return { page, lines };
}

async function waitForLine(live, pattern, what) {
  const until = Date.now() + 60000;
  while (Date.now() < until) {
    if (live.lines.some((l) => pattern.test(l))) return;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`${what}: no console line ${pattern}; the console:\n  ` + live.lines.slice(-15).join('\n  '));
}

// The game itself, driven by real browser events: a mouse click on START
// opens the mission, so does a finger's tap; in the mission a tap on ZOOM
// brings the scope up.
cases.input = async (base, browser) => {
  const setup = await run(browser, `${base}?scenario=mainmenu&fresh=1`);
  expectExit(setup, 0, 'the main menu of a returning player');
  await setup.page.close();

  const mouse = await livePage(browser, `${base}?verbose=1`);
  const start = await buttonAt(mouse.page, 'OnStartClick');
  await mouse.page.mouse.click(start.x, start.y);
  await waitForLine(mouse, /scene 'gameplay' loaded/, 'START clicked with the mouse');
  console.log(`mouse click at ${start.x.toFixed(0)},${start.y.toFixed(0)} opened the mission`);
  await mouse.page.close();

  const touch = await livePage(browser, `${base}?verbose=1`);
  const at = await buttonAt(touch.page, 'OnStartClick');
  const cdp = await touch.page.target().createCDPSession();
  const tap = async (point) => {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
    await new Promise((r) => setTimeout(r, 100));
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  };
  await tap({ x: at.x, y: at.y, id: 1 });
  await waitForLine(touch, /scene 'gameplay' loaded/, 'START tapped');
  console.log('a tap on START opened the mission');

  // In the mission a tap on ZOOM brings the scope up (its black frame
  // fills most of the screen).
  await buttonAt(touch.page, 'OnzoomClickdown');
  // The mission's opening seconds pass (the view comes up from the map).
  await new Promise((r) => setTimeout(r, 4000));
  const zoom = await buttonAt(touch.page, 'OnzoomClickdown');
  const before = await screenshot(touch.page, 'touch_mission');
  await tap({ x: zoom.x, y: zoom.y, id: 2 });
  await new Promise((r) => setTimeout(r, 1000));
  const scoped = await screenshot(touch.page, 'touch_scoped');
  const pct = (v) => (100 * v).toFixed(0) + ' %';
  if (!(scoped.dark > before.dark + 0.25))
    throw new Error(`ZOOM tapped did not bring up the scope: dark ${pct(before.dark)} before, ` +
                    `${pct(scoped.dark)} after`);
  console.log(`a tap on ZOOM brought up the scope: dark ${pct(before.dark)} -> ${pct(scoped.dark)} of the screen`);

  // Fingers work at once: with a thumb resting on the movement stick, the
  // other thumb's tap on ZOOM puts the scope down again, and the stick's
  // thumb lifting afterwards changes nothing.
  const stick = await touch.page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { x: r.left + 0.13 * r.width, y: r.top + 0.71 * r.height };
  });
  const resting = { x: stick.x, y: stick.y, id: 3 };
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [resting] });
  await new Promise((r) => setTimeout(r, 300));
  const zoomAgain = await buttonAt(touch.page, 'OnzoomClickdown');
  const second = { x: zoomAgain.x, y: zoomAgain.y, id: 4 };
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [resting, second] });
  await new Promise((r) => setTimeout(r, 100));
  // A touchEnd lifts the fingers it lists.
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [second] });
  await new Promise((r) => setTimeout(r, 1000));
  const down = await screenshot(touch.page, 'touch_two_fingers');
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  if (!(down.dark < scoped.dark - 0.25))
    throw new Error(`ZOOM tapped by a second finger, the first on the stick, did not put the scope down: ` +
                    `dark ${pct(scoped.dark)} before, ${pct(down.dark)} after`);
  console.log(`a second finger's tap on ZOOM, the first on the stick, put the scope down: ` +
              `dark ${pct(scoped.dark)} -> ${pct(down.dark)}`);

  // A finger is not also a mouse click: with the mouse last over ZOOM, a tap
  // on the open sky leaves the scope down.
  const overZoom = await buttonAt(touch.page, 'OnzoomClickdown');
  await touch.page.mouse.move(overZoom.x, overZoom.y);
  const sky = await touch.page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left + 0.6 * r.width, y: r.top + 0.2 * r.height, id: 5 };
  });
  await tap(sky);
  await new Promise((r) => setTimeout(r, 1000));
  const after = await screenshot(touch.page, 'touch_not_a_click');
  if (after.dark > down.dark + 0.25)
    throw new Error(`a tap on the sky also clicked ZOOM under the mouse: dark ${pct(down.dark)} -> ${pct(after.dark)}`);
  console.log('a tap on the sky did not click ZOOM where the mouse last was');
};

// A tab that is hidden (another app, the screen off) gets no more frames,
// and a phone may end it unseen: the save is copied out the moment it is
// hidden, not at the next frame. Before its save has been read, a page never
// copies out (an unread, empty folder would delete the stored save).
cases.hiddenTab = async (base, browser) => {
  const live = await livePage(browser, `${base}?fresh=1`);
  const started = await live.page.evaluate(() => new Promise((resolve) => {
    const storage = Module.sniperStorage;
    const settle = () => {
      if (storage.busy) return setTimeout(settle, 5);
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      document.dispatchEvent(new Event('visibilitychange'));
      resolve({ ready: storage.ready, copying: storage.busy });
    };
    settle();
  }));
  if (!started.ready) throw new Error('the page never marked its save as read');
  if (!started.copying) throw new Error('hiding the tab started no copy of the save');
  console.log('hiding the tab started a copy of the save at once');
};

// For bench/browser_frames.sh, not a test: the live game's frame interval
// in mission 1 through the scope (the browser's frame callbacks, which wait
// for the drawing), over five seconds.
cases.liveFrames = async (base, browser) => {
  const setup = await run(browser, `${base}?scenario=mainmenu&fresh=1`);
  await setup.page.close();
  const live = await livePage(browser, `${base}?verbose=1`);
  const start = await buttonAt(live.page, 'OnStartClick');
  await live.page.mouse.click(start.x, start.y);
  await waitForLine(live, /scene 'gameplay' loaded/, 'START clicked');
  await buttonAt(live.page, 'OnzoomClickdown');
  await new Promise((r) => setTimeout(r, 4000));
  const zoom = await buttonAt(live.page, 'OnzoomClickdown');
  await live.page.mouse.click(zoom.x, zoom.y);
  await new Promise((r) => setTimeout(r, 1000));
  const ms = await live.page.evaluate(() => new Promise((resolve) => {
    const times = [];
    const tick = (t) => {
      times.push(t);
      if (t - times[0] < 5000) requestAnimationFrame(tick);
      else resolve(times.slice(1).map((v, i) => v - times[i]).sort((a, b) => a - b));
    };
    requestAnimationFrame(tick);
  }));
  const at = (q) => ms[Math.min(ms.length - 1, Math.floor(ms.length * q))].toFixed(2);
  console.log(`live frame interval over ${ms.length} frames: median ${at(0.5)} ms, 90th percentile ${at(0.9)} ms`);
  await screenshot(live.page, 'live_frames');
};

// A phone's screen, held sideways and then upright: the canvas follows the
// viewport at its device pixels.
cases.resize = async (base, browser) => {
  const live = await livePage(browser, `${base}?fresh=1`);
  const shapes = [{ width: 1170, height: 540, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
                  { width: 540, height: 1170, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
                  { width: 1280, height: 720, deviceScaleFactor: 1 }];
  for (const shape of shapes) {
    await live.page.setViewport(shape);
    const want = [shape.width * shape.deviceScaleFactor, shape.height * shape.deviceScaleFactor];
    await live.page.waitForFunction((w, h) => {
      const c = document.getElementById('canvas');
      return c.width === w && c.height === h;
    }, { timeout: 20000, polling: 100 }, want[0], want[1]);
    await new Promise((r) => setTimeout(r, 500));
    await screenshot(live.page, `viewport_${want[0]}x${want[1]}`);
  }
};

cases.noWebGl = async (base, browser, name, reopen) => {
  const b = await reopen(['--disable-webgl', '--disable-webgl2']);
  try {
    const r = await run(b, base, { timeoutMs: 30000 });
    expectExit(r, 3, 'a browser without WebGL 2');
    if (!/needs WebGL 2/.test(r.shown)) throw new Error('no WebGL message on the page: ' + r.shown);
    console.log('no WebGL 2: ' + r.shown);
  } finally {
    await b.close();
  }
};

async function main() {
  const server = await serve(pageDir);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'sniper-chromium-'));
  const [kind, arg] = caseName.split(':');
  const handler = cases[kind];
  if (!handler) {
    console.error(`unknown case '${caseName}'; the cases are ${Object.keys(cases).join(', ')}`);
    process.exit(2);
  }
  const reopen = (extra) => launch(fs.mkdtempSync(path.join(os.tmpdir(), 'sniper-chromium-')), extra);
  const browser = kind === 'noWebGl' ? null : await launch(profile);
  let failed = null;
  try {
    await handler(base, browser, arg, reopen);
  } catch (e) {
    failed = e;
  }
  if (browser) await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
  if (failed) {
    console.error(`FAILED ${caseName}: ${failed.message}`);
    process.exit(1);
  }
  console.log(`passed ${caseName}`);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
