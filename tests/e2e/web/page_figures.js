// The figures of the game's page in headless chromium: the size of the
// served folder, raw and compressed; the time from loading the page to the
// options screen; the CPU the page's processes use over 10 s of waiting at
// Player 1's first prompt, from the browser's own process metrics; the same
// at the boss screen, whose cursor alone blinks, against the prompt without
// a mouse, where nothing does; and the time from a key to the canvas it
// changes. With --before, the boss screen's and the key's figures of
// another build of the page too, three runs of each page in turn.
//
//   node page_figures.js --site FOLDER --chromium PATH [--before NAME=FOLDER]
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {
  openSession, watchPage, waitForScreen, atPrompt, answerOptions, sleep,
} = require('./page_session');

const loads = 5;
const waitSeconds = 10;
const runs = 3;
const presses = 30;
const frameMilliseconds = 16.7;  // a frame at 60 Hz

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

// The CPU of every process over 10 s, as the kernel counts their threads:
// milliseconds by process type and in all; and how long the page's main
// thread was busy, and in the game's script.
async function cpuOver10s(session, page) {
  const before = await processTimes(session.browser);
  const metricsBefore = await page.metrics();
  await sleep(waitSeconds * 1000);
  const after = await processTimes(session.browser);
  const metricsAfter = await page.metrics();
  const used = (type) => ((after[`${type} kernel`] || 0) - (before[`${type} kernel`] || 0)) * 1000;
  const cpu = { renderer: used('renderer'), browser: used('browser'), gpu: used('GPU') };
  cpu.all = cpu.renderer + cpu.browser + cpu.gpu;
  cpu.mainThread = (metricsAfter.TaskDuration - metricsBefore.TaskDuration) * 1000;
  cpu.script = (metricsAfter.ScriptDuration - metricsBefore.ScriptDuration) * 1000;
  return cpu;
}

// In the page: for each key from now on, the milliseconds from its event
// to the first put on the canvas after it, and to the start of the page's
// first frame after that put, the frame that shows the change. A frame is
// asked for at the put alone: a page that asked for every frame would be
// drawn and timed otherwise.
async function watchKeysToCanvas(page) {
  await page.evaluate(() => {
    const k = { key: 0, put: 0, results: [] };
    window.kezKeyToCanvas = k;
    window.addEventListener('keydown', () => {
      k.key = performance.now();
      k.put = 0;
    }, true);
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
      if (k.key > 0 && k.put === 0) {
        k.put = performance.now();
        const key = k.key;
        requestAnimationFrame(() => {
          k.results.push({ put: k.put - key, frame: performance.now() - key });
          k.key = 0;
        });
      }
      return put.apply(this, args);
    };
  });
}

// One run of a page without the mouse: the CPU at Player 1's prompt, at the
// boss screen, then the key's figures at the prompt (F1 and Space in turn).
async function bossRun(session) {
  const context = await session.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1600, height: 900 });
  watchPage(page, session.complaints);
  try {
    await page.goto(session.url);
    await waitForScreen(page, (r) => r[0].includes("Player's name : _"), 30);
    await answerOptions(page);
    await waitForScreen(page, (r) => r[16].startsWith(' Do you wish the mouse to be active?'), 30);
    await page.keyboard.press('n');
    if (!await waitForScreen(page, atPrompt, 180)) throw new Error("Player 1's prompt never came");
    await sleep(1000);
    const prompt = await cpuOver10s(session, page);
    await page.keyboard.press('x');
    // The first key the game reads is never the boss key; a second x then.
    if (!await waitForScreen(page, (r) => r[0].startsWith('A:\\>'), 1)) await page.keyboard.press('x');
    if (!await waitForScreen(page, (r) => r[0].startsWith('A:\\>'), 10)) {
      throw new Error('the boss screen never came');
    }
    await sleep(1000);
    const boss = await cpuOver10s(session, page);
    await page.keyboard.press('Space');
    if (!await waitForScreen(page, atPrompt, 30)) throw new Error('the prompt did not come back');
    await sleep(500);
    await watchKeysToCanvas(page);
    for (let i = 0; i < presses; ++i) {
      await page.keyboard.press(i % 2 === 0 ? 'F1' : 'Space');
      // Looked for on a timer: the default, every frame, would ask for frames.
      await page.waitForFunction((n) => kezKeyToCanvas.results.length > n,
                                 { timeout: 10000, polling: 50 }, i);
      await sleep(150);
    }
    const keys = await page.evaluate(() => kezKeyToCanvas.results);
    return { prompt, boss, keys };
  } finally {
    await context.close();
  }
}

const medianOf = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const percent = (ms) => `${(100 * ms / (waitSeconds * 1000)).toFixed(3)} %`;

function bossLines(name, results) {
  const lines = [];
  for (const r of results) {
    const parts = (c) => `${c.all.toFixed(1)} ms (renderers ${c.renderer.toFixed(1)}, browser ` +
      `${c.browser.toFixed(1)}, GPU ${c.gpu.toFixed(1)}; the page's main thread busy ` +
      `${c.mainThread.toFixed(1)}, in the game's script ${c.script.toFixed(1)})`;
    lines.push(`${name} page, one run: at the prompt ${parts(r.prompt)}; at the boss screen ${parts(r.boss)}`);
  }
  const prompt = medianOf(results.map((r) => r.prompt.all));
  const boss = medianOf(results.map((r) => r.boss.all));
  const keys = results.flatMap((r) => r.keys);
  const nextFrame = keys.filter((k) => k.frame <= frameMilliseconds).length;
  lines.push(`${name} page, medians of ${results.length} runs over ${waitSeconds} s, all its processes: ` +
             `at Player 1's prompt, nothing blinking, ${percent(prompt)} of one core; at the boss screen ` +
             `${percent(boss)}: ${percent(boss - prompt)} above the prompt`);
  lines.push(`${name} page, key to changed canvas over ${keys.length} presses (F1 and Space in turn): ` +
             `to the put median ${medianOf(keys.map((k) => k.put)).toFixed(1)} ms (slowest ` +
             `${Math.max(...keys.map((k) => k.put)).toFixed(1)} ms), to the frame after it median ` +
             `${medianOf(keys.map((k) => k.frame)).toFixed(1)} ms (slowest ` +
             `${Math.max(...keys.map((k) => k.frame)).toFixed(1)} ms); within one frame ` +
             `(${frameMilliseconds} ms) of the key: ${nextFrame} of ${keys.length}`);
  return lines.join('\n');
}

// The boss screen's and the key's figures of each page, runs of each in turn.
async function bossFigures(pages, chromium) {
  const sessions = [];
  try {
    for (const p of pages) {
      sessions.push(await openSession({ site: p.site, chromium, query: '?clock=43207' }));
    }
    const results = pages.map(() => []);
    for (let run = 0; run < runs; ++run) {
      for (let i = 0; i < pages.length; ++i) results[i].push(await bossRun(sessions[i]));
    }
    for (let i = 0; i < pages.length; ++i) console.log(bossLines(pages[i].name, results[i]));
  } finally {
    for (const s of sessions) await s.close();
  }
  return sessions.flatMap((s) => s.complaints);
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
  const pages = [];
  if (options.before) {
    const [name, site] = options.before.split('=');
    pages.push({ name, site });
  }
  pages.push({ name: 'this-tree', site: options.site });
  const complaints = [...session.complaints, ...await bossFigures(pages, options.chromium)];
  if (complaints.length > 0) {
    console.error(`The page complained:\n${complaints.join('\n')}`);
    process.exit(1);
  }
}

main().catch((e) => {
  console.error(e.stack);
  process.exit(1);
});
