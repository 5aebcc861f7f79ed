// The page played offline, in headless chromium: after one visit, with its
// server stopped and the browser's HTTP cache off, a reload still reaches
// the options screen, every file coming from the page's service worker.
// Then the folder is built anew (a changed page, its service worker made
// again by the build's own script) and served again at the same address:
// the next visit shows the new page, the old files dropped, and the new
// build plays offline in its turn. Last, a game under way goes on on its
// build while the worker of a newer one takes over, and the next visit
// shows the newer.
//
//   node page_offline_test.js --site FOLDER --chromium PATH --sources PAGE_SOURCES
//
// PAGE_SOURCES is the page's source folder, with the service worker's
// template and the script that writes it.
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve, launch, waitForScreen, sleep } = require('./page_session');
const { check, finish, parseArguments } = require('./page_checks');

const onOptions = (r) => r[0].includes("Player's name : _");

function stop(server) {
  return new Promise((resolve) => {
    server.process.once('exit', resolve);
    server.process.kill();
  });
}

// The folder built anew: a page that says it is the new one, and its
// service worker written again over the same files. It is written in a
// later second than the old one was: the server (as many do) tells the
// browser a file is unchanged when its time of change, in whole seconds,
// is no later than the copy the browser holds, and a rebuild in the same
// second as the copy served would look unchanged to it.
async function rebuild(site, sources, build) {
  const old = fs.statSync(path.join(site, 'service_worker.js')).mtimeMs;
  while (Math.floor(Date.now() / 1000) <= Math.floor(old / 1000)) await sleep(50);
  const page = path.join(site, 'index.html');
  fs.writeFileSync(page, fs.readFileSync(page, 'utf8').replace(/\n<meta name="kez-build" content="[a-z]*">/, '')
    .replace('<title>Kez</title>', `<title>Kez</title>\n<meta name="kez-build" content="${build}">`));
  const worker = path.join(site, 'service_worker.js');
  const files = /const files = \[(.*)\];/.exec(fs.readFileSync(worker, 'utf8'))[1]
    .split(',').map((f) => f.trim().replace(/^'|'$/g, ''));
  execFileSync('cmake', [`-DSITE=${site}`, `-DFILES=${files.join(';')}`,
                         `-DTEMPLATE=${path.join(sources, 'service_worker.js')}`, `-DOUTPUT=${worker}`,
                         '-P', path.join(sources, 'site_version.cmake')]);
}

const versionOf = (site) => /const version = '([^']*)'/.exec(
  fs.readFileSync(path.join(site, 'service_worker.js'), 'utf8'))[1];

// The page's build and its caches, read once the page has settled (it may
// load itself again as the new worker takes over).
async function settled(page, test, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const seen = await page.evaluate(async () => ({
      build: document.querySelector('meta[name="kez-build"]')?.content || 'old',
      controlled: !!navigator.serviceWorker.controller,
      caches: await caches.keys(),
      workers: await navigator.serviceWorker.getRegistration().then((r) => r && [r.installing, r.waiting, r.active]
        .map((w) => w && `${w.state} ${w.scriptURL.slice(-20)}`)),
    })).catch(() => null);
    if (seen && test(seen)) return seen;
    if (Date.now() > until) return seen;
    await sleep(100);
  }
}

async function main() {
  const options = parseArguments(process.argv.slice(2), ['site', 'chromium', 'sources'],
                                 'page_offline_test.js --site FOLDER --chromium PATH --sources FOLDER');
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'kez-offline-site-'));
  fs.cpSync(options.site, site, { recursive: true });
  let server = await serve(site);
  const port = new URL(server.address).port;
  const url = `${server.address}/index.html?clock=43207`;
  const { browser, profile } = await launch(options.chromium);
  try {
    const page = await browser.newPage();
    const fromWorker = [];
    const fromElsewhere = [];
    page.on('response', (r) => (r.fromServiceWorker() ? fromWorker : fromElsewhere).push(r.url()));
    const failures = [];
    page.on('requestfailed', (r) => failures.push(`${r.url()} ${r.failure()?.errorText}`));

    await page.goto(url);
    check('the first visit reaches the options screen', await waitForScreen(page, onOptions, 30));
    const first = await settled(page, (s) => s.controlled, 30);
    check("the page's service worker takes over during the first visit", first && first.controlled,
          JSON.stringify(first));
    const oldVersion = versionOf(site);
    check("its cache is named by the build's version",
          first && first.caches.length === 1 && first.caches[0] === `kez-${oldVersion}`, JSON.stringify(first));

    await stop(server);
    await page.setCacheEnabled(false);
    fromWorker.length = 0;
    fromElsewhere.length = 0;
    await page.reload();
    check('with the server stopped and the HTTP cache off, a reload reaches the options screen',
          await waitForScreen(page, onOptions, 30));
    check('every file came from the service worker',
          fromWorker.some((u) => u.endsWith('/kez.wasm')) && fromWorker.some((u) => u.endsWith('/kez.js')) &&
          fromElsewhere.length === 0, `elsewhere: ${fromElsewhere.join(', ')}`);

    await rebuild(site, options.sources, 'new');
    const newVersion = versionOf(site);
    check('a changed file makes a new version', newVersion !== oldVersion, `${oldVersion} and ${newVersion}`);
    server = await serve(site, port);
    await page.goto(url);
    const next = await settled(page, (s) => s.build === 'new' && s.caches.length === 1, 90);
    check('the next visit shows the new build', next && next.build === 'new',
          `${JSON.stringify(next)}\nfailed requests: ${failures.join(', ')}`);
    check('and keeps only its files', next && next.caches.length === 1 && next.caches[0] === `kez-${newVersion}`,
          JSON.stringify(next));
    check('which reach the options screen', await waitForScreen(page, onOptions, 30));

    await stop(server);
    server = null;
    await page.reload();
    const offline = await settled(page, (s) => s.build === 'new', 30);
    check('and play offline in their turn', offline && offline.build === 'new' &&
          await waitForScreen(page, onOptions, 30), JSON.stringify(offline));

    // A game under way when the worker of a newer build takes over: it goes
    // on, on the build it started with, and the next visit shows the newer.
    server = await serve(site, port);
    await page.reload();
    await waitForScreen(page, onOptions, 30);
    await page.evaluate(() => { window.kezSameLoad = true; });
    await page.keyboard.type('ann');
    const typed = (r) => r[0].includes("Player's name : ann_");
    await waitForScreen(page, typed, 10);
    await rebuild(site, options.sources, 'newer');
    const newerVersion = versionOf(site);
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    const during = await settled(page, (s) => s.caches.length === 1 && s.caches[0] === `kez-${newerVersion}`, 60);
    const sameLoad = await page.evaluate(() => window.kezSameLoad === true).catch(() => false);
    check('a game under way goes on as the newer build\'s worker takes over: the page not loaded again, on its build',
          during && during.caches[0] === `kez-${newerVersion}` && during.build === 'new' && sameLoad &&
          await waitForScreen(page, typed, 5), JSON.stringify(during));
    page.on('dialog', (dialog) => dialog.accept());
    await page.reload();
    const newer = await settled(page, (s) => s.build === 'newer', 30);
    check('and the visit after it shows the newer build', newer && newer.build === 'newer' &&
          await waitForScreen(page, onOptions, 30), JSON.stringify(newer));
  } catch (e) {
    check('the test ran to its end', false, e.stack);
  } finally {
    await browser.close().catch(() => {});
    if (server) await stop(server);
    fs.rmSync(profile, { recursive: true, force: true });
    fs.rmSync(site, { recursive: true, force: true });
  }
  finish();
}

main();
