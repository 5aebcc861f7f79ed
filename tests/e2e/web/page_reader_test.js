// The page with a screen reader, in a real browser: what the accessibility
// tree (chromium's, through the DevTools protocol) gives a reader. The
// canvas named, the page's language, every button named; the live region
// with the latest message after a computer player's turn and after Player
// 1's play; the screen read on demand (F3 and the Read button) listing
// Player 1's cards as the canvas draws them; a whole hand played by the
// keyboard alone, choosing each card from what is read, with Tab reaching
// the page's own controls (which then have the keys) and Escape and a click
// giving the keys back; and axe-core finding no violation on the options
// screen and the table.
//
//   node page_reader_test.js --site FOLDER --chromium PATH
//
// Exits 0 when every check passes, 1 when one fails.
'use strict';

const axe = require('axe-core');
const { openSession, screenRows, waitForScreen, atPrompt, sleep } = require('./page_session');
const { check, finish, parseArguments, rowsText } = require('./page_checks');

const clock = 9 * 3600 + 41;
const name = 'Ann';

// The text under a node of the accessibility tree, its static texts joined.
function textUnder(byId, node) {
  if (!node) return '';
  if (node.role && node.role.value === 'StaticText') return node.name.value;
  return (node.childIds || []).map((id) => textUnder(byId, byId.get(id))).join('');
}

// The accessibility tree as chromium gives it to a screen reader: the
// nodes not ignored, by id, and a look-up by role.
async function accessibilityTree(cdp) {
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.filter((n) => !n.ignored).map((n) => [n.nodeId, n]));
  const withRole = (role) => [...byId.values()].filter((n) => n.role && n.role.value === role);
  return { byId, withRole };
}

// The lines of the live region, as the tree has them: one paragraph each.
async function liveLines(cdp) {
  const tree = await accessibilityTree(cdp);
  const log = tree.withRole('log')[0];
  if (!log) return [];
  return (log.childIds || []).map((id) => textUnder(tree.byId, tree.byId.get(id)));
}

// The screen and the live region at one moment: the screen looked at on
// both sides of the tree, tried again while it changed in between.
async function screenWithLiveLines(page, cdp) {
  for (;;) {
    const rows = await screenRows(page);
    const lines = await liveLines(cdp);
    const after = await screenRows(page);
    if (rows.join('\n') === after.join('\n')) return { rows, lines };
  }
}

// Every line the live region is given from now on, kept beyond the lines
// the region itself keeps.
async function keepEverythingSaid(page) {
  await page.evaluate(() => {
    window.kezEverythingSaid = [];
    new MutationObserver((changes) => {
      for (const change of changes) {
        for (const node of change.addedNodes) kezEverythingSaid.push(node.textContent);
      }
    }).observe(document.getElementById('said'), { childList: true });
  });
}

const everythingSaid = (page) => page.evaluate(() => kezEverythingSaid.slice());

// What axe-core finds wrong with the page as it stands, or with a part of
// it, the rules given turned off.
async function axeViolations(page, part = 'html', rulesOff = []) {
  if (!await page.evaluate(() => typeof window.axe === 'object')) {
    await page.addScriptTag({ content: axe.source });
  }
  const rules = Object.fromEntries(rulesOff.map((rule) => [rule, { enabled: false }]));
  const result = await page.evaluate((part, rules) => axe.run(part, { rules }), part, rules);
  return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
}

// Player 1's hand as the canvas draws it, read from the cells here, apart
// from the game's reading: the label above each card, the colour of the
// card's frame and the first lettering in its strip.
async function drawnHand(page) {
  return page.evaluate(() => {
    const cells = Module.kezPage.cells;
    const at = (row, column) => (row - 1) * 160 + (column - 1) * 2;
    const text = (row, first, last) => {
      let t = '';
      for (let c = first; c <= last; ++c) t += String.fromCharCode(cells[at(row, c)]);
      return t;
    };
    const colours = { 11: 'blue ', 10: 'green ', 4: 'red ', 14: 'yellow ', 0: '' };
    const hand = [];
    for (let k = 1; k <= 18; ++k) {
      const c = 4 * k - 2;
      if (cells[at(14, c)] !== 218) continue;  // no card's corner: no card
      const colour = colours[cells[at(14, c) + 1] & 15];
      const first = text(15, c + 1, c + 3);
      const middle = text(16, c + 1, c + 3);
      const face = /[0-9]/.test(first[0]) ? first[0]
        : middle === 'Dra' ? 'Draw Two' : middle === 'Rev' ? 'Reverse'
          : middle.endsWith('Sk') ? 'Skip' : middle.endsWith('Wi') ? 'Wild'
            : first.endsWith('Wi') ? 'Wild Draw Four' : '?';
      const label = Number(text(13, c + 1, c + 2).trim());
      hand.push(`${label}: ${colour}${face}`);
    }
    return hand;
  });
}

// The parts of the screen as read: Player 1's cards by number, the top of
// the discard pile and the colour in force.
function parseView(lines) {
  const handLine = lines.find((l) => l.startsWith('Your hand')) || '';
  const cards = [...handLine.replace(/^[^:]*: /, '').replace(/\.$/, '').matchAll(/([0-9]+): ([^,]+)/g)]
    .map((m) => ({ number: Number(m[1]), name: m[2] }));
  const discard = /^Discard: ([^,]+),/.exec(lines.find((l) => l.startsWith('Discard:')) || '');
  const colour = /Current color is ([A-Za-z]+)/.exec(lines.find((l) => l.startsWith('Discard:')) || '');
  return { handLine, cards, top: discard ? discard[1] : '', colour: colour ? colour[1].toLowerCase() : '' };
}

// A card's colour and face from its name: "red 7" is red and 7, "Wild" has
// no colour.
function colourAndFace(cardName) {
  const found = /^(blue|green|red|yellow) (.*)$/.exec(cardName);
  return found ? { colour: found[1], face: found[2] } : { colour: '', face: cardName };
}

// The card to lay, as a player who hears the table would choose it: one of
// the colour in force or of the top card's face first, then a Wild, then a
// Wild Draw Four; none when nothing fits.
function chooseCard(view) {
  const top = colourAndFace(view.top);
  const fits = (card) => {
    const c = colourAndFace(card.name);
    return c.colour !== '' && (c.colour === view.colour || c.face === top.face);
  };
  return view.cards.find(fits) || view.cards.find((c) => c.name === 'Wild') ||
         view.cards.find((c) => c.name === 'Wild Draw Four') || null;
}

// The keys of a card's number: one digit below ten cards, two from ten on.
function numberKeys(number, count) {
  return count < 10 ? [String(number)] : String(number).padStart(2, '0').split('');
}

const handEnded = (rows) => rows[0].includes('is out of cards and has won this hand.');

// Reads the screen on demand with F3 and gives the lines it said.
async function readOnDemand(page) {
  const before = (await everythingSaid(page)).length;
  await page.keyboard.press('F3');
  await page.waitForFunction((n) => kezEverythingSaid.length > n, { timeout: 5000 }, before);
  await sleep(50);
  return (await everythingSaid(page)).slice(before);
}

async function focusedId(page) {
  return page.evaluate(() => (document.activeElement && document.activeElement.id) || 'body');
}

// Tab through the page's own controls and back, at Player 1's prompt: the
// controls have the keys meanwhile (a D draws nothing), with a focus that
// shows, and Escape or a click on the canvas gives the keys back.
async function tabAround(page, cdp) {
  await page.keyboard.press('Tab');
  const read = await page.evaluate(() => {
    const b = document.activeElement;
    const box = b.getBoundingClientRect();
    return { id: b.id, shown: box.width > 20 && box.height > 20, ring: b.matches(':focus-visible') &&
             getComputedStyle(b).outlineStyle !== 'none' };
  });
  check('Tab from the canvas reaches the Read button, shown while it has the focus, its focus drawn',
        read.id === 'read-button' && read.shown && read.ring, JSON.stringify(read));
  const before = (await everythingSaid(page)).length;
  await page.keyboard.press('Enter');
  await page.waitForFunction((n) => kezEverythingSaid.length > n, { timeout: 5000 }, before).catch(() => {});
  const said = (await everythingSaid(page)).slice(before);
  check('Enter on it reads the screen', said.some((l) => l.startsWith('Your hand')), said.join('\n'));
  await page.keyboard.press('Tab');
  const second = await focusedId(page);
  await page.keyboard.press('Tab');
  const third = await focusedId(page);
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  const back = await focusedId(page);
  check('Tab goes on to the ? and Keys buttons, Shift+Tab back',
        second === 'howto-button' && third === 'keys-button' && back === 'howto-button',
        `${second}, ${third}, ${back}`);
  await page.keyboard.press('d');
  await sleep(1500);
  let rows = await screenRows(page);
  check('meanwhile the keys are the page\'s: D draws nothing', atPrompt(rows), rowsText(rows));
  await page.keyboard.press('Escape');
  check('Escape gives the keys back: the canvas has the focus', await focusedId(page) === 'screen');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  const box = await page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return { x: r.left + r.width * 0.7, y: r.top + r.height * 0.3 };
  });
  await page.mouse.click(box.x, box.y);
  check('so does a click on the canvas', await focusedId(page) === 'screen');
  const cardsBefore = parseView(await readOnDemand(page)).cards.length;
  await page.keyboard.press('d');
  rows = await waitForScreen(page, (r) => r[21].includes('Here is the card you have drawn'), 30);
  check('and D then reaches the game: a card is drawn', rows, rowsText(await screenRows(page)));
  await waitForScreen(page, atPrompt, 30);
  return cardsBefore + 1;
}

// One turn of Player 1 by the keyboard: the screen read on demand, a card
// chosen from it (Kez declared first when two are held), or a draw and
// then the drawn card or a pass. Returns the name of the card played, or
// '' for a pass.
async function playTurn(page, drawn) {
  let view = parseView(await readOnDemand(page));
  let card = chooseCard(view);
  if (!card && !drawn) {
    await page.keyboard.press('d');
    await waitForScreen(page, (r) => /Here is the card you have drawn|cannot draw any more/.test(r[21]), 30);
    await waitForScreen(page, atPrompt, 30);
    view = parseView(await readOnDemand(page));
    card = chooseCard(view);
  }
  if (!card) {
    await page.keyboard.press('p');
    return '';
  }
  if (view.cards.length === 2) {
    await page.keyboard.press('k');
    await waitForScreen(page, (r) => r[21].includes('Kez will be declared'), 30);
    await waitForScreen(page, atPrompt, 30);
  }
  for (const key of numberKeys(card.number, view.cards.length)) await page.keyboard.press(key);
  if (card.name.startsWith('Wild')) {
    await waitForScreen(page, (r) => r[21].includes('select new color'), 30);
    await page.keyboard.press('b');
    await waitForScreen(page, (r) => r[21].includes('correct? (Y/N)'), 30);
    await page.keyboard.press('y');
  }
  return card.name;
}

async function playThrough(session) {
  const { page } = session;
  const cdp = await page.createCDPSession();
  await cdp.send('Accessibility.enable');
  await page.goto(session.url);
  let rows = await waitForScreen(page, (r) => r[0].includes("Player's name : _"), 30);
  if (!check('the page shows the options screen', rows)) return;
  await keepEverythingSaid(page);

  const tree = await accessibilityTree(cdp);
  const application = tree.withRole('application')[0];
  check("the canvas is named, the game's application, and says how the keys go",
        application && application.name.value === "Kez, the game's screen" &&
        /F3 reads the screen/.test(application.description && application.description.value),
        JSON.stringify(application));
  check('its fallback text for browsers without a canvas is not read',
        application && textUnder(tree.byId, application) === '', textUnder(tree.byId, application));
  const buttons = tree.withRole('button').map((b) => b.name.value);
  check('every button is named for what it does',
        ['Read the screen (F3)', 'How to play', 'On-screen keys'].every((n) => buttons.includes(n)),
        buttons.join(', '));
  check("the page's language is set", await page.evaluate(() => document.documentElement.lang) === 'en');
  let lines = await liveLines(cdp);
  check('the live region has said the first question', lines[lines.length - 1] === "Player's name :",
        lines.join('\n'));
  let violations = await axeViolations(page);
  check('axe-core finds no violation on the options screen', violations.length === 0, violations.join('\n'));

  // The keys go to the game from the canvas, which Tab reaches first.
  await page.keyboard.press('Tab');
  check('Tab from the page reaches the canvas', await focusedId(page) === 'screen');
  // Typed as a person types, a key at a time.
  for (const key of [...name, 'Enter', '1', 'Enter', 'n', 'n', 'y', 'n']) {
    await page.keyboard.press(key);
    await sleep(150);
  }
  await waitForScreen(page, (r) => r[18].startsWith(' Mouse is not active'), 30);
  const options = await everythingSaid(page);
  check('each key typed is said after its question',
        options.join('|').startsWith('A|n|n|Pause interval (1-9, seconds) :|1|' +
                                     'Number of points in game:|500|Verify cards played? (Y/N) :|n|'),
        options.join('\n'));

  // The first computer player's turn, or straight the first prompt.
  let afterTurn = null;
  for (const until = Date.now() + 120000; Date.now() < until && !afterTurn;) {
    const seen = await screenWithLiveLines(page, cdp);
    if (atPrompt(seen.rows)) break;
    if (/Player [234]'s turn is complete/.test(seen.rows[23])) afterTurn = seen;
    await sleep(100);
  }
  rows = await waitForScreen(page, atPrompt, 120);
  if (!check("Player 1's first prompt comes", rows, rowsText(await screenRows(page)))) return;
  if (afterTurn) {
    const latest = afterTurn.lines[afterTurn.lines.length - 1];
    check("after a computer player's turn the live region's latest line is the screen's last message",
          latest === afterTurn.rows[23].slice(1, 70).trim(), `${latest}\n${rowsText(afterTurn.rows)}`);
  }
  lines = await liveLines(cdp);
  check('at the prompt the latest line is the prompt',
        new RegExp(`^${name}, please play a card \\(1 - [0-9]+\\) or Draw, Pass, Kez, Quit$`)
          .test(lines[lines.length - 1]), lines.slice(-3).join('\n'));

  violations = await axeViolations(page);
  check('axe-core finds no violation on the table', violations.length === 0, violations.join('\n'));
  // The on-screen keys' colours are the PC's own look; their names and
  // roles are checked, on both pads.
  await page.click('#keys-button');
  violations = await axeViolations(page, '#keys', ['color-contrast']);
  await page.click('#keys button[aria-label^="123"]');
  violations = violations.concat(await axeViolations(page, '#keys', ['color-contrast']));
  const keyNames = await page.evaluate(() => [...document.querySelectorAll('#keys button:not([hidden])')]
    .map((b) => b.getAttribute('aria-label')));
  check('nor on the on-screen keys, every one named for what it shows and does',
        violations.length === 0 && keyNames.includes('Y Yes/Yel, yes, or yellow') &&
        keyNames.includes('\u232b Backspace'), `${violations.join('\n')}\n${keyNames.join(' | ')}`);
  await page.click('#keys-button');
  await page.focus('#screen');

  await page.evaluate(() => {
    window.kezKeysTaken = 0;
    const next = Module.kezPage.nextEvent;
    Module.kezPage.nextEvent = () => {
      const event = next();
      if (event && event.kind === 1) ++kezKeysTaken;
      return event;
    };
  });
  const read = await readOnDemand(page);
  await sleep(300);
  const keysTaken = await page.evaluate(() => kezKeysTaken);
  const drawn = await drawnHand(page);
  const view = parseView(read);
  check('the screen read on demand lists the cards as the canvas draws them',
        drawn.length > 0 && view.handLine === `Your hand, ${drawn.length} cards: ${drawn.join(', ')}.`,
        `${view.handLine}\ndrawn: ${drawn.join(', ')}`);
  check('F3 never reaches the game: it takes no key', keysTaken === 0, keysTaken);
  const treeRead = await liveLines(cdp);
  check('the tree has what was read, the hand among it', treeRead.includes(view.handLine),
        treeRead.slice(-8).join('\n'));

  const heldAfterTabs = await tabAround(page, cdp);
  let turns = 0;
  let played = false;
  let drawnThisTurn = true;  // tabAround drew a card for this turn
  check('the drawn card is read in the hand', parseView(await readOnDemand(page)).cards.length === heldAfterTabs);
  for (const until = Date.now() + 480000; Date.now() < until;) {
    const before = (await everythingSaid(page)).length;
    const card = await playTurn(page, drawnThisTurn);
    drawnThisTurn = false;
    ++turns;
    const ended = await waitForScreen(page, (r) => r[23].includes(`${name}'s turn is complete...`), 30);
    if (!check(`turn ${turns} of Player 1 ends`, ended, rowsText(await screenRows(page)))) break;
    if (card && !played) {
      played = true;
      const lines = await liveLines(cdp);
      const since = (await everythingSaid(page)).slice(before);
      check("after Player 1's play the live region says the card played, and last the turn's end",
            since.includes(`${name} played this card: ${card}`) &&
            lines[lines.length - 1] === `${name}'s turn is complete...`,
            `${since.join('\n')}\nlatest: ${lines[lines.length - 1]}`);
    }
    rows = await waitForScreen(page, (r) => atPrompt(r) || handEnded(r), 180);
    if (!rows || handEnded(rows)) break;
  }
  rows = await screenRows(page);
  check(`a whole hand is played by the keyboard alone (${turns} turns of Player 1)`, handEnded(rows),
        rowsText(rows));
  const said = await everythingSaid(page);
  check('the end of the hand is said', said.some((l) => l.includes('is out of cards and has won this hand.')),
        said.slice(-10).join('\n'));
  check('no spinner step was ever said', !said.some((l) => /\[[-\\|/]\]/.test(l)));
}

// A page played by the mouse, never Tabbed: a click on the canvas leaves
// no focus drawn anywhere, as before the page had a reader.
async function mouseOnly(session) {
  const page = await session.browser.newPage();
  try {
    await page.goto(session.url);
    await waitForScreen(page, (r) => r[0].includes("Player's name : _"), 30);
    const middle = await page.evaluate(() => {
      const r = document.getElementById('screen').getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    });
    await page.mouse.click(middle.x, middle.y);
    await page.keyboard.press('A');
    const rows = await waitForScreen(page, (r) => r[0].includes("Player's name : A_"), 30);
    const ringed = await page.evaluate(() => [...document.querySelectorAll(':focus-visible')].map((e) => e.id));
    check('for the mouse a click on the canvas shows no focus anywhere, and the keys go to the game',
          rows && ringed.length === 0, ringed.join(', '));
  } finally {
    await page.close();
  }
}

async function main() {
  const options = parseArguments(process.argv.slice(2), ['site', 'chromium'],
                                 'page_reader_test.js --site FOLDER --chromium PATH');
  const session = await openSession({ site: options.site, chromium: options.chromium, query: `?clock=${clock}` });
  try {
    await playThrough(session);
    await mouseOnly(session);
  } catch (e) {
    check('the test ran to its end', false, e.stack);
  } finally {
    check('nothing in the console, no page errors, no failed requests',
          session.complaints.length === 0, session.complaints.join('\n'));
    await session.close();
  }
  finish();
}

main();
