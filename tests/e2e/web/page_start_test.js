// How the page starts and how it lets go, in headless chromium: the line
// shown while the game loads and the how-to beside it; a message naming what
// failed for each way the game cannot start (a browser without
// WebAssembly, kez.wasm missing or damaged, kez.js missing or damaged), each
// from a copy of the folder broken that way; the game started before the
// rest of the page has come, which then still reads, fits and plays it; the
// favicon and the manifest's
// icons served; and the browser's leave-page question during a game, not
// before the player has done anything and not once the game has ended.
//
//   node page_start_test.js --site FOLDER --chromium PATH
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { serve, launch, openSession, watchPage, screenRows, waitForScreen, atPrompt, answerOptions, sleep } =
  require('./page_session');
const { check, finish, parseArguments } = require('./page_checks');

const onOptions = (r) => r[0].includes("Player's name : _");

// Each way the game cannot start: what the player is told, and the detail
// behind the toggle.
const breakages = [
  { what: 'a browser without WebAssembly', message: /cannot run Kez: Kez needs WebAssembly/,
    detail: /WebAssembly is not available/, page: () => { delete window.WebAssembly; } },
  { what: 'the site out of reach for kez.wasm', message: /its site cannot be reached/,
    detail: /kez\.wasm could not be fetched/, abort: 'kez.wasm' },
  { what: 'kez.wasm missing', message: /A part of Kez is missing/, detail: /kez\.wasm: the server answered 404/,
    folder: (site) => fs.rmSync(path.join(site, 'kez.wasm')) },
  { what: 'kez.wasm damaged', message: /arrived damaged/, detail: /kez\.wasm is damaged: it is not WebAssembly/,
    folder: (site) => fs.writeFileSync(path.join(site, 'kez.wasm'), 'this is not WebAssembly') },
  { what: 'kez.wasm cut short', message: /arrived damaged/, detail: /kez\.wasm is damaged/,
    folder: (site) => {
      const file = path.join(site, 'kez.wasm');
      fs.writeFileSync(file, fs.readFileSync(file).subarray(0, 4000));
    } },
  { what: 'kez.wasm of another program, an empty module', message: /of two different versions/,
    detail: /kez\.wasm is not of this page's build: it is of build unknown/,
    folder: (site) => fs.writeFileSync(path.join(site, 'kez.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0])) },
  { what: 'kez.wasm of another build', message: /of two different versions/,
    detail: /kez\.wasm is not of this page's build: it is of build 0123456789abcdef/,
    folder: (site) => {
      const file = path.join(site, 'kez.wasm');
      const bytes = fs.readFileSync(file);
      bytes.write('0123456789abcdef', bytes.length - 16, 'ascii');
      fs.writeFileSync(file, bytes);
    } },
  { what: 'kez.js missing', message: /A part of Kez is missing/, detail: /kez\.js: the server answered 404/,
    folder: (site) => fs.rmSync(path.join(site, 'kez.js')) },
  { what: 'kez.js damaged', message: /arrived damaged/, detail: /kez\.js is damaged/,
    folder: (site) => fs.writeFileSync(path.join(site, 'kez.js'), 'var Module = ;\n') },
  { what: 'kez.js of another build', message: /of two different versions/,
    detail: /kez\.js is not of this page's build: it is of build 0123456789abcdef/,
    folder: (site) => {
      const file = path.join(site, 'kez.js');
      const build = /name="kez-build-id" content="([0-9a-f]+)"/.exec(
        fs.readFileSync(path.join(site, 'index.html'), 'utf8'))[1];
      fs.writeFileSync(file, fs.readFileSync(file, 'utf8').replace(build, '0123456789abcdef'));
    } },
];

async function tryBroken(options, breakage) {
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'kez-broken-site-'));
  fs.cpSync(options.site, site, { recursive: true });
  if (breakage.folder) breakage.folder(site);
  const server = await serve(site);
  const { browser, profile } = await launch(options.chromium);
  try {
    const page = await browser.newPage();
    if (breakage.page) await page.evaluateOnNewDocument(breakage.page);
    if (breakage.abort) {
      await page.setRequestInterception(true);
      page.on('request', (r) => (r.url().endsWith(`/${breakage.abort}`) ? r.abort() : r.continue()));
    }
    await page.goto(`${server.address}/index.html`);
    const seen = await page.waitForFunction(() => {
      const failed = document.getElementById('failed');
      return !failed.hidden && {
        text: failed.innerText,
        open: failed.querySelector('details').open,
        loading: getComputedStyle(document.getElementById('loading')).display !== 'none',
      };
    }, { timeout: 20000 }).then((h) => h.jsonValue(), () => null);
    check(`${breakage.what}: the page says Kez cannot start, and why in a player's words`,
          seen && /Kez cannot start\./.test(seen.text) && breakage.message.test(seen.text) && !seen.loading &&
          !seen.open && !breakage.detail.test(seen.text), JSON.stringify(seen));
    let detail = null;
    if (seen) {
      await page.click('#failed summary');
      detail = await page.evaluate(() => document.getElementById('failed').innerText);
    }
    check(`${breakage.what}: the technical detail behind the Details toggle`,
          detail && breakage.detail.test(detail), detail);
  } finally {
    await browser.close().catch(() => {});
    server.process.kill();
    fs.rmSync(profile, { recursive: true, force: true });
    fs.rmSync(site, { recursive: true, force: true });
  }
}

// The line and the how-to while kez.wasm is held back, then the game.
async function loading(session) {
  const { page } = session;
  let release;
  const held = new Promise((r) => { release = r; });
  await page.setRequestInterception(true);
  page.on('request', async (request) => {
    if (request.url().endsWith('/kez.wasm')) await held;
    request.continue().catch(() => {});
  });
  await page.goto(session.url, { waitUntil: 'domcontentloaded' });
  await sleep(300);
  const during = await page.evaluate(() => {
    const shown = (id) => {
      const e = document.getElementById(id);
      return !e.hidden && getComputedStyle(e).display !== 'none' && e.getBoundingClientRect().height > 0;
    };
    return { line: shown('loading') && document.getElementById('loading').innerText,
             howto: shown('howto') && document.getElementById('howto').innerText,
             icon: document.querySelector('link[rel=icon]').href,
             manifest: document.querySelector('link[rel=manifest]').href };
  });
  check('while the game loads the page says what is loading', /Loading Kez, a card game/.test(during.line),
        JSON.stringify(during));
  check('and how to start', /To start/.test(during.howto || ''), JSON.stringify(during));
  release();
  check('then the game shows its options screen', await waitForScreen(page, onOptions, 30));
  const after = await page.evaluate(() => ({
    line: getComputedStyle(document.getElementById('loading')).display,
  }));
  check('and the loading line is gone', after.line === 'none', JSON.stringify(after));
  await page.setRequestInterception(false);

  const served = await page.evaluate(async (icon, manifest) => {
    const image = async (url) => {
      const r = await fetch(url);
      const bitmap = await createImageBitmap(await r.blob());
      return `${bitmap.width}x${bitmap.height}`;
    };
    const m = await (await fetch(manifest)).json();
    const icons = await Promise.all(m.icons.map(async (i) => `${await image(new URL(i.src, manifest))} ${i.sizes}`));
    return { favicon: await image(icon), name: m.name, display: m.display, start: m.start_url,
             colours: [m.background_color, m.theme_color], icons };
  }, during.icon, during.manifest);
  check("the favicon is the package's icon, 32 x 32", served.favicon === '32x32', JSON.stringify(served));
  check('among its icons one a home screen may cut to its shape, opaque, the card inside the circle it keeps',
        await page.evaluate(async (manifest) => {
          const m = await (await fetch(manifest)).json();
          const icon = m.icons.find((i) => i.purpose === 'maskable');
          if (!icon) return false;
          const bitmap = await createImageBitmap(await (await fetch(new URL(icon.src, manifest))).blob());
          const c = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d', { willReadFrequently: true });
          c.drawImage(bitmap, 0, 0);
          const { data, width, height } = c.getImageData(0, 0, bitmap.width, bitmap.height);
          const at = (x, y) => data.slice((y * width + x) * 4, (y * width + x) * 4 + 4).join(',');
          const background = at(0, 0);
          let opaque = true;
          let outside = 0;
          for (let y = 0; y < height; ++y) {
            for (let x = 0; x < width; ++x) {
              if (data[(y * width + x) * 4 + 3] !== 255) opaque = false;
              const inCircle = Math.hypot(x + 0.5 - width / 2, y + 0.5 - height / 2) <= 0.4 * width;
              if (!inCircle && at(x, y) !== background) ++outside;
            }
          }
          return opaque && outside === 0 && at(width / 2, height / 2) !== background;
        }, during.manifest));
  check('the manifest names the game, its icons (each of its size), display and colours',
        served.name === 'Kez' && served.display === 'fullscreen' && served.start === 'index.html' &&
        served.colours.every((c) => /^#[0-9a-f]{6}$/.test(c)) && served.icons.length >= 2 &&
        served.icons.every((i) => i.split(' ')[0] === i.split(' ')[1]), JSON.stringify(served));
}

// Serves the site with index.html held back after the game's own tag: the
// rest of the page (its style is before, its scripts after) comes only
// once `release` is called.
function serveHeldPage(site) {
  let release;
  const held = new Promise((r) => { release = r; });
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                  '.png': 'image/png', '.webmanifest': 'application/manifest+json' };
  const server = http.createServer((request, response) => {
    const name = new URL(request.url, 'http://localhost').pathname.replace(/^\/$/, '/index.html');
    const file = path.join(site, path.normalize(name));
    if (!file.startsWith(site) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                              'Cache-Control': 'no-store' });
    const text = fs.readFileSync(file);
    if (name !== '/index.html') {
      response.end(text);
      return;
    }
    const tag = '<script src="kez.js" async></script>\n';
    const cut = text.indexOf(tag) + tag.length;
    response.write(text.subarray(0, cut));
    held.then(() => response.end(text.subarray(cut)));
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({ server, release, address: `http://127.0.0.1:${server.address().port}` }));
  });
}

// The game runs as soon as kez.js and kez.wasm are in, before the rest of
// the page has come; the page's scripts that come after it still hear its
// first screen, fit it and take its keys.
async function beforeThePage(options) {
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'kez-held-site-'));
  fs.cpSync(options.site, site, { recursive: true });
  const held = await serveHeldPage(fs.realpathSync(site));
  const { browser, profile } = await launch(options.chromium);
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 800 });
    const complaints = watchPage(page);
    // Not awaited: the page does not load while it is held. The screen is
    // looked for once the page's first part is in.
    page.goto(`${held.address}/index.html?clock=43207`).catch(() => {});
    await page.waitForResponse((r) => r.url().includes('/kez.wasm'), { timeout: 30000 });
    const early = await waitForScreen(page, onOptions, 30);
    const parsing = await page.evaluate(() => document.readyState);
    check('with the page still coming, the game shows its options screen', early && parsing === 'loading',
          `${early} ${parsing}`);
    held.release();
    await page.waitForFunction(() => document.readyState === 'complete', { timeout: 30000 });
    const heard = await page.waitForFunction(
      () => document.getElementById('said').textContent.includes("Player's name"), { timeout: 10000 })
      .then(() => true, () => false);
    check('the reader, come after it, still announces its first screen', heard,
          await page.evaluate(() => document.getElementById('said').textContent));
    const layout = () => {
      const box = (id) => {
        const r = document.getElementById(id).getBoundingClientRect();
        return [r.left, r.top, r.width, r.height].join(' ');
      };
      return { screen: box('screen'), side: box('side'), tools: box('tools'), howto: box('howto') };
    };
    const seen = await page.evaluate(layout);
    const whole = await browser.newPage();
    await whole.setViewport({ width: 1280, height: 800 });
    await whole.goto(`${held.address}/index.html?clock=43207`);
    await waitForScreen(whole, onOptions, 30);
    await sleep(300);
    const expected = await whole.evaluate(layout);
    await whole.close();
    check('the screen, the tools and the how-to are placed as on a page that came whole',
          JSON.stringify(seen) === JSON.stringify(expected),
          `${JSON.stringify(seen)} against ${JSON.stringify(expected)}`);
    await page.keyboard.type('Held');
    check('and the game takes the keys typed', await waitForScreen(page, (r) => r[0].includes('Held'), 10),
          (await screenRows(page))[0]);
    check('with no page errors and no failed requests', complaints.length === 0, complaints.join('\n'));
  } finally {
    await browser.close().catch(() => {});
    held.server.close();
    fs.rmSync(profile, { recursive: true, force: true });
    fs.rmSync(site, { recursive: true, force: true });
  }
}

// Whether a reload asks first: the reload is let go either way.
async function reloadAsks(page) {
  let asked = false;
  const answer = async (dialog) => {
    if (dialog.type() === 'beforeunload') asked = true;
    await dialog.accept();
  };
  page.on('dialog', answer);
  await page.reload();
  page.off('dialog', answer);
  return asked;
}

async function leaving(session) {
  const { page } = session;
  await page.goto(session.url);
  await waitForScreen(page, onOptions, 30);
  check('before the player has done anything, leaving does not ask', !await reloadAsks(page));
  await waitForScreen(page, onOptions, 30);
  await answerOptions(page);
  await page.keyboard.press('y');
  check("a game comes to Player 1's prompt", await waitForScreen(page, atPrompt, 120));
  check('leaving a game under way asks first', await reloadAsks(page));
  await waitForScreen(page, onOptions, 30);
  await answerOptions(page);
  await page.keyboard.press('y');
  await waitForScreen(page, atPrompt, 120);
  await page.keyboard.press('q');
  await waitForScreen(page, (r) => r.some((row) => row.includes('Game has been terminated by')), 30);
  await page.keyboard.press('Space');
  await page.waitForFunction(() => !document.getElementById('ended').hidden, { timeout: 30000 });
  check('once the game has ended, leaving does not ask', !await reloadAsks(page));
}

async function main() {
  const options = parseArguments(process.argv.slice(2), ['site', 'chromium'],
                                 'page_start_test.js --site FOLDER --chromium PATH');
  let complaints = [];
  try {
    for (const breakage of breakages) await tryBroken(options, breakage);
    await beforeThePage(options);
    const session = await openSession({ site: options.site, chromium: options.chromium, query: '?clock=43207' });
    complaints = session.complaints;
    try {
      await loading(session);
      await leaving(session);
      check('no page errors, no failed requests', session.complaints.length === 0, session.complaints.join('\n'));
    } finally {
      await session.close();
    }
  } catch (e) {
    check('the test ran to its end', false, [e.stack, ...complaints].join('\n'));
  }
  finish();
}

main();
