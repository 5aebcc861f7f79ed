// The page's start-up beside another build's, in headless chromium: the
// milliseconds from the start of the navigation to the first screen that
// shows the options screen's first question, at a first visit (a fresh
// browser profile's context, nothing cached) and at the visit after it in
// the same context a second later (the files from the service worker, or
// from the HTTP cache where a page has none), the pages taken in turn so
// that both meet the same load of the machine.
//
//   node page_start_figures.js --chromium PATH --page NAME=FOLDER --page NAME=FOLDER [--loads N]
'use strict';

const fs = require('fs');
const path = require('path');
const { serve, launch } = require('./page_session');

function parseArguments(list) {
  const options = { pages: [], loads: 9 };
  for (let i = 0; i + 1 < list.length; i += 2) {
    const [name, value] = [list[i].replace(/^--/, ''), list[i + 1]];
    if (name === 'page') {
      const [label, site] = value.split('=');
      options.pages.push({ label, site });
    } else {
      options[name] = name === 'loads' ? Number(value) : value;
    }
  }
  if (!options.chromium || options.pages.length === 0) {
    throw new Error('usage: page_start_figures.js --chromium PATH --page NAME=FOLDER... [--loads N]');
  }
  return options;
}

// One visit: the milliseconds to the options screen, handed to the page and
// painted.
async function visit(page, url) {
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  await page.waitForFunction(() => window.kezPaintedAt !== undefined, { timeout: 30000, polling: 5 });
  return page.evaluate(() => ({ shown: window.kezOptionsAt, painted: window.kezPaintedAt }));
}

const pauseBeforeNext = 1000;  // ms

// A first visit and the next, in a context of their own.
async function firstAndNext(browser, url, hasWorker) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    // The moment the game hands the page its options screen, from the
    // page's own call to show it (a poll would wait for the page's other
    // work), and the start of the browser's next frame, which paints it.
    await page.evaluateOnNewDocument(() => {
      const hook = (page) => {
        const show = page.show;
        page.show = function (...args) {
          const result = show.apply(this, args);
          if (window.kezOptionsAt === undefined) {
            let row = '';
            for (let i = 0; i < 160; i += 2) row += String.fromCharCode(this.cells[i]);
            if (row.includes("Player's name")) {
              window.kezOptionsAt = performance.now();
              requestAnimationFrame(() => { window.kezPaintedAt = performance.now(); });
            }
          }
          return result;
        };
      };
      let module;
      Object.defineProperty(window, 'Module', {
        configurable: true,
        get: () => module,
        set: (value) => {
          if (value === module) return;
          module = value;
          let page;
          Object.defineProperty(module, 'kezPage', {
            configurable: true,
            get: () => page,
            set: (p) => { page = p; hook(p); },
          });
        },
      });
    });
    const first = await visit(page, url);
    // The next visit comes once a service worker, where the site has one,
    // keeps the files, and a moment after, for every page alike: the
    // browser's work after a visit (what it writes to its caches) is not
    // the next visit's to wait for.
    if (hasWorker) {
      await page.waitForFunction(() => !('serviceWorker' in navigator) || navigator.serviceWorker.controller,
                                 { timeout: 30000 });
    }
    await new Promise((resolve) => { setTimeout(resolve, pauseBeforeNext); });
    const next = await visit(page, url);
    return { first, next };
  } finally {
    await context.close();
  }
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

async function main() {
  const options = parseArguments(process.argv.slice(2));
  const servers = [];
  const { browser, profile } = await launch(options.chromium);
  try {
    for (const p of options.pages) {
      const server = await serve(p.site);
      servers.push(server);
      p.url = `${server.address}/index.html?clock=43207`;
      p.hasWorker = fs.existsSync(path.join(p.site, 'service_worker.js'));
      p.first = [];
      p.next = [];
    }
    for (let i = 0; i < options.loads; ++i) {
      for (const p of options.pages) {
        const { first, next } = await firstAndNext(browser, p.url, p.hasWorker);
        p.first.push(first);
        p.next.push(next);
      }
    }
    console.log(`From the start of loading the page to the options screen, ${options.loads} loads of each ` +
                'page in turn, medians (every load, ms): when the game hands it to the page, and when the ' +
                "browser's next frame, which paints it, begins:");
    const list = (values) => values.map((v) => v.toFixed(0)).join(' ');
    for (const p of options.pages) {
      for (const [visitName, visits] of [['first visit', p.first], ['next visit', p.next]]) {
        for (const moment of ['shown', 'painted']) {
          const label = visitName === 'first visit' && moment === 'shown' ? p.label : '';
          const values = visits.map((v) => v[moment]);
          console.log(`  ${label.padEnd(12)} ${visitName.padEnd(11)} ${moment.padEnd(7)} ` +
                      `${median(values).toFixed(0).padStart(4)} ms (${list(values)})`);
        }
      }
    }
  } finally {
    await browser.close().catch(() => {});
    for (const s of servers) s.process.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error(e.stack);
  process.exit(1);
});
