// A session with the game's page in a real browser, for the page's test and
// its figures: the built folder served by Python's http.server on a free
// local port, Debian's chromium started headless by puppeteer-core with a
// profile of its own, and the game's screen read from the page.
'use strict';

const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

// Serves `folder` on 127.0.0.1 at `port`, by default one the system picks;
// resolves with the server's process and its address.
function serve(folder, port = 0) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', String(port), '--bind', '127.0.0.1',
                                      '--directory', folder],
                         { stdio: ['ignore', 'pipe', 'pipe'] });
    let said = '';
    const timer = setTimeout(() => reject(new Error(`http.server said only: ${said}`)), 10000);
    server.on('error', reject);
    server.stdout.on('data', (data) => {
      said += data;
      const found = /port ([0-9]+)/.exec(said);
      if (found) {
        clearTimeout(timer);
        resolve({ process: server, address: `http://127.0.0.1:${found[1]}` });
      }
    });
    server.stderr.on('data', () => {});  // one line a request
  });
}

// Chromium, headless and quiet: no first-run pages, no network of its own,
// no sandbox only where it runs as root (where it refuses one).
async function launch(chromium) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kez-chromium-'));
  const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
                '--autoplay-policy=user-gesture-required'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args });
  return { browser, profile };
}

// What the page's console, its errors and its requests said that the game
// did not write on purpose: the game writes nothing, so every line counts.
function watchPage(page, complaints = []) {
  page.on('console', (m) => {
    if (['error', 'warn', 'warning', 'assert'].includes(m.type())) {
      complaints.push(`console ${m.type()}: ${m.text()}`);
    }
  });
  page.on('pageerror', (e) => complaints.push(`page error: ${e.message}`));
  page.on('error', (e) => complaints.push(`the page crashed: ${e.message}`));
  page.on('requestfailed', (r) => complaints.push(`request failed: ${r.url()}`));
  page.on('response', (r) => {
    if (r.status() >= 400) complaints.push(`HTTP ${r.status()}: ${r.url()}`);
  });
  return complaints;
}

// A session: server, browser and one page at the game's address.
async function openSession(options) {
  const server = await serve(options.site);
  const { browser, profile } = await launch(options.chromium);
  const page = await browser.newPage();
  await page.setViewport(options.viewport || { width: 1600, height: 900 });
  const complaints = watchPage(page);
  const url = `${server.address}/index.html${options.query || ''}`;
  async function close() {
    await browser.close().catch(() => {});
    server.process.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  return { server, browser, page, complaints, url, close };
}

// The 25 rows of the screen the page last showed, as text: CP437 letters,
// digits and signs as themselves, every other character as '·'.
async function screenRows(page) {
  return page.evaluate(() => {
    const cells = window.Module && Module.kezPage && Module.kezPage.cells;
    if (!cells) return [];
    const rows = [];
    for (let row = 0; row < 25; ++row) {
      let text = '';
      for (let column = 0; column < 80; ++column) {
        const code = cells[(row * 80 + column) * 2];
        text += code === 0 ? ' ' : code >= 32 && code < 127 ? String.fromCharCode(code) : '·';
      }
      rows.push(text);
    }
    return rows;
  });
}

// Waits until `test(rows)` holds for the screen, and the page shows its
// words beside it (they wait a frame after the game's first screen); the
// rows when it does, null when `seconds` pass first.
async function waitForScreen(page, test, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const rows = await screenRows(page);
    if (rows.length === 25 && test(rows) &&
        await page.evaluate(() => !document.body.classList.contains('quiet'))) return rows;
    if (Date.now() > until) return null;
    await new Promise((r) => setTimeout(r, 20));
  }
}

// From now on, every pointer event the game takes from the page's queue is
// kept in window.kezPointerEvents, as the page queued it.
async function watchPointerEvents(page) {
  await page.evaluate(() => {
    window.kezPointerEvents = [];
    const next = Module.kezPage.nextEvent;
    Module.kezPage.nextEvent = () => {
      const event = next();
      if (event && event.kind === 2) kezPointerEvents.push(event);
      return event;
    };
  });
}

const sleep = (milliseconds) => new Promise((r) => setTimeout(r, milliseconds));

// Player 1's prompt, waiting for a command: row 20 whole and nothing below.
function atPrompt(rows) {
  return /, please play a card \(1 - [0-9]+\) or +Draw, Pass, Kez, Quit/.test(rows[19]) &&
    rows[21] === '·' + ' '.repeat(78) + '·';
}

// Taps the on-screen key of that label (as the key reads, "Enter", "F1").
async function tapKey(page, label) {
  const found = await page.evaluate((label) => {
    const button = [...document.querySelectorAll('#keys .pad:not([hidden]) button')]
      .find((b) => b.firstChild.textContent.trim() === label);
    if (!button) return null;
    const r = button.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  }, label);
  if (!found) throw new Error(`no on-screen key ${label} is shown`);
  await page.touchscreen.tap(found.x, found.y);
  await sleep(30);
}

// The options as the end-to-end tests answer them: Enter for the name,
// a pause of 1 second, Enter for the points and the two questions, y to the
// parameters; then y to the mouse.
async function answerOptions(page) {
  for (const key of ['Enter', '1', 'Enter', 'Enter', 'Enter', 'y']) await page.keyboard.press(key);
}

module.exports = { serve, launch, openSession, watchPointerEvents, watchPage, screenRows, waitForScreen, atPrompt, answerOptions, sleep, tapKey };
