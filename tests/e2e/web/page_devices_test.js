// The page on the screens people play on, in headless chromium with each
// device emulated (its size, pixel ratio, and touch for phones and
// tablets): the whole 80 x 25 screen in the visible part of the page, no
// scrolling either way, as large as fits, on whole device pixels, and crisp
// where the scale is whole, read back from a screenshot at the device's own
// pixels. The on-screen keys on a touch device, beside or below the screen
// and never over it. Then a change of the pixel ratio alone, with every
// resize event kept from the page, fits the screen again.
//
//   node page_devices_test.js --site FOLDER --chromium PATH
//
// Prints the scale and the fill reached on each device.
'use strict';

const { openSession, waitForScreen } = require('./page_session');
const { check, finish, parseArguments } = require('./page_checks');

const devices = [
  { name: 'phone 360 x 640 @3', width: 360, height: 640, ratio: 3, touch: true },
  { name: 'phone 390 x 844 @3', width: 390, height: 844, ratio: 3, touch: true },
  { name: 'phone landscape 844 x 390 @3', width: 844, height: 390, ratio: 3, touch: true },
  { name: 'tablet 768 x 1024 @2', width: 768, height: 1024, ratio: 2, touch: true },
  { name: 'laptop 1366 x 768 @1', width: 1366, height: 768, ratio: 1 },
  { name: 'laptop 1280 x 800 @1', width: 1280, height: 800, ratio: 1 },
  { name: 'desktop 1920 x 1080 @1.5', width: 1920, height: 1080, ratio: 1.5 },
  { name: 'desktop 3840 x 2160 @1', width: 3840, height: 2160, ratio: 1 },
];

// The least share of the view's width or height the screen must fill.
const leastFill = 0.85;

const onOptions = (r) => r[0].includes("Player's name : _");

async function emulate(page, device) {
  await page.emulate({
    viewport: { width: device.width, height: device.height, deviceScaleFactor: device.ratio,
                isMobile: !!device.touch, hasTouch: !!device.touch,
                isLandscape: device.width > device.height },
    userAgent: device.touch
      ? 'Mozilla/5.0 (Linux; Android 14) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/124.0 Mobile Safari/537.36'
      : await page.browser().userAgent(),
  });
}

// Where the page put the screen and the keys, against the visible part.
async function layout(page) {
  return page.evaluate(async () => {
    const box = (element) => {
      const r = element.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
    };
    const view = window.visualViewport;
    const keys = document.getElementById('keys');
    return {
      ratio: window.devicePixelRatio,
      screen: box(document.getElementById('screen')),
      view: { left: view.offsetLeft, top: view.offsetTop, width: view.width, height: view.height },
      layoutWidth: window.innerWidth,
      scrollWidth: document.documentElement.scrollWidth,
      scrollHeight: document.documentElement.scrollHeight,
      keysShown: !keys.hidden,
      keys: [...keys.querySelectorAll('button:not([hidden])')].map(box),
    };
  });
}

// A length in CSS pixels that makes whole device pixels, within the 1/64
// of a CSS pixel the browser's layout keeps lengths in.
const whole = (x, ratio) => Math.abs(x - Math.round(x)) <= ratio / 64 + 1e-6;
// The device pixels of the screen.
const devicePixels = (l) => ({ width: Math.round(l.screen.width * l.ratio),
                               height: Math.round(l.screen.height * l.ratio) });
const overlaps = (a, b) => a.left < b.right - 0.5 && b.left < a.right - 0.5 &&
                           a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;

// The screenshot's pixels over the canvas against the canvas's own: at a
// whole scale each pixel must be a square of its colour exactly; at a
// fraction each device pixel must be one of the image's colours (no
// blending). Returns what differs, or ''.
async function crispness(page, shot, screen, ratio, pixels) {
  return page.evaluate(async (shot, screen, ratio, pixels) => {
    const pixelsOf = async (source) => {
      const bitmap = await createImageBitmap(source, { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d', { willReadFrequently: true });
      context.drawImage(bitmap, 0, 0);
      return context.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const bytes = Uint8Array.from(atob(shot), (c) => c.charCodeAt(0));
    const seen = await pixelsOf(new Blob([bytes], { type: 'image/png' }));
    const image = await pixelsOf(document.getElementById('screen'));
    const x0 = Math.round(screen.left * ratio);
    const y0 = Math.round(screen.top * ratio);
    const { width, height } = pixels;
    const scale = width / 720;
    const colours = new Set();
    for (let i = 0; i < image.data.length; i += 4) {
      colours.add((image.data[i] << 16) | (image.data[i + 1] << 8) | image.data[i + 2]);
    }
    const isWhole = Number.isInteger(scale);
    let wrong = 0;
    let first = '';
    for (let y = 0; y < height; ++y) {
      for (let x = 0; x < width; ++x) {
        const at = ((y0 + y) * seen.width + x0 + x) * 4;
        const colour = (seen.data[at] << 16) | (seen.data[at + 1] << 8) | seen.data[at + 2];
        let good;
        if (isWhole) {
          const from = (Math.floor(y / scale) * 720 + Math.floor(x / scale)) * 4;
          good = colour === ((image.data[from] << 16) | (image.data[from + 1] << 8) | image.data[from + 2]);
        } else {
          good = colours.has(colour);
        }
        if (!good && wrong++ < 8) first += ` (${x}, ${y}) #${colour.toString(16)}`;
      }
    }
    return wrong === 0 ? '' : `${wrong} device pixels wrong at scale ${scale}; the first:${first}`;
  }, shot, screen, ratio, pixels);
}

async function tryDevice(browser, session, device) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const complaints = [];
  page.on('pageerror', (e) => complaints.push(e.message));
  try {
    await emulate(page, device);
    await page.goto(session.url);
    const rows = await waitForScreen(page, onOptions, 30);
    if (!check(`${device.name}: the options screen comes`, rows)) return;
    const seen = await layout(page);
    const { screen, view, ratio } = seen;
    const inView = screen.left >= view.left - 0.01 && screen.top >= view.top - 0.01 &&
                   screen.right <= view.left + view.width + 0.01 && screen.bottom <= view.top + view.height + 0.01;
    check(`${device.name}: the whole screen is in the visible part of the page`, inView, JSON.stringify(seen));
    check(`${device.name}: nothing to scroll, sideways or down`,
          seen.scrollWidth <= seen.layoutWidth && seen.layoutWidth === Math.round(view.width) &&
          seen.scrollHeight <= Math.ceil(view.height), JSON.stringify(seen));
    const scale = devicePixels(seen).width / 720;
    const widthFill = screen.width / view.width;
    const heightFill = screen.height / view.height;
    console.log(`     ${device.name}: ${devicePixels(seen).width} x ${devicePixels(seen).height}` +
                ` device pixels, scale ${scale.toFixed(4)}, fills ${(100 * widthFill).toFixed(1)} % of the width` +
                ` and ${(100 * heightFill).toFixed(1)} % of the height${seen.keysShown ? ', with the keys' : ''}`);
    check(`${device.name}: the screen fills at least ${100 * leastFill} % of the width or the height`,
          Math.max(widthFill, heightFill) >= leastFill);
    const pixels = devicePixels(seen);
    check(`${device.name}: on whole device pixels, the scale a sixteenth or whole`,
          [screen.left, screen.top, screen.width, screen.height].every((v) => whole(v * ratio, ratio)) &&
          Number.isInteger(pixels.width / 45) && pixels.width / 45 === pixels.height / 25,
          JSON.stringify({ screen, pixels }));
    const shot = await page.screenshot({ encoding: 'base64', captureBeyondViewport: false });
    const difference = await crispness(page, shot, screen, ratio, pixels);
    check(`${device.name}: ${Number.isInteger(scale) ? 'crisp: every pixel a square of device pixels of its colour'
                                                          : 'sharp: every device pixel one of the image\'s colours'}`,
          difference === '', difference);
    if (device.touch) {
      const keysIn = seen.keys.every((k) => k.left >= view.left - 0.5 && k.right <= view.left + view.width + 0.5 &&
                                            k.top >= view.top - 0.5 && k.bottom <= view.top + view.height + 0.5);
      check(`${device.name}: the on-screen keys are shown, in view and clear of the screen`,
            seen.keysShown && seen.keys.length > 20 && keysIn && !seen.keys.some((k) => overlaps(k, screen)),
            JSON.stringify(seen.keys.slice(0, 3)));
      const landscape = device.width > device.height;
      const placed = landscape ? seen.keys.every((k) => k.left >= screen.right - 0.5)
                               : seen.keys.every((k) => k.top >= screen.bottom - 0.5);
      check(`${device.name}: ${landscape ? 'beside the screen in landscape' : 'below the screen in portrait'}`, placed);
    } else {
      check(`${device.name}: with a keyboard, the on-screen keys wait to be asked for`, !seen.keysShown);
    }
    check(`${device.name}: no page errors`, complaints.length === 0, complaints.join('\n'));
  } finally {
    await context.close();
  }
}

// The pixel ratio changes with the view's size unchanged, and no resize
// event reaches the page's scripts: the screen is fitted anew all the same.
async function ratioChange(browser, session) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  try {
    await page.evaluateOnNewDocument(() => {
      const stop = (e) => e.stopImmediatePropagation();
      window.addEventListener('resize', stop, true);
      window.visualViewport.addEventListener('resize', stop, true);
    });
    await page.setViewport({ width: 1000, height: 700, deviceScaleFactor: 2.5 });
    await page.goto(session.url);
    await waitForScreen(page, onOptions, 30);
    const before = await layout(page);
    await page.setViewport({ width: 1000, height: 700, deviceScaleFactor: 1.75 });
    await page.waitForFunction(() => window.devicePixelRatio === 1.75);
    // Headless chromium tells media queries of the change when it next
    // draws a frame.
    await page.screenshot({ captureBeyondViewport: false });
    await new Promise((r) => setTimeout(r, 300));
    const after = await layout(page);
    const scaleOf = (l) => devicePixels(l).width / 720;
    console.log(`     1000 x 700: scale ${scaleOf(before)} at ratio 2.5, ${scaleOf(after)} at ratio 1.75`);
    const fill = Math.max(after.screen.width / 1000, after.screen.height / 700);
    check('the pixel ratio changing from 2.5 to 1.75 without a resize fits the screen again: ' +
          `a new scale, whole or a sixteenth, on whole device pixels, filling ${(100 * fill).toFixed(1)} %`,
          scaleOf(after) !== scaleOf(before) && Number.isInteger(scaleOf(after) * 16) && fill >= leastFill &&
          [after.screen.left, after.screen.top, after.screen.width, after.screen.height]
            .every((v) => whole(v * 1.75, 1.75)),
          JSON.stringify({ before: before.screen, after: after.screen }));
    const shot = await page.screenshot({ encoding: 'base64', captureBeyondViewport: false });
    const difference = await crispness(page, shot, after.screen, after.ratio, devicePixels(after));
    check('and sharp at the new ratio', difference === '', difference);
  } finally {
    await context.close();
  }
}

async function main() {
  const options = parseArguments(process.argv.slice(2), ['site', 'chromium'],
                                 'page_devices_test.js --site FOLDER --chromium PATH');
  const session = await openSession({ site: options.site, chromium: options.chromium, query: '?clock=43207' });
  try {
    for (const device of devices) await tryDevice(session.browser, session, device);
    await ratioChange(session.browser, session);
  } catch (e) {
    check('the test ran to its end', false, e.stack);
  } finally {
    await session.close();
  }
  finish();
}

main();
