// A whole game on a phone by touch alone, in headless chromium emulating a
// phone of 390 x 844 at pixel ratio 3 with a touch screen and no key event
// sent by the test: the options answered on the on-screen keys, a tap that
// puts the game's pointer on the tapped cell (pixel for pixel as kez-shot
// draws it), a drawn card, a pass by a tap of two fingers, a wild card
// played and its colour named, F1 and back, the boss screen by a touch held,
// the game quit and started again. The clock fixes a deal that gives
// Player 1 a wild card.
//
//   node page_touch_test.js --site FOLDER --chromium PATH --shot PATH/kez-shot
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {
  openSession, screenRows, waitForScreen, atPrompt, sleep, watchPointerEvents, tapKey,
} = require('./page_session');
const { check, finish, parseArguments, rowsText } = require('./page_checks');

const clock = 12 * 3600 + 8;
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// The page's point (CSS pixels) at the middle of a text cell.
async function cellPoint(page, row, column) {
  return page.evaluate((row, column) => {
    const box = document.getElementById('screen').getBoundingClientRect();
    return { x: box.left + ((column - 1) * 9 + 4.5) * box.width / 720,
             y: box.top + ((row - 1) * 16 + 8) * box.height / 400 };
  }, row, column);
}

// Touches, as the phone's screen sends them: one finger, two at once, or
// one held.
async function touches(page) {
  const cdp = await page.createCDPSession();
  const at = (p, id) => ({ x: p.x, y: p.y, id });
  return {
    async tap(row, column) {
      const p = await cellPoint(page, row, column);
      await page.touchscreen.tap(p.x, p.y);
    },
    async twoFingers(row, column) {
      const p = await cellPoint(page, row, column);
      const q = { x: p.x + 40, y: p.y };
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at(p, 0)] });
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at(p, 0), at(q, 1)] });
      await sleep(60);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    },
    async threeFingers(row, column) {
      const p = await cellPoint(page, row, column);
      const points = [at(p, 0), at({ x: p.x + 40, y: p.y }, 1), at({ x: p.x + 80, y: p.y }, 2)];
      for (let n = 1; n <= 3; ++n) {
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points.slice(0, n) });
      }
      await sleep(60);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    },
    // A finger put down on a cell and kept there, slid to another, lifted.
    async press(row, column) {
      const p = await cellPoint(page, row, column);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at(p, 0)] });
    },
    async slide(row, column) {
      const p = await cellPoint(page, row, column);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [at(p, 0)] });
    },
    async lift() {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    },
  };
}

function shotOf(shot, work, more) {
  const file = path.join(work, 'table.png');
  execFileSync(shot, ['table', '--clock', String(clock), '--mouse', ...more, '-o', file]);
  return fs.readFileSync(file).toString('base64');
}

// The canvas against a PNG (base64), tried for a while; '' when the same.
async function sameAs(page, png) {
  let difference = '';
  for (const until = Date.now() + 10000; Date.now() < until;) {
    difference = await page.evaluate(async (png) => {
      const pixelsOf = async (source) => {
        const bitmap = await createImageBitmap(source, { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
        const c = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d', { willReadFrequently: true });
        c.drawImage(bitmap, 0, 0);
        return c.getImageData(0, 0, bitmap.width, bitmap.height).data;
      };
      const have = await pixelsOf(document.getElementById('screen'));
      const want = await pixelsOf(new Blob([Uint8Array.from(atob(png), (c) => c.charCodeAt(0))], { type: 'image/png' }));
      let count = 0;
      for (let i = 0; i < have.length; i += 4) {
        if (have[i] !== want[i] || have[i + 1] !== want[i + 1] || have[i + 2] !== want[i + 2]) ++count;
      }
      return count === 0 ? '' : `${count} pixels differ`;
    }, png);
    if (difference === '') return '';
    await sleep(50);
  }
  return difference;
}

// The magnifier's pixels at the middle of its middle cell, against the
// canvas's at the middle of a cell; '' when the same.
async function lensShows(page, row, column) {
  return page.evaluate(async (row, column) => {
    const lens = document.getElementById('lens');
    if (lens.hidden) return 'the magnifier is not shown';
    const pixelsOf = async (source) => {
      const bitmap = await createImageBitmap(source, { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
      const c = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d', { willReadFrequently: true });
      c.drawImage(bitmap, 0, 0);
      return c.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const seen = await pixelsOf(lens);
    const screen = await pixelsOf(document.getElementById('screen'));
    const differ = [];
    // Each pixel of the cell, at the middle of its square in the magnifier.
    const scale = seen.width / (13 * 9);
    const firstColumn = Math.min(80 - 13, Math.max(0, column - 1 - 6));
    const firstRow = Math.min(25 - 3, Math.max(0, row - 1 - 1));
    for (let y = 0; y < 16; ++y) {
      for (let x = 0; x < 9; ++x) {
        const sx = (column - 1) * 9 + x;
        const sy = (row - 1) * 16 + y;
        const lx = Math.floor((sx - firstColumn * 9 + 0.5) * scale);
        const ly = Math.floor((sy - firstRow * 16 + 0.5) * scale);
        const a = (ly * seen.width + lx) * 4;
        const b = (sy * 720 + sx) * 4;
        if ([0, 1, 2].some((i) => seen.data[a + i] !== screen.data[b + i])) differ.push(`${x},${y}`);
      }
    }
    return differ.length ? `${differ.length} of the cell's pixels differ` : '';
  }, row, column);
}

// A finger aiming at a card's strip: put down on the first column of card
// 3, it would play card 3 if lifted there (a plain tap does); the magnifier
// shows the cell with the game's pointer on it; slid one cell left it
// shows card 2's last column with the pointer there, and lifted it plays
// card 2, the card the on-screen key 2 plays too.
async function magnifier(page, touch, shot, work) {
  const pressedAt = () => page.evaluate(() => {
    const press = kezPointerEvents.filter((e) => e.buttons === 1).pop();
    return press ? `${Math.floor(press.y / 16) + 1},${Math.floor(press.x / 9) + 1}` : '';
  });
  const confirmation = (r) => r[21].includes('do you want to play this card? (Y/N)');
  await touch.press(16, 10);
  await sleep(300);
  check("a finger kept down on card 3's strip puts the game's pointer there, as kez-shot draws it",
        await sameAs(page, shotOf(shot, work, ['--pointer', '16,10'])) === '');
  const first = await lensShows(page, 16, 10);
  check('and the magnifier shows that cell, the pointer on it, enlarged', first === '', first);
  await touch.slide(16, 9);
  await sleep(200);
  const second = await lensShows(page, 16, 9);
  check("slid one cell left, the pointer and the magnifier go to card 2's last column",
        second === '' && await sameAs(page, shotOf(shot, work, ['--pointer', '16,9'])) === '', second);
  await touch.lift();
  let rows = await waitForScreen(page, confirmation, 30);
  const hidden = await page.evaluate(() => document.getElementById('lens').hidden);
  check('lifted, the magnifier goes and card 2 is asked to be played', rows && hidden && await pressedAt() === '16,9',
        rowsText(await screenRows(page)));
  const card2 = rows && rows[21];
  await tapKey(page, 'N');
  await waitForScreen(page, atPrompt, 30);
  await touch.tap(16, 10);
  rows = await waitForScreen(page, confirmation, 30);
  check('a plain tap where that finger went down plays the neighbour, card 3',
        rows && await pressedAt() === '16,10' && rows[21] !== card2, rowsText(await screenRows(page)));
  await tapKey(page, 'N');
  await waitForScreen(page, atPrompt, 30);
  await tapKey(page, '2');
  rows = await waitForScreen(page, confirmation, 30);
  check('the on-screen key 2 plays card 2 without aiming', rows && rows[21] === card2, rowsText(await screenRows(page)));
  await tapKey(page, 'N');
  await waitForScreen(page, atPrompt, 30);
}

// Milliseconds from the page's first sight of a finger lifted (its
// pointerup, as the browser hands it over) to the first put on the canvas
// after it, when the lift plays card 1: by the on-screen key 1 and by a tap
// on the card, 30 of each, the question it asks answered N each time (not
// timed); and for the tap, from the finger put down to the put of the
// game's pointer under it. Printed, not held to a time.
async function latencies(page, touch) {
  await page.evaluate(() => {
    const k = { armed: false, down: 0, lifted: 0, results: [], downs: [] };
    window.kezLiftToPut = k;
    window.addEventListener('pointerdown', (e) => {
      if (k.armed && e.target.id === 'screen') k.down = performance.now();
    }, true);
    window.addEventListener('pointerup', () => { if (k.armed) k.lifted = performance.now(); }, true);
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
      if (k.down > 0 && this.canvas.id === 'screen') {
        k.downs.push(performance.now() - k.down);
        k.down = 0;
      }
      if (k.lifted > 0 && this.canvas.id === 'screen') {
        k.results.push(performance.now() - k.lifted);
        k.lifted = 0;
        k.armed = false;
      }
      return put.apply(this, args);
    };
  });
  const samples = 30;
  const confirmation = (r) => r[21].includes('do you want to play this card? (Y/N)');
  const measure = async (act) => {
    await page.evaluate(() => { kezLiftToPut.results = []; });
    for (let i = 0; i < samples; ++i) {
      await page.evaluate(() => { kezLiftToPut.armed = true; });
      await act();
      await waitForScreen(page, confirmation, 30);
      await tapKey(page, 'N');
      await waitForScreen(page, atPrompt, 30);
      await sleep(50);
    }
    return page.evaluate(() => kezLiftToPut.results.slice());
  };
  const keyTimes = await measure(() => tapKey(page, '1'));
  const tapTimes = await measure(() => touch.tap(16, 3));
  const downTimes = await page.evaluate(() => kezLiftToPut.downs.slice());
  const line = (name, times) => {
    const sorted = [...times].sort((a, b) => a - b);
    return `${name}: median ${sorted[Math.floor(sorted.length / 2)].toFixed(1)} ms, fastest ` +
           `${sorted[0].toFixed(1)}, slowest ${sorted[sorted.length - 1].toFixed(1)} ms over ${times.length}`;
  };
  console.log(`     from the finger lifted to the canvas put, playing card 1: ${line('the on-screen key 1', keyTimes)}; ` +
              `${line('a tap on the card', tapTimes)}; from the finger put down on the card to the put of the ` +
              `pointer there: ${line('the tap', downTimes)}`);
  check('30 lifts of each were timed', keyTimes.length === samples && tapTimes.length === samples,
        `${keyTimes.length} and ${tapTimes.length}`);
}

async function play(session, shot, work) {
  const { page } = session;
  await page.emulate({ viewport: phone, userAgent: 'Mozilla/5.0 (Linux; Android 14; phone) Mobile' });
  await page.evaluateOnNewDocument(() => {
    window.kezKeyEvents = [];
    window.addEventListener('keydown', (e) => kezKeyEvents.push(e.isTrusted ? 'typed' : 'on-screen'), true);
  });
  const touch = await touches(page);
  await page.goto(session.url);
  let rows = await waitForScreen(page, (r) => r[0].includes("Player's name : _"), 30);
  check('the options screen comes', rows);
  const keysShown = await page.evaluate(() => !document.getElementById('keys').hidden);
  if (!check('a phone is shown the on-screen keys, the letters first', keysShown)) return;

  await tapKey(page, 'q');
  rows = await waitForScreen(page, (r) => r[0].includes("Player's name : q_"), 10);
  check('the letter q types a q into the name, as the Q key does', rows, rowsText(await screenRows(page)));
  await tapKey(page, '\u21e7');
  const shiftedLabel = await page.evaluate(() => [...document.querySelectorAll('#keys .letters button')]
    .map((b) => b.firstChild.textContent).slice(0, 3).join(''));
  await tapKey(page, 'Z');
  rows = await waitForScreen(page, (r) => r[0].includes("Player's name : qZ_"), 10);
  check('Shift labels the letters in capitals, and the Z then types Z', shiftedLabel === 'QWE' && rows,
        `${shiftedLabel}\n${rowsText(await screenRows(page))}`);
  await tapKey(page, '\u232b');
  await tapKey(page, '\u232b');
  rows = await waitForScreen(page, (r) => r[0].includes("Player's name : _"), 10);
  check('Backspace takes it back', rows, rowsText(await screenRows(page)));
  await tapKey(page, 'Enter');
  for (const label of ['1', 'Enter', 'Enter', 'Enter', 'Y']) await tapKey(page, label);
  rows = await waitForScreen(page, (r) => r[16].trimEnd() === ' Do you wish the mouse to be active? (Y/N) :', 30);
  check('Enter, then the game\'s keys 1, Enter, Enter, Enter and Y answer the options',
        rows && rows[10].includes('Parameters okay? (Y/N) : y'), rowsText(await screenRows(page)));
  await tapKey(page, 'Y');
  rows = await waitForScreen(page, atPrompt, 120);
  if (!check("Y to the mouse, and Player 1's first prompt comes", rows, rowsText(await screenRows(page)))) return;

  await watchPointerEvents(page);
  await touch.tap(10, 60);
  check("a tap puts the game's pointer on the tapped cell, as kez-shot draws it",
        await sameAs(page, shotOf(shot, work, ['--pointer', '10,60'])) === '');
  const taken = await page.evaluate(() => kezPointerEvents.map((e) =>
    `${Math.floor(e.y / 16) + 1},${Math.floor(e.x / 9) + 1}:${e.buttons}/${e.motion}`).join(' '));
  check('the tap is queued as the pointer moving to the cell (at the touch and again at the lift, unless ' +
        'the game took neither yet), pressing and releasing there, all as motion',
        /^10,60:0\/1 (10,60:0\/1 )?10,60:1\/1 10,60:0\/1$/.test(taken), taken);

  await magnifier(page, touch, shot, work);
  await latencies(page, touch);

  await touch.tap(20, 47);
  rows = await waitForScreen(page, (r) => r[21].includes('Here is the card you have drawn'), 30);
  check('a tap on Draw draws a card', rows, rowsText(await screenRows(page)));
  rows = await waitForScreen(page, (r) => atPrompt(r) && r[19].includes('(1 - 8)'), 30);
  check('then the prompt with 8 cards', rows, rowsText(await screenRows(page)));
  await touch.twoFingers(10, 60);
  rows = await waitForScreen(page, (r) => r[21].includes('Player 1 passes this turn'), 30);
  check('a tap of two fingers passes', rows, rowsText(await screenRows(page)));

  rows = await waitForScreen(page, atPrompt, 180);
  if (!check("after the computer players' turns Player 1's prompt comes again", rows,
             rowsText(await screenRows(page)))) return;
  // A wild card reads "Wild" on its middle line, or "Wi" in its strip; a
  // Wild Draw Four reads "Draw" below it.
  const column = rows[15].search(/Wi(?!.*Wi)/) + 1;
  if (!check("Player 1 holds the wild card dealt", column > 0 && !rows[16].substr(column - 1, 6).includes('Draw'),
             rowsText(rows))) return;
  await touch.tap(16, column);
  rows = await waitForScreen(page, (r) => r[21].includes('do you want to play this card? (Y/N)'), 30);
  check('a tap on the wild card asks whether to play it', rows, rowsText(await screenRows(page)));
  await touch.tap(22, 60);
  rows = await waitForScreen(page, (r) => /Blue.*Green.*Red.*Yellow/.test(r[21]), 30);
  check('a tap on Yes plays it and asks for a colour', rows, rowsText(await screenRows(page)));
  await tapKey(page, 'G');
  rows = await waitForScreen(page, (r) => r[21].includes('new color will be Green, correct? (Y/N)'), 30);
  check('the on-screen G names Green', rows, rowsText(await screenRows(page)));
  await touch.tap(22, 60);
  rows = await waitForScreen(page, (r) => r[11].includes('Green'), 30);
  check('a tap on Yes makes Green the colour in force', rows, rowsText(await screenRows(page)));

  rows = await waitForScreen(page, atPrompt, 180);
  if (!check("Player 1's prompt comes again", rows, rowsText(await screenRows(page)))) return;
  await tapKey(page, 'F1');
  rows = await waitForScreen(page, (r) => r[8].includes('H O W   T O   S C O R E'), 30);
  check('the on-screen F1 shows the help page', rows, rowsText(await screenRows(page)));
  await touch.tap(12, 40);
  rows = await waitForScreen(page, atPrompt, 30);
  check('a tap brings back the table at the prompt', rows, rowsText(await screenRows(page)));

  await touch.press(10, 60);
  await sleep(900);
  await touch.lift();
  check('a touch held does not show the boss screen', !await waitForScreen(page, (r) => r[0].startsWith('A:\\>'), 1));
  await touch.threeFingers(10, 60);
  rows = await waitForScreen(page, (r) => r[0].startsWith('A:\\>'), 30);
  check('a tap of three fingers shows the boss screen', rows, rowsText(await screenRows(page)));
  await touch.tap(10, 60);
  rows = await waitForScreen(page, atPrompt, 30);
  check('a tap brings the game back', rows, rowsText(await screenRows(page)));

  await touch.tap(20, 64);
  rows = await waitForScreen(page, (r) => r.some((row) => row.includes('Game has been terminated by')), 30);
  check('a tap on Quit ends the game with the scoresheet', rows, rowsText(await screenRows(page)));
  await touch.tap(12, 40);
  const ended = await page.waitForFunction(() => !document.getElementById('ended').hidden, { timeout: 30000 })
    .then(() => true, () => false);
  check('a tap ends the program and the page offers to start again', ended);
  const events = await page.evaluate(() => kezKeyEvents);
  check('every key came from the on-screen keys, none typed',
        events.length >= 10 && events.every((e) => e === 'on-screen'), events.join(', '));
  const again = await page.evaluate(() => {
    const r = document.querySelector('#ended button').getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
  await Promise.all([page.waitForNavigation(), page.touchscreen.tap(again.x, again.y)]);
  rows = await waitForScreen(page, (r) => r[0].includes("Player's name : _"), 30);
  check('a tap on Start again shows the options screen again', rows);

}

async function main() {
  const options = parseArguments(process.argv.slice(2), ['site', 'chromium', 'shot'],
                                 'page_touch_test.js --site FOLDER --chromium PATH --shot PATH');
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'kez-touch-test-'));
  const session = await openSession({ site: options.site, chromium: options.chromium, query: `?clock=${clock}` });
  try {
    await play(session, options.shot, work);
  } catch (e) {
    check('the test ran to its end', false, e.stack);
  } finally {
    check('no page errors, no failed requests', session.complaints.length === 0, session.complaints.join('\n'));
    await session.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
  finish();
}

main();
