// The page embedded in another, as game sites embed games: in an iframe of
// a page from the same server and of a page from another origin (a second
// local port), the frame allowed full screen. A click on the canvas gives
// the frame the keys (the embedding page had them), and the name typed
// then reaches the game; the screen fits the frame's own size; Alt+Enter
// fills the screen from the frame, and where the embedding page does not
// allow it, leaves the frame as it is. Then a phone-sized frame on a touch
// screen: a tap on the canvas, and the keys typed reach the game.
//
//   node page_frame_test.js --site FOLDER --chromium PATH
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve, launch, watchPage, screenRows, sleep } = require('./page_session');
const { check, finish, parseArguments } = require('./page_checks');

// The embedding page: a text field that has the focus, and the game's
// page in a frame of the given size.
const embedding = (src, width, height, allow = 'fullscreen; autoplay') => `<!doctype html>
<html><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<title>Games</title><link rel="icon" href="data:,"></head>
<body style="margin: 0; background: #333">
<input id="search" autofocus>
<iframe id="game" src="${src}" width="${width}" height="${height}" style="display: block; border: 0"
        allow="${allow}"></iframe>
</body></html>
`;

// The game's screen in the frame, as text rows; none while the frame is
// between documents.
const frameRows = (frame) => screenRows(frame).catch(() => []);

async function waitInFrame(frame, test, seconds) {
  for (const until = Date.now() + seconds * 1000; Date.now() < until; await sleep(20)) {
    const rows = await frameRows(frame);
    if (rows.length === 25 && test(rows)) return rows;
  }
  return null;
}

const nameIs = (name) => (r) => r[0].trimEnd() === `                    Player's name : ${name}_`;

// The canvas's middle in the embedding page's coordinates.
async function canvasMiddle(page, frame) {
  const outer = await page.evaluate(() => {
    const r = document.getElementById('game').getBoundingClientRect();
    return { left: r.left, top: r.top };
  });
  const inner = await frame.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2, left: r.left, top: r.top, right: r.right,
             bottom: r.bottom, width: innerWidth, height: innerHeight };
  });
  return { x: outer.left + inner.x, y: outer.top + inner.y, inner };
}

async function gameFrame(page) {
  for (const until = Date.now() + 10000; Date.now() < until; await sleep(50)) {
    const frame = page.frames().find((f) => f.url().includes('/index.html'));
    if (frame) return frame;
  }
  throw new Error('the game\'s frame never came');
}

async function embedded(browser, what, url, complaints) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  watchPage(page, complaints);
  try {
    await page.setViewport({ width: 1100, height: 700 });
    await page.goto(url);
    const frame = await gameFrame(page);
    check(`${what}: the options screen comes in the frame`, await waitInFrame(frame, nameIs(''), 30));
    const at = await canvasMiddle(page, frame);
    const { inner } = at;
    check(`${what}: the screen fits the frame's own size`,
          inner.left >= 0 && inner.top >= 0 && inner.right <= inner.width + 0.02 && inner.bottom <= inner.height + 0.02 &&
          inner.width === 900 && (inner.right - inner.left) >= 0.85 * 900, JSON.stringify(inner));
    await page.keyboard.type('ab');
    check(`${what}: before a click the keys are the embedding page's`,
          await page.evaluate(() => document.getElementById('search').value) === 'ab' &&
          !await waitInFrame(frame, nameIs('ab'), 1));
    await page.mouse.click(at.x, at.y);
    await page.keyboard.type('Zed');
    check(`${what}: a click on the canvas gives the frame the keys: the name typed reaches the game`,
          await waitInFrame(frame, nameIs('Zed'), 10), (await frameRows(frame))[0]);
    await page.keyboard.down('Alt');
    await page.keyboard.press('Enter');
    await page.keyboard.up('Alt');
    const full = await frame.waitForFunction(() => !!document.fullscreenElement, { timeout: 5000 })
      .then(() => true, () => false);
    check(`${what}: Alt+Enter fills the screen from the frame, which the embedding page allows`, full);
  } finally {
    await context.close();
  }
}

// A frame the embedding page does not allow full screen: Alt+Enter leaves
// it as it is, with no error, and the game takes the keys still.
async function fullScreenRefused(browser, url, complaints) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  watchPage(page, complaints);
  try {
    await page.setViewport({ width: 1100, height: 700 });
    await page.goto(url);
    const frame = await gameFrame(page);
    await waitInFrame(frame, nameIs(''), 30);
    const at = await canvasMiddle(page, frame);
    await page.mouse.click(at.x, at.y);
    await page.keyboard.down('Alt');
    await page.keyboard.press('Enter');
    await page.keyboard.up('Alt');
    await sleep(500);
    await page.keyboard.type('Al');
    check('a frame not allowed full screen: Alt+Enter leaves it as it is, and the keys still reach the game',
          !await frame.evaluate(() => !!document.fullscreenElement) && await waitInFrame(frame, nameIs('Al'), 10),
          (await frameRows(frame))[0]);
  } finally {
    await context.close();
  }
}

async function tapInPhoneFrame(browser, url, complaints) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  watchPage(page, complaints);
  try {
    await page.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
                         userAgent: 'Mozilla/5.0 (Linux; Android 14; phone) Mobile' });
    await page.goto(url);
    const frame = await gameFrame(page);
    await waitInFrame(frame, nameIs(''), 30);
    const at = await canvasMiddle(page, frame);
    await page.touchscreen.tap(at.x, at.y);
    await page.keyboard.type('Ann');
    check('a phone-sized frame on a touch screen: a tap on the canvas, then the keys typed reach the game',
          await waitInFrame(frame, nameIs('Ann'), 10), (await frameRows(frame))[0]);
  } finally {
    await context.close();
  }
}

async function main() {
  const options = parseArguments(process.argv.slice(2), ['site', 'chromium'],
                                 'page_frame_test.js --site FOLDER --chromium PATH');
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'kez-frame-site-'));
  const other = fs.mkdtempSync(path.join(os.tmpdir(), 'kez-frame-other-'));
  fs.cpSync(options.site, site, { recursive: true });
  const servers = [];
  const { browser, profile } = await launch(options.chromium);
  const complaints = [];
  try {
    const game = await serve(site);
    servers.push(game);
    const elsewhere = await serve(other);
    servers.push(elsewhere);
    const src = `${game.address}/index.html?clock=43207`;
    fs.writeFileSync(path.join(site, 'embed.html'), embedding('index.html?clock=43207', 900, 560));
    fs.writeFileSync(path.join(other, 'embed.html'), embedding(src, 900, 560));
    fs.writeFileSync(path.join(other, 'phone.html'), embedding(src, 360, 640));
    fs.writeFileSync(path.join(other, 'framed.html'), embedding(src, 900, 560, 'autoplay'));
    await embedded(browser, 'same origin', `${game.address}/embed.html`, complaints);
    await embedded(browser, `another origin (${new URL(elsewhere.address).port} framing ${new URL(game.address).port})`,
                   `${elsewhere.address}/embed.html`, complaints);
    await fullScreenRefused(browser, `${elsewhere.address}/framed.html`, complaints);
    await tapInPhoneFrame(browser, `${elsewhere.address}/phone.html`, complaints);
    check('no page errors, no failed requests',
          complaints.length === 0, complaints.join('\n'));
  } catch (e) {
    check('the test ran to its end', false, e.stack);
  } finally {
    await browser.close().catch(() => {});
    for (const s of servers) s.process.kill();
    fs.rmSync(profile, { recursive: true, force: true });
    fs.rmSync(site, { recursive: true, force: true });
    fs.rmSync(other, { recursive: true, force: true });
  }
  finish();
}

main();
