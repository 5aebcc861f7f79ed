// The page played offline, in headless chromium: after one visit, with its
// server stopped and the browser's HTTP cache off, a reload still reaches
// the options screen, every file coming from the page's service worker.
// Then the folder is built anew (a changed page, its service worker made
// again by the build's own script) and served again at the same address:
// the next visit shows the new page, the old files dropped, and the new
// build plays offline in its turn.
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
// service worker written again over the same files.
function rebuild(site, sources) {
  const page = path.join(site, 'index.html');
  fs.writeFileSync(page, fs.readFileSync(page, 'utf8')
    .replace('<title>Kez</title>', '<title>Kez</title>\n<meta name="kez-build" content="new">'));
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

    rebuild(site, options.sources);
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
