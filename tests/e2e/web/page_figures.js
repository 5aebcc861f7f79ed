// The figures of the game's page in headless chromium: the size of the
// served folder, raw and compressed; the time from loading the page to the
// options screen; the CPU the page's processes use over 10 s of waiting at
// Player 1's first prompt, from the browser's own process metrics.
//
//   node page_figures.js --site FOLDER --chromium PATH
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {
  openSession, watchPage, waitForScreen, atPrompt, answerOptions, sleep,
} = require('./page_session');

const loads = 5;
const waitSeconds = 10;

function parseArguments(list) {
  const options = {};
  for (let i = 0; i + 1 < list.length; i += 2) options[list[i].replace(/^--/, '')] = list[i + 1];
  if (!options.site || !options.chromium) throw new Error('usage: page_figures.js --site FOLDER --chromium PATH');
  return options;
}

const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;

// Every file under the folder, by its path in it.
function filesUnder(site, under = '') {
  return fs.readdirSync(path.join(site, under), { withFileTypes: true }).flatMap((entry) => {
    const name = path.join(under, entry.name);
    return entry.isDirectory() ? filesUnder(site, name) : [name];
  }).sort();
}

function sizeLine(name, sizes) {
  return `  ${name.padEnd(22)} ${kib(sizes.raw).padStart(10)}  gzip -9 ${kib(sizes.gzip).padStart(10)}` +
         `  brotli ${kib(sizes.brotli).padStart(10)}`;
}

// The size of each file, raw and compressed, and of all; then of what the
// service worker keeps (its own file too), which is what a first visit
// fetches.
function folderSizes(site) {
  const lines = [];
  const total = { raw: 0, gzip: 0, brotli: 0 };
  const kept = { raw: 0, gzip: 0, brotli: 0 };
  const worker = fs.readFileSync(path.join(site, 'service_worker.js'), 'utf8');
  const keptFiles = new Set(/const files = \[(.*)\];/.exec(worker)[1].split(',')
    .map((f) => f.trim().replace(/^'|'$/g, '')).concat(['service_worker.js']));
  for (const name of filesUnder(site)) {
    const bytes = fs.readFileSync(path.join(site, name));
    const sizes = {
      raw: bytes.length,
      gzip: zlib.gzipSync(bytes, { level: 9 }).length,
      brotli: zlib.brotliCompressSync(bytes).length,
    };
    for (const k of Object.keys(total)) {
      total[k] += sizes[k];
      if (keptFiles.has(name)) kept[k] += sizes[k];
    }
    lines.push(sizeLine(name, sizes));
  }
  lines.push(sizeLine('all', total));
  lines.push(sizeLine(`kept offline (${keptFiles.size})`, kept));
  return lines.join('\n');
}

// Milliseconds from the start of the page's navigation to the first screen
// it shows with the options screen's first question, in a fresh browser
// context each time (nothing cached).
async function timeToOptions(session, again = false) {
  const context = await session.browser.createBrowserContext();
  const page = await context.newPage();
  if (again) {
    // A first visit, for the service worker to keep the files; the time is
    // of the visit after it.
    await page.goto(session.url);
    await page.waitForFunction(() => navigator.serviceWorker.controller, { timeout: 30000 });
  }
  await page.evaluateOnNewDocument(() => {
    const look = setInterval(() => {
      const cells = window.Module && Module.kezPage && Module.kezPage.cells;
      if (!cells) return;
      let row = '';
      for (let i = 0; i < 160; i += 2) row += String.fromCharCode(cells[i]);
      if (row.includes("Player's name")) {
        window.kezOptionsAt = performance.now();
        clearInterval(look);
      }
    }, 1);
  });
  await page.goto(session.url);
  await page.waitForFunction(() => window.kezOptionsAt !== undefined, { timeout: 30000 });
  const milliseconds = await page.evaluate(() => window.kezOptionsAt);
  await context.close();
  return milliseconds;
}

// CPU seconds so far of all the threads of one process, as the kernel's
// scheduler counts them (finer than the browser's clock ticks); 0 where
// there is no /proc.
function kernelSeconds(pid) {
  let seconds = 0;
  try {
    for (const thread of fs.readdirSync(`/proc/${pid}/task`)) {
      seconds += Number(fs.readFileSync(`/proc/${pid}/task/${thread}/schedstat`, 'utf8').split(' ')[0]) / 1e9;
    }
  } catch (e) {
    // a thread ended between the listing and the reading, or no /proc
  }
  return seconds;
}

// CPU seconds so far of each of the browser's processes, by type: as the
// browser tells them, and as the kernel counts the same processes.
async function processTimes(browser) {
  const client = await browser.target().createCDPSession();
  const { processInfo } = await client.send('SystemInfo.getProcessInfo');
  await client.detach();
  const times = {};
  for (const p of processInfo) {
    times[p.type] = (times[p.type] || 0) + p.cpuTime;
    times[`${p.type} kernel`] = (times[`${p.type} kernel`] || 0) + kernelSeconds(p.id);
  }
  return times;
}

// In a page of its own, so that no earlier page's leftovers count.
async function waitingCpu(session, mouse) {
  const context = await session.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1600, height: 900 });
  watchPage(page, session.complaints);
  try {
    return await waitingCpuOf(session, page, mouse);
  } finally {
    await context.close();
  }
}

async function waitingCpuOf(session, page, mouse) {
  await page.goto(session.url);
  await waitForScreen(page, (r) => r[0].includes("Player's name : _"), 30);
  await answerOptions(page);
  await waitForScreen(page, (r) => r[16].startsWith(' Do you wish the mouse to be active?'), 30);
  await page.keyboard.press(mouse ? 'y' : 'n');
  if (!await waitForScreen(page, atPrompt, 180)) throw new Error("Player 1's prompt never came");
  await sleep(1000);  // the game settles into its wait
  const before = await processTimes(session.browser);
  const metricsBefore = await page.metrics();
  await sleep(waitSeconds * 1000);
  const after = await processTimes(session.browser);
  const metricsAfter = await page.metrics();
  const used = (type) => ((after[type] || 0) - (before[type] || 0)) * 1000;
  const share = (ms) => `${(100 * ms / (waitSeconds * 1000)).toFixed(3)} % of one core`;
  const task = (metricsAfter.TaskDuration - metricsBefore.TaskDuration) * 1000;
  const script = (metricsAfter.ScriptDuration - metricsBefore.ScriptDuration) * 1000;
  return [
    `CPU over ${waitSeconds} s of waiting at Player 1's prompt, mouse ${mouse ? 'in use' : 'not in use'}:`,
    `  the renderer processes (the page's and the browser's idle ones) ${used('renderer').toFixed(1)} ms (${share(used('renderer'))});` +
      ` the browser process ${used('browser').toFixed(1)} ms; the GPU process ${used('GPU').toFixed(1)} ms`,
    `  the same processes as the kernel counts every thread of them: renderers ${used('renderer kernel').toFixed(1)} ms` +
      ` (${share(used('renderer kernel'))}); browser ${used('browser kernel').toFixed(1)} ms;` +
      ` GPU ${used('GPU kernel').toFixed(1)} ms`,
    `  the page's main thread busy ${task.toFixed(1)} ms, in the game's script ${script.toFixed(1)} ms`,
  ].join('\n');
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  console.log(`The served folder (${options.site}):\n${folderSizes(options.site)}`);
  const session = await openSession({ site: options.site, chromium: options.chromium, query: '?clock=43207' });
  try {
    const times = [];
    for (let i = 0; i < loads; ++i) times.push(await timeToOptions(session));
    times.sort((a, b) => a - b);
    console.log(`From loading the page to the options screen, ${loads} loads with nothing cached:` +
                ` median ${times[Math.floor(loads / 2)].toFixed(0)} ms` +
                ` (${times.map((t) => t.toFixed(0)).join(', ')} ms)`);
    const again = [];
    for (let i = 0; i < loads; ++i) again.push(await timeToOptions(session, true));
    again.sort((a, b) => a - b);
    console.log(`The same at the next visit, the files from the service worker:` +
                ` median ${again[Math.floor(loads / 2)].toFixed(0)} ms` +
                ` (${again.map((t) => t.toFixed(0)).join(', ')} ms)`);
    console.log(await waitingCpu(session, true));
    console.log(await waitingCpu(session, false));
  } finally {
    await session.close();
  }
  if (session.complaints.length > 0) {
    console.error(`The page complained:\n${session.complaints.join('\n')}`);
    process.exit(1);
  }
}

main().catch((e) => {
  console.error(e.stack);
  process.exit(1);
});
