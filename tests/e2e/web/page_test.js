// The game in a web page, in a real browser: the built folder served on a
// free local port, the page opened in headless chromium with the clock fixed
// by its address, and the game played by keys (some as a French or a German
// keyboard gives them) and the mouse. The table at Player 1's first prompt,
// the help page and the boss screen are compared pixel for pixel with
// kez-shot's pictures of the same game; the canvas, drawn by the rectangles
// that changed, with the whole picture of the frame it shows
// (kez_frame_picture's) while the computer players play and after.
//
//   node page_test.js --site FOLDER --chromium PATH --shot PATH/kez-shot
//                     --frame-picture PATH/kez_frame_picture
//
// Exits 0 when every check passes, 1 when one fails.
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {
  openSession, screenRows, waitForScreen, atPrompt, answerOptions, sleep, watchPointerEvents,
} = require('./page_session');
const { check, finish, parseArguments, rowsText } = require('./page_checks');

const clock = 12 * 3600 + 7;

// kez-shot's picture of a point of the same game, as base64 PNG; with the
// mouse in use unless `more` says '--no-mouse'.
function shotOf(shot, point, work, more = []) {
  const file = path.join(work, `${point}.png`);
  const mouse = more.includes('--no-mouse') ? [] : ['--mouse'];
  execFileSync(shot, [point, '--clock', String(clock), ...mouse,
                      ...more.filter((option) => option !== '--no-mouse'), '-o', file]);
  return fs.readFileSync(file).toString('base64');
}

// The colour the canvas shows in the middle of a text cell, as #RRGGBB.
async function cellColour(page, row, column) {
  return page.evaluate(async (row, column) => {
    const pixels = await kezPixelsOf(document.getElementById('screen'));
    const at = (((row - 1) * 16 + 1) * pixels.width + (column - 1) * 9 + 1) * 4;
    return '#' + [0, 1, 2].map((i) => pixels.data[at + i].toString(16).padStart(2, '0')).join('');
  }, row, column);
}

// Whether the screen shows `test` at any look for `milliseconds`.
async function seenWithin(page, test, milliseconds) {
  for (const until = Date.now() + milliseconds; Date.now() < until;) {
    if (test(await screenRows(page))) return true;
    await sleep(50);
  }
  return false;
}

// In the page: how the canvas differs from a PNG (given as base64) or from
// the pixels kept by keepPixels; an empty text when it does not.
async function canvasDifference(page, png) {
  return page.evaluate(async (png) => {
    const have = await kezPixelsOf(document.getElementById('screen'));
    const want = png ? await kezPixelsOfPng(png) : window.kezKeptPixels;
    return kezDifference(have, want);
  }, png);
}

// The canvas and the frame it shows taken at one moment, then the canvas
// against the whole picture of that frame, drawn by kez_frame_picture: an
// empty text when they are the same, pixel for pixel.
async function canvasAgainstItsFrame(page, framePicture, work) {
  const frame = await page.evaluate(() => {
    const taken = createImageBitmap(document.getElementById('screen'),
                                    { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    window.kezTaken = taken;
    return Array.from(Module.kezPage.frame);
  });
  const frameFile = path.join(work, 'frame.bin');
  const pictureFile = path.join(work, 'frame.png');
  fs.writeFileSync(frameFile, Buffer.from(frame));
  execFileSync(framePicture, [frameFile, pictureFile]);
  const png = fs.readFileSync(pictureFile).toString('base64');
  return page.evaluate(async (png) => {
    return kezDifference(await kezPixelsOf(await kezTaken), await kezPixelsOfPng(png));
  }, png);
}

// The canvas the same as the picture, tried for a while: the screen may be
// on its way, or a blinking character in the other half of its cycle.
async function sameAs(page, png) {
  let difference = '';
  for (const until = Date.now() + 10000; Date.now() < until;) {
    difference = await canvasDifference(page, png);
    if (difference === '') return '';
    await sleep(50);
  }
  return difference;
}

// The page's point (CSS pixels) at the middle of a text cell, or at the
// middle of its last pixel, bottom right.
async function cellPoint(page, row, column, corner = false) {
  return page.evaluate((row, column, corner) => {
    const box = document.getElementById('screen').getBoundingClientRect();
    const x = (column - 1) * 9 + (corner ? 8.5 : 4.5);
    const y = (row - 1) * 16 + (corner ? 15.5 : 8);
    return { x: box.left + x * box.width / 720, y: box.top + y * box.height / 400 };
  }, row, column, corner);
}

// In the page: the pixels of the canvas or of a picture, copied through a
// canvas of the test's own, so that the page's canvas is never read back;
// and how two sets of pixels differ, as text (empty when they do not).
async function addPixelReader(page) {
  await page.evaluate(() => {
    window.kezPixelsOf = async (source) => {
      const bitmap = await createImageBitmap(source, { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d', { willReadFrequently: true });
      context.drawImage(bitmap, 0, 0);
      return context.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    window.kezPixelsOfPng = async (png) => {
      const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
      return kezPixelsOf(new Blob([bytes], { type: 'image/png' }));
    };
    window.kezDifference = (have, want) => {
      if (want.width !== have.width || want.height !== have.height) {
        return `the canvas is ${have.width} x ${have.height}, the picture ${want.width} x ${want.height}`;
      }
      let count = 0;
      let first = '';
      for (let i = 0; i < have.data.length; i += 4) {
        if (have.data[i] !== want.data[i] || have.data[i + 1] !== want.data[i + 1] ||
            have.data[i + 2] !== want.data[i + 2]) {
          if (count++ === 0) {
            const pixel = i / 4;
            const x = pixel % have.width;
            const y = Math.floor(pixel / have.width);
            first = `first at pixel (${x}, ${y}), row ${Math.floor(y / 16) + 1} column ` +
                    `${Math.floor(x / 9) + 1}: ${have.data.slice(i, i + 3)} for ${want.data.slice(i, i + 3)}`;
          }
        }
      }
      return count === 0 ? '' : `${count} pixels differ, ${first}`;
    };
  });
}

// Every rectangle the page puts on its canvas from now on, as
// "x,y width x height".
async function watchPuts(page) {
  await page.evaluate(() => {
    window.kezPuts = [];
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (image, dx, dy, x, y, w, h) {
      kezPuts.push(arguments.length === 7 ? `${dx + x},${dy + y} ${w} x ${h}` : 'all');
      return put.apply(this, arguments);
    };
  });
}

// Every key and menu event, with whether the page kept it from the browser.
async function watchDefaults(page) {
  await page.evaluate(() => {
    window.kezDefaults = [];
    for (const name of ['keydown', 'contextmenu']) {
      window.addEventListener(name, (e) => kezDefaults.push({ name: e.key || e.type, kept: e.defaultPrevented }));
    }
  });
}

// Every tone the page starts, with its wave and pitch.
async function watchTones(page) {
  await page.evaluateOnNewDocument(() => {
    window.kezTones = [];
    const start = OscillatorNode.prototype.start;
    OscillatorNode.prototype.start = function (...when) {
      kezTones.push(`${this.type} ${this.frequency.value} Hz`);
      return start.apply(this, when);
    };
  });
}

// A key as a keyboard of some layout gives it: the browser's own key event
// (through the DevTools protocol) with the `key` it types and the `code` of
// its place, Shift held where `shift` says.
async function pressKey(cdp, key, code, shift = false) {
  const event = { key, code, modifiers: shift ? 8 : 0 };
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', text: key, unmodifiedText: key, ...event });
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...event });
}

// The same with AltGr held. The protocol has no AltGr, so this one is a
// key event made in the page, which the page's handler takes alike.
async function pressWithAltGraph(page, key, code) {
  await page.evaluate((key, code) => {
    window.dispatchEvent(new KeyboardEvent('keydown', { key, code, modifierAltGraph: true, cancelable: true }));
  }, key, code);
}

// The name question typed on five layouts: a key types what its label says
// or nothing, the number row giving no digits where the layout types other
// characters there (French), nor the letter keys Latin letters where the
// layout has none (Russian); the name is left empty again.
async function typeOnLayouts(page, cdp) {
  const namePrompt = "                    Player's name : ";
  const nameIs = (name) => waitForScreen(page, (r) => r[0].trimEnd() === `${namePrompt}${name}_`, 30);
  const french = [['H', 'KeyH', true], ['é', 'Digit2'], ['l', 'KeyL'], ['è', 'Digit7'], ['n', 'KeyN'],
                  ['e', 'KeyE'], ['-', 'Digit6'], ['_', 'Digit8'], ['&', 'Digit1'], ['à', 'Digit0']];
  for (const [key, code, shift] of french) await pressKey(cdp, key, code, shift);
  let rows = await nameIs('Hlne');
  check('French: H é l è n e - _ & à types Hlne, the number row\'s é è - _ & à being no name\'s',
        rows, rowsText(await screenRows(page)));
  await pressKey(cdp, '1', 'Digit1', true);
  await pressKey(cdp, '2', 'Digit2', true);
  rows = await nameIs('Hlne12');
  check('with Shift it types its digits as they come', rows, rowsText(await screenRows(page)));
  await pressWithAltGraph(page, '~', 'Digit2');
  await pressWithAltGraph(page, '@', 'Digit0');
  await pressKey(cdp, 'e', 'KeyE');
  rows = await nameIs('Hlne12e');
  check('AltGr with é and à types ~ and @, which a name does not take, not 2 and 0',
        rows, rowsText(await screenRows(page)));
  for (const [key, code] of [['z', 'KeyY'], ['y', 'KeyZ'], ['ö', 'Semicolon'], ['ß', 'Minus'], ['3', 'Digit3']]) {
    await pressKey(cdp, key, code);
  }
  rows = await nameIs('Hlne12ezy3');
  check('German: Z and Y as the layout places them, ö and ß ignored, the digit as typed',
        rows, rowsText(await screenRows(page)));
  for (let i = 0; i < 10; ++i) await page.keyboard.press('Backspace');
  await nameIs('');
  for (const [key, code] of [['в', 'KeyD'], ['н', 'KeyY'], ['d', 'KeyH'], ['y', 'KeyT']]) {
    await pressKey(cdp, key, code);
  }
  rows = await nameIs('dy');
  check('Russian в н type nothing a name takes; Dvorak D and Y where its labels put them',
        rows, rowsText(await screenRows(page)));
  for (let i = 0; i < 2; ++i) await page.keyboard.press('Backspace');
  await nameIs('');
}

async function playThrough(session, shot, framePicture, work) {
  const { page } = session;
  await watchTones(page);
  await page.goto(session.url);
  let rows = await waitForScreen(page, (r) => r[0].includes("Player's name : _"), 30);
  check('the page shows the options screen, asking for the name', rows);
  const look = await page.evaluate(() => {
    const screen = document.getElementById('screen');
    const style = getComputedStyle(screen);
    return { width: style.width, height: style.height, rendering: style.imageRendering, cursor: style.cursor };
  });
  check('the canvas is scaled by a whole number to fit the page (1600 x 900: twice)',
        look.width === '1440px' && look.height === '800px', JSON.stringify(look));
  check('with crisp pixels and no browser pointer over it',
        look.rendering === 'pixelated' && look.cursor === 'none', JSON.stringify(look));
  await watchDefaults(page);
  await addPixelReader(page);
  await watchPuts(page);
  const cdp = await page.createCDPSession();
  await typeOnLayouts(page, cdp);

  await answerOptions(page);
  rows = await waitForScreen(page, (r) => r[16].trimEnd() === ' Do you wish the mouse to be active? (Y/N) :', 30);
  check('Enter, 1, Enter, Enter, Enter and y answer the options; the page offers a mouse',
        rows && rows[10].includes('Parameters okay? (Y/N) : y') && rows[14].includes(' Mouse driver version '),
        rowsText(rows || await screenRows(page)));
  await page.keyboard.press('y');
  rows = await waitForScreen(page, (r) => r[18].startsWith(' Mouse is active - you may use the mouse'), 30);
  check('y makes it active', rows, rowsText(await screenRows(page)));

  rows = await waitForScreen(page, atPrompt, 120);
  if (!check("Player 1's first prompt comes", rows, rowsText(await screenRows(page)))) return;
  check("the table is kez-shot's picture of the same game, pixel for pixel",
        await sameAs(page, shotOf(shot, 'table', work)) === '');
  await page.evaluate(async () => {
    window.kezKeptPixels = await kezPixelsOf(document.getElementById('screen'));
  });

  await page.keyboard.press('F1');
  check('F1 shows the help page as kez-shot pictures it', await sameAs(page, shotOf(shot, 'help', work)) === '');
  await page.keyboard.press('Space');
  check('a key brings back the table, pixel for pixel', await sameAs(page, null) === '');

  const corner = await cellPoint(page, 5, 7, true);
  await page.mouse.move(corner.x, corner.y);
  check("the mouse at the last pixel of a cell puts the game's pointer on that cell",
        await sameAs(page, shotOf(shot, 'table', work, ['--pointer', '5,7'])) === '');

  const card = await cellPoint(page, 16, 3);
  await watchPointerEvents(page);
  await page.mouse.click(card.x, card.y);
  rows = await waitForScreen(page, (r) => r[21].includes('do you want to play this card? (Y/N)'), 30);
  check('a click on card 1 asks for its confirmation', rows, rowsText(await screenRows(page)));
  const taken = await page.evaluate(() => kezPointerEvents.map((e) => `${e.buttons}/${e.motion}`).join(' '));
  check('the mouse moving there is queued as motion, its press and release where it stays as none',
        /^0\/1 1\/0 0\/0$/.test(taken), taken);
  await page.keyboard.press('n');
  rows = await waitForScreen(page, atPrompt, 30);
  check('n goes back to the prompt', rows, rowsText(await screenRows(page)));
  await pressKey(cdp, 'é', 'Digit2');
  rows = await waitForScreen(page, (r) => r[21].includes('do you want to play this card? (Y/N)'), 30);
  check('é of a French keyboard chooses card 2 of the dealt hand, the Reverse',
        rows && rows[21].includes('Reverse'), rowsText(await screenRows(page)));
  await pressKey(cdp, 'т', 'KeyN');
  rows = await waitForScreen(page, atPrompt, 30);
  check('and Russian т, on the N key, answers N: back to the prompt', rows, rowsText(await screenRows(page)));

  const table = await cellPoint(page, 10, 60);
  await page.mouse.move(table.x, table.y);
  await page.mouse.down({ button: 'left' });
  await page.mouse.down({ button: 'right' });
  await page.mouse.up({ button: 'left' });
  await page.mouse.up({ button: 'right' });
  check('left and right together show the boss screen as kez-shot pictures it',
        await sameAs(page, shotOf(shot, 'boss', work)) === '');
  await page.evaluate(() => { kezPuts.length = 0; });
  await sleep(1500);
  const puts = await page.evaluate(() => kezPuts.slice());
  check("each blink of the boss screen's cursor puts its 9 x 16 pixels on the canvas, and nothing else",
        puts.length >= 4 && puts.every((p) => p === '36,0 9 x 16'), puts.join('; '));
  await page.keyboard.press('Space');
  rows = await waitForScreen(page, atPrompt, 30);
  check('a key brings back the prompt', rows, rowsText(await screenRows(page)));
  check('the pointer hidden until the next prompt shows it',
        await sameAs(page, shotOf(shot, 'table', work, ['--no-mouse'])) === '');

  await page.mouse.click(table.x, table.y, { button: 'middle' });
  check('the middle button shows the boss screen too', await sameAs(page, shotOf(shot, 'boss', work)) === '');
  await page.keyboard.press('Space');
  await waitForScreen(page, atPrompt, 30);
  await page.mouse.click(table.x, table.y, { button: 'right' });
  rows = await waitForScreen(page, (r) => r[21].includes('you must draw at least once before you can pass'), 30);
  check('the right button passes (refused before a draw)', rows, rowsText(await screenRows(page)));
  rows = await waitForScreen(page, atPrompt, 30);
  check('and the prompt comes again', rows, rowsText(await screenRows(page)));

  const red4 = await cellPoint(page, 16, 11);
  await page.mouse.click(red4.x, red4.y);
  await waitForScreen(page, (r) => r[21].includes('do you want to play this card? (Y/N)'), 30);
  const tonesBefore = await page.evaluate(() => kezTones.length);
  await pressKey(cdp, 'н', 'KeyY');
  rows = await waitForScreen(page, (r) => r[21].includes('Player 1 played this card'), 30);
  check('Russian н, on the Y key, answers Y: the card is played', rows, rowsText(await screenRows(page)));
  const tone = await page.waitForFunction((n) => kezTones[n], { timeout: 5000 }, tonesBefore)
    .then((h) => h.jsonValue()).catch(() => 'none');
  check('playing a card beeps: a square wave of 800 Hz', tone === 'square 800 Hz', tone);
  const during = [];
  for (let i = 0; i < 8; ++i) {
    await sleep(400);
    const difference = await canvasAgainstItsFrame(page, framePicture, work);
    if (difference !== '') during.push(`at look ${i + 1}: ${difference}`);
  }
  check("while the computer players play, the canvas is the whole picture of its frame at every look",
        during.length === 0, during.join('\n'));
  rows = await waitForScreen(page, atPrompt, 120);
  check("after the computer players' turns the prompt comes again", rows, rowsText(await screenRows(page)));
  check('and the canvas is the whole picture of its frame, pixel for pixel',
        await canvasAgainstItsFrame(page, framePicture, work) === '');

  // A click on Draw, and 40 more on the deck while the drawn card is shown:
  // the game reads no mouse during that pause, so none is replayed.
  const deck = await cellPoint(page, 10, 35);
  const draw = await cellPoint(page, 20, 47);
  await page.mouse.click(draw.x, draw.y);
  for (let k = 0; k < 40; ++k) await page.mouse.click(deck.x, deck.y);
  rows = await waitForScreen(page, (r) => r[21].includes('Here is the card you have drawn'), 30);
  check('a click on Draw draws a card', rows, rowsText(await screenRows(page)));
  rows = await waitForScreen(page, atPrompt, 30);
  check('then the prompt comes again', rows, rowsText(await screenRows(page)));
  const alreadyDrawn = (r) => r[21].includes('you have already drawn');
  check('the 40 clicks made during the pause are not replayed',
        !await seenWithin(page, alreadyDrawn, 3000), rowsText(await screenRows(page)));
  // The help page hides the pointer, and the game parks it on row 21,
  // column 40; the page cannot move the mouse there, so until it moves a
  // click acts at the pointer the game drew, where nothing is to click.
  await page.keyboard.press('F1');
  await waitForScreen(page, (r) => r[8].includes('H O W   T O   S C O R E'), 30);
  await page.keyboard.press('Space');
  await waitForScreen(page, atPrompt, 30);
  const brown = '#aa5500';  // a blank on blue, its colours inverted under the pointer
  const pointerAt = async (row, column) => {
    for (const until = Date.now() + 10000; Date.now() < until; await sleep(50)) {
      if (await cellColour(page, row, column) === brown) return true;
    }
    return false;
  };
  check('the pointer drawn where the game put it', await pointerAt(21, 40), await cellColour(page, 21, 40));
  await page.mouse.down();
  await page.mouse.up();
  check('a click without a motion acts at that pointer: nothing there to click',
        !await seenWithin(page, alreadyDrawn, 2000), rowsText(await screenRows(page)));
  const blank = await cellPoint(page, 21, 60);
  await page.mouse.move(blank.x, blank.y);
  check('the first motion takes the pointer back to the mouse',
        await pointerAt(21, 60) && await cellColour(page, 21, 40) !== brown);

  await pressKey(cdp, 'в', 'KeyD');
  rows = await waitForScreen(page, alreadyDrawn, 30);
  check('Russian в, on the D key, asks to draw: the card is drawn already', rows, rowsText(await screenRows(page)));
  await waitForScreen(page, atPrompt, 30);
  await pressKey(cdp, 'й', 'KeyQ');
  rows = await waitForScreen(page, (r) => r.some((row) => row.includes('Game has been terminated by')), 30);
  check('Russian й, on the Q key, ends the game with the scoresheet', rows, rowsText(await screenRows(page)));
  await waitForScreen(page, (r) => r[23].includes('Strike any key'), 30);
  check('the scoresheet on the canvas is the whole picture of its frame',
        await canvasAgainstItsFrame(page, framePicture, work) === '');
  await page.keyboard.press('Space');
  const notice = await page.waitForFunction(() => {
    const ended = document.getElementById('ended');
    return !ended.hidden && ended.innerText;
  }, { timeout: 30000 }).then((h) => h.jsonValue()).catch(() => '');
  check('then the program ends and the page says so, offering to start again',
        /Kez has ended\.\s*Start again/.test(notice), notice);

  const defaults = await page.evaluate(() => kezDefaults);
  const open = defaults.filter((d) => !d.kept).map((d) => d.name);
  const seen = new Set(defaults.map((d) => d.name));
  check('F1, Space, the letters and the menu of the right button never reached the browser',
        open.length === 0 && ['F1', ' ', 'й', 'contextmenu'].every((k) => seen.has(k)),
        `left to the browser: ${open.join(', ')}; seen: ${[...seen].join(', ')}`);

  await Promise.all([page.waitForNavigation(), page.click('#ended button')]);
  rows = await waitForScreen(page, (r) => r[0].includes("Player's name : _"), 30);
  check('starting again shows the options screen again', rows, rowsText(await screenRows(page)));
}

async function main() {
  const options = parseArguments(process.argv.slice(2), ['site', 'chromium', 'shot', 'frame-picture'],
                                 'page_test.js --site FOLDER --chromium PATH --shot PATH --frame-picture PATH');
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'kez-page-test-'));
  const session = await openSession({ site: options.site, chromium: options.chromium, query: `?clock=${clock}` });
  try {
    await playThrough(session, options.shot, options['frame-picture'], work);
  } catch (e) {
    check('the test ran to its end', false, e.stack);
  } finally {
    check('nothing in the console, no page errors, no failed requests',
          session.complaints.length === 0, session.complaints.join('\n'));
    await session.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
  finish();
}

main();
