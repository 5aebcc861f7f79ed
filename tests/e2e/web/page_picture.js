// Takes the README's picture of the page: the game at Player 1's first
// prompt in headless chromium, the whole window as the browser shows it.
//
//   node page_picture.js --site FOLDER --chromium PATH -o FILE
'use strict';

const { openSession, waitForScreen, atPrompt, answerOptions } = require('./page_session');

async function main() {
  const options = {};
  const list = process.argv.slice(2);
  for (let i = 0; i + 1 < list.length; i += 2) options[list[i].replace(/^-+/, '')] = list[i + 1];
  if (!options.site || !options.chromium || !options.o) {
    throw new Error('usage: page_picture.js --site FOLDER --chromium PATH -o FILE');
  }
  const session = await openSession({ site: options.site, chromium: options.chromium,
                                      query: '?clock=43207', viewport: { width: 880, height: 480 } });
  try {
    const { page } = session;
    await page.goto(session.url);
    await waitForScreen(page, (r) => r[0].includes("Player's name : _"), 30);
    await answerOptions(page);
    await waitForScreen(page, (r) => r[16].startsWith(' Do you wish the mouse to be active?'), 30);
    await page.keyboard.press('y');
    if (!await waitForScreen(page, atPrompt, 180)) throw new Error("Player 1's prompt never came");
    await page.screenshot({ path: options.o });
  } finally {
    await session.close();
  }
}

main().catch((e) => {
  console.error(e.stack);
  process.exit(1);
});
