// The page on the screens people play on, in headless chromium with each
// device emulated (its size, pixel ratio, and touch for phones and
// tablets): the whole 80 x 25 screen, the keys and the buttons in the
// visible part of the page, no CSS pixel past its edge, no scrolling
// either way, as large as fits, on whole device pixels, and crisp where the
// scale is whole, read back from a screenshot at the device's own pixels.
// The on-screen keys on a touch device, beside or below the screen and
// never over it, centred under it on a tablet, large enough for a finger
// on a portrait phone. Then a game at the table with the game's keys,
// fitted to each phone in turn: no CSS pixel out of view, and the screen
// as large as with the letters. A pinch on the black page and on the keys
// zooms the page and never shrinks the game, which still plays. A change
// of the pixel ratio alone, with every resize event kept from the page,
// fits the screen again.
//
//   node page_devices_test.js --site FOLDER --chromium PATH
//
// Prints the scale and the fill reached on each device, and the sizes of
// its touch targets.
'use strict';

const { openSession, waitForScreen, atPrompt, sleep, tapKey } = require('./page_session');
const { check, finish, parseArguments } = require('./page_checks');

// Common phones, each upright and turned, then a tablet, laptops and
// desktops.
const phones = [[360, 640, 3], [375, 667, 2], [390, 844, 3], [393, 873, 2.75], [412, 915, 2.625],
  [412, 892, 2.625], [414, 896, 2], [430, 932, 3]];
const phoneDevices = phones.flatMap(([width, height, ratio]) => [
  { name: `phone ${width} x ${height} @${ratio}`, width, height, ratio, touch: true, phone: true },
  { name: `phone ${height} x ${width} @${ratio}`, width: height, height: width, ratio, touch: true, phone: true },
]);
const devices = [
  ...phoneDevices,
  { name: 'tablet 768 x 1024 @2', width: 768, height: 1024, ratio: 2, touch: true, tablet: true },
  { name: 'tablet 1024 x 768 @2', width: 1024, height: 768, ratio: 2, touch: true, tablet: true },
  { name: 'laptop 1366 x 768 @1', width: 1366, height: 768, ratio: 1 },
  { name: 'laptop 1280 x 800 @1', width: 1280, height: 800, ratio: 1 },
  { name: 'desktop 1920 x 1080 @1.5', width: 1920, height: 1080, ratio: 1.5 },
  { name: 'desktop 3840 x 2160 @1', width: 3840, height: 2160, ratio: 1 },
];

// How far past the view an edge may seem to lie: the 1/64 of a CSS pixel
// the browser's layout keeps lengths in.
const layoutUnit = 1 / 64;
// The least size of a touch target on a portrait phone, in CSS pixels.
const leastTarget = 44;

// The least share of the view's width or height the screen must fill.
const leastFill = 0.85;
// The same on a phone turned on its side under 400 CSS px tall, where the
// keys beside the screen take a column of their own.
const leastFillBesideKeys = 0.65;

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

// Where the page put the screen, the keys of the pad shown, the page's
// buttons and the how-to (when shown), against the visible part.
async function layout(page) {
  return page.evaluate(async () => {
    const box = (element) => {
      const r = element.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
    };
    const view = window.visualViewport;
    const keys = document.getElementById('keys');
    const howto = document.getElementById('howto');
    const pad = keys.querySelector('.pad:not([hidden])');
    return {
      ratio: window.devicePixelRatio,
      screen: box(document.getElementById('screen')),
      view: { left: view.offsetLeft, top: view.offsetTop, width: view.width, height: view.height, scale: view.scale },
      layoutWidth: window.innerWidth,
      scrollWidth: document.documentElement.scrollWidth,
      scrollHeight: document.documentElement.scrollHeight,
      keysShown: !keys.hidden,
      pad: pad && pad.classList[1],
      keys: keys.hidden || !pad ? [] : [...pad.querySelectorAll('button')].map(box),
      tools: [...document.querySelectorAll('#tools button:not([hidden])')].map(box),
      howto: howto.hidden || howto.classList.contains('popup') ? null : box(howto),
    };
  });
}

// The boxes of a layout that lie partly out of the view, as text ('' when
// none does).
function outOfView(l) {
  const { view } = l;
  const boxes = [['screen', l.screen], ...l.keys.map((k, i) => [`key ${i + 1}`, k]),
                 ...l.tools.map((t, i) => [`button ${i + 1}`, t]), ...(l.howto ? [['how-to', l.howto]] : [])];
  return boxes.filter(([, b]) => b.left < view.left - layoutUnit || b.top < view.top - layoutUnit ||
                                 b.right > view.left + view.width + layoutUnit ||
                                 b.bottom > view.top + view.height + layoutUnit)
    .map(([name, b]) => `${name} (${b.left.toFixed(2)}, ${b.top.toFixed(2)})-(${b.right.toFixed(2)}, ` +
                        `${b.bottom.toFixed(2)}) past ${view.width} x ${view.height}`).join('; ');
}

// The smallest width and height among the boxes.
const smallest = (boxes) => ({ width: Math.min(...boxes.map((b) => b.width)),
                               height: Math.min(...boxes.map((b) => b.height)) });
const sizeText = (s) => `${s.width.toFixed(1)} x ${s.height.toFixed(1)}`;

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

// The keys' checks on a touch device: shown, in view, clear of the screen,
// beside it in landscape and below it in portrait, centred under it on a
// tablet; on a portrait phone every key and button at least leastTarget
// CSS pixels across and down, the letters (in a keyboard's rows) at least
// that tall. Prints the smallest of each.
async function checkKeys(page, device, seen, what) {
  const { screen } = seen;
  check(`${device.name}${what}: the on-screen keys are shown, clear of the screen`,
        seen.keysShown && seen.keys.length > 20 && !seen.keys.some((k) => overlaps(k, screen)),
        JSON.stringify(seen.keys.slice(0, 3)));
  const landscape = device.width > device.height;
  const beside = seen.keys.every((k) => k.left >= screen.right - 0.5);
  const below = seen.keys.every((k) => k.top >= screen.bottom - 0.5);
  if (device.tablet) {
    check(`${device.name}${what}: beside the screen or below it`, beside || below);
  } else {
    check(`${device.name}${what}: ${landscape ? 'beside the screen in landscape' : 'below the screen in portrait'}`,
          landscape ? beside : below);
  }
  const keySize = smallest(seen.keys);
  const toolSize = smallest(seen.tools);
  console.log(`     ${device.name}${what}: the smallest ${seen.pad} key ${sizeText(keySize)} CSS px,` +
              ` the smallest button ${sizeText(toolSize)}`);
  if (device.phone && !landscape && !what) {
    const below = seen.howto && seen.howto.top >= Math.max(...seen.keys.map((k) => k.bottom));
    console.log(`     ${device.name}: the how-to ${below ? 'below the keys' : 'behind the ? button'}`);
    check(`${device.name}: the how-to below the keys where it fits, and then no ? button to lay it over the hand`,
          below ? seen.tools.length === 1 : !seen.howto && seen.tools.length === 2,
          JSON.stringify({ howto: seen.howto, tools: seen.tools.length }));
    if (!below) {
      await page.click('#howto-button');
      const shown = await page.evaluate(() => {
        const r = document.getElementById('howto').getBoundingClientRect();
        return { top: r.top, bottom: r.bottom, left: r.left, right: r.right };
      });
      // Player 1's hand: rows 13 to 18 of the screen.
      const hand = { left: screen.left, right: screen.right, top: screen.top + screen.height * 12 / 25,
                     bottom: screen.top + screen.height * 18 / 25 };
      check(`${device.name}: the how-to asked for by ? lies clear of Player 1's hand`, !overlaps(shown, hand),
            JSON.stringify({ shown, hand }));
      await page.click('#howto-button');
    }
  }
  if (device.phone && !landscape) {
    const wideEnough = seen.pad === 'letters' || keySize.width >= leastTarget;
    check(`${device.name}${what}: every ${seen.pad} key and button at least ${leastTarget} CSS px` +
          `${seen.pad === 'letters' ? ' tall (the letters ten to a row)' : ' across and down'}`,
          wideEnough && keySize.height >= leastTarget && toolSize.width >= leastTarget &&
          toolSize.height >= leastTarget, `${sizeText(keySize)}, ${sizeText(toolSize)}`);
  }
  if (device.tablet && below) {
    const left = Math.min(...seen.keys.map((k) => k.left));
    const right = Math.max(...seen.keys.map((k) => k.right));
    check(`${device.name}${what}: the keys centred under the screen`,
          Math.abs((left + right) / 2 - (screen.left + screen.right) / 2) <= 1,
          `keys ${left}-${right}, screen ${screen.left}-${screen.right}`);
  }
}

async function tryDevice(browser, session, device, screens) {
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
    screens[device.name] = screen;
    const out = outOfView(seen);
    check(`${device.name}: the screen, the keys and the buttons lie in the visible part, not a CSS pixel past it`,
          out === '', out);
    check(`${device.name}: nothing to scroll, sideways or down`,
          seen.scrollWidth <= seen.layoutWidth && seen.layoutWidth === Math.round(view.width) &&
          seen.scrollHeight <= Math.ceil(view.height), JSON.stringify(seen));
    const scale = devicePixels(seen).width / 720;
    const widthFill = screen.width / view.width;
    const heightFill = screen.height / view.height;
    console.log(`     ${device.name}: ${devicePixels(seen).width} x ${devicePixels(seen).height}` +
                ` device pixels, scale ${scale.toFixed(4)}, fills ${(100 * widthFill).toFixed(1)} % of the width` +
                ` and ${(100 * heightFill).toFixed(1)} % of the height${seen.keysShown ? ', with the keys' : ''}`);
    const least = device.phone && device.width > device.height && device.height < 400 ? leastFillBesideKeys : leastFill;
    check(`${device.name}: the screen fills at least ${100 * least} % of the width or the height`,
          Math.max(widthFill, heightFill) >= least);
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
      await checkKeys(page, device, seen, '');
    } else {
      check(`${device.name}: with a keyboard, the on-screen keys wait to be asked for`, !seen.keysShown);
    }
    check(`${device.name}: no page errors`, complaints.length === 0, complaints.join('\n'));
  } finally {
    await context.close();
  }
}

// A game played by the on-screen keys to Player 1's first prompt, the
// game's keys shown; then each phone in turn, upright and turned, by a
// change of the view alone.
async function atTheTable(browser, session, screens) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  try {
    await emulate(page, phoneDevices[4]);
    await page.goto(session.url);
    await waitForScreen(page, onOptions, 30);
    for (const label of ['Enter', '1', 'Enter', 'Enter', 'Enter', 'Y', 'Y']) await tapKey(page, label);
    if (!check('on a phone, the on-screen keys answer the options and the first prompt comes',
               await waitForScreen(page, atPrompt, 120))) return;
    for (const device of phoneDevices) {
      await page.setViewport({ width: device.width, height: device.height, deviceScaleFactor: device.ratio,
                               isMobile: true, hasTouch: true, isLandscape: device.width > device.height });
      await page.waitForFunction((w, h) => {
        const r = document.getElementById('screen').getBoundingClientRect();
        return window.innerWidth === w && window.innerHeight === h && r.right <= w + 0.02 && r.bottom <= h + 0.02;
      }, { timeout: 5000 }, device.width, device.height).catch(() => {});
      await sleep(100);
      const seen = await layout(page);
      const out = outOfView(seen);
      check(`${device.name}, at the table with the game's keys: nothing past the view`, out === '', out);
      await checkKeys(page, device, seen, ', at the table');
      const before = screens[device.name];
      check(`${device.name}: the screen as large and where it was with the letters`,
            before && Math.abs(before.width - seen.screen.width) < layoutUnit &&
            Math.abs(before.left - seen.screen.left) < layoutUnit && Math.abs(before.top - seen.screen.top) < layoutUnit,
            JSON.stringify({ letters: before, game: seen.screen }));
    }
  } finally {
    await context.close();
  }
}

// Two fingers spread from a point, as the phone's screen sends them.
async function spread(cdp, x, y) {
  const points = (d) => [{ x: x - d, y, id: 0 }, { x: x + d, y, id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points(10) });
  for (let d = 10; d <= 120; d += 10) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: points(d) });
    await sleep(16);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await sleep(300);
}

// A pinch on the black page below the how-to and on the keys of a
// portrait phone: the page zooms, the game is no smaller on the phone's
// screen than before (its CSS size times the zoom), and a key still
// reaches it.
async function pinch(browser, session) {
  const device = phoneDevices[4];
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  try {
    await emulate(page, device);
    await page.goto(session.url);
    await waitForScreen(page, onOptions, 30);
    const cdp = await page.createCDPSession();
    const before = await layout(page);
    const onScreen = (l) => l.screen.width * l.view.scale;
    const lastKey = before.keys[before.keys.length - 1];
    for (const [where, x, y] of [['the black page', device.width / 2, device.height - 20],
                                 ['the keys', lastKey.left - 40, lastKey.top + 5]]) {
      await spread(cdp, x, y);
      const after = await layout(page);
      console.log(`     ${device.name}: a spread of two fingers on ${where}: zoom ${after.view.scale.toFixed(2)},` +
                  ` the screen ${onScreen(before).toFixed(1)} px wide on the phone before, ${onScreen(after).toFixed(1)} after`);
      check(`${device.name}: a pinch on ${where} leaves the game no smaller on the phone's screen`,
            onScreen(after) >= onScreen(before) - layoutUnit && after.screen.width === before.screen.width,
            JSON.stringify({ before: before.screen, after: after.screen, view: after.view }));
    }
    await page.keyboard.type('z');
    check(`${device.name}: after the pinches the game still takes a key`,
          await waitForScreen(page, (r) => r[0].includes("Player's name : z_"), 10));
  } finally {
    await context.close();
  }
}

// A phone whose notch, rounded corners and home bar cover the edges (the
// browser's safe-area insets, as the DevTools protocol sets them), upright
// and turned: the screen, the keys and the buttons all lie inside the part
// they leave.
async function safeArea(browser, session) {
  const cases = [
    { device: phoneDevices[4], insets: { top: 47, bottom: 34, left: 0, right: 0 } },
    { device: phoneDevices[5], insets: { top: 0, bottom: 21, left: 47, right: 47 } },
  ];
  for (const { device, insets } of cases) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    try {
      await emulate(page, device);
      const cdp = await page.createCDPSession();
      await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
      await page.goto(session.url);
      await waitForScreen(page, onOptions, 30);
      const seen = await layout(page);
      const safe = { left: insets.left, top: insets.top, width: device.width - insets.left - insets.right,
                     height: device.height - insets.top - insets.bottom };
      const out = outOfView({ ...seen, view: safe });
      check(`${device.name} with safe-area insets ${JSON.stringify(insets)}: everything inside the safe area`,
            out === '' && seen.keys.length > 20, out);
    } finally {
      await context.close();
    }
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
    const screens = {};
    for (const device of devices) await tryDevice(session.browser, session, device, screens);
    await atTheTable(session.browser, session, screens);
    await pinch(session.browser, session);
    await safeArea(session.browser, session);
    await ratioChange(session.browser, session);
  } catch (e) {
    check('the test ran to its end', false, e.stack);
  } finally {
    await session.close();
  }
  finish();
}

main();
