// What the web version costs: user + system CPU of all of Chromium's processes while the game
// sits on each screen, side by side with a bare page that puts a 640 x 480 image on a canvas 30
// times a second with requestAnimationFrame, and the frame rate of play.
//
// Usage (with the page served, e.g. by scripts/web.sh):
//   node bench/web_measure.mjs URL [URL ...] [--seconds 30] [--runs 3] [--settle 5] [--only NAME,NAME]
//                              [--profile]
// Each screen is left to settle for --settle seconds before its CPU is counted. After a page
// loads, Chromium goes on working for a while (compiling, collecting garbage, its own upkeep)
// in bursts of up to a few per cent of a core, for a blank page as for the game: the waiting
// screens, which cost next to nothing of their own, are best measured with --settle 20 and
// --seconds 60, beside the blank page measured the same way.
// GAPS=1 prints the gaps between pictures of each run to standard error.
// Several URLs (two builds, say) are measured in turn within each run, so that their figures
// share the machine's load. --only keeps the screens whose names start with one of the NAMEs
// (e.g. --only bare,play). Needs playwright-core (scripts/web-test.sh installs it in build-web/npm)
// and Debian's Chromium.
// Prints medians of the runs, and the load average before and after.
// --profile also samples the page's main thread (DevTools' profiler, one sample a millisecond)
// and prints how much of a core it was busy, how much of that ran WebAssembly, and the functions
// that took most; the profiler's own work then counts in the CPU figures. WebAssembly functions
// have names only in a build linked with --profiling-funcs (configure the web build with
// -DCMAKE_EXE_LINKER_FLAGS=--profiling-funcs); otherwise they show as wasm-function[N].
import fs from 'node:fs';
import { chromium } from '../tests/web/driver.mjs';

const args = process.argv.slice(2);
const option = (name, value) => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : value;
};
const takesValue = ['--seconds', '--settle', '--runs', '--only'];
const urls = args.filter((a, i) => !a.startsWith('--') && !takesValue.includes(args[i - 1]));
const profiling = args.includes('--profile');
const seconds = Number(option('--seconds', 30));
const settle = Number(option('--settle', 5));
const runs = Number(option('--runs', 3));
const only = option('--only', '').split(',').filter((n) => n);
if (urls.length === 0 || !(seconds > 0) || !(runs > 0) || !(settle >= 0)) {
  console.error('usage: node bench/web_measure.mjs URL [URL ...] [--seconds 30] [--runs 3] [--settle 5]' +
                ' [--only NAME,NAME] [--profile]');
  process.exit(2);
}
const loadAverage = () => fs.readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');

const ticksPerSecond = 100; // USER_HZ on Linux

// CPU ticks (user + system) of every process below this one, Chromium and its helpers, by
// process, and of them the ticks spent on sound (the audio service's process and each renderer's
// audio output thread), to tell what play with sound costs beyond its frames.
const readTicks = (file) => {
  const stat = fs.readFileSync(file, 'utf8');
  const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
  return { parent: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]),
           name: stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')')) };
};
function descendantTicks() {
  const parents = new Map();
  const ticks = new Map();
  for (const pid of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      const { parent, ticks: t } = readTicks(`/proc/${pid}/stat`);
      parents.set(Number(pid), parent);
      ticks.set(Number(pid), t);
    } catch {
      // the process has gone
    }
  }
  const ours = (pid) => {
    for (let p = pid; p > 1; p = parents.get(p) ?? 0) if (p === process.pid) return true;
    return false;
  };
  const byProcess = new Map();
  let audio = 0;
  for (const [pid, t] of ticks) {
    if (pid === process.pid || !ours(pid)) continue;
    byProcess.set(pid, t);
    try {
      const command = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      if (command.includes('--utility-sub-type=audio.mojom.AudioService')) {
        audio += t;
      } else if (command.includes('--type=renderer')) {
        for (const tid of fs.readdirSync(`/proc/${pid}/task`)) {
          const thread = readTicks(`/proc/${pid}/task/${tid}/stat`);
          if (thread.name.startsWith('AudioOutputDev')) audio += thread.ticks;
        }
      }
    } catch {
      // the process has gone
    }
  }
  return { byProcess, audio };
}

// Share of one core used by Chromium over the given time, in per cent, and of it on sound.
async function cpuOver(page, ms, during) {
  const before = descendantTicks();
  const start = process.hrtime.bigint();
  await (during ? during(ms) : page.waitForTimeout(ms));
  const after = descendantTicks();
  const elapsed = Number(process.hrtime.bigint() - start) / 1e9;
  let used = 0;
  for (const [pid, t] of after.byProcess) used += t - (before.byProcess.get(pid) ?? 0);
  const share = (ticks) => (100 * ticks) / ticksPerSecond / elapsed;
  return { cpu: share(used), audio: share(after.audio - before.audio) };
}

// From a DevTools CPU profile of the main thread: the share of the time it was busy and the
// share spent in WebAssembly, both as per cent of a core, and the costliest functions by their
// own time (without what they call).
function mainThread(profile) {
  const nodes = new Map(profile.nodes.map((n) => [n.id, n.callFrame]));
  const own = new Map();
  let idle = 0;
  let wasm = 0;
  for (const id of profile.samples) {
    const frame = nodes.get(id);
    if (frame.functionName === '(idle)') {
      ++idle;
      continue;
    }
    if (frame.url.endsWith('.wasm') || frame.functionName.startsWith('wasm-function')) ++wasm;
    const name = frame.functionName || '(anonymous)';
    own.set(name, (own.get(name) ?? 0) + 1);
  }
  const share = (n) => (100 * n) / Math.max(1, profile.samples.length);
  const top = [...own].sort((a, b) => b[1] - a[1]).slice(0, 6).map(([name, n]) => [name, share(n)]);
  return { busy: share(profile.samples.length - idle), wasm: share(wasm), top };
}

const BARE_PAGE = `<!doctype html><body style="margin:0;background:#000">
<canvas id="c" width="640" height="480"></canvas><script>
  window.pictureTimes = [];
  const context = document.getElementById('c').getContext('2d');
  const image = new ImageData(640, 480);
  let odd = false, n = 0;
  function frame() {
    odd = !odd;
    if (odd) {
      image.data.fill(++n & 255);
      context.putImageData(image, 0, 0);
      window.pictureTimes.push(performance.now());
    }
    requestAnimationFrame(frame);
  }
  requestAnimationFrame(frame);
</script></body>`;

const waitPixel = (page, x, y, rgba) =>
  page.waitForFunction(
    ([x, y, rgba]) => {
      if (typeof Module === 'undefined' || !Module.framesShown) return false;
      return Module.canvas.getContext('2d').getImageData(x, y, 1, 1).data.join() === rgba;
    },
    [x, y, rgba],
    { timeout: 15000, polling: 50 },
  );

async function openGame(page, url) {
  await page.goto(url);
  await waitPixel(page, 120, 90, '0,0,255,255'); // the title box's rim
}

async function startGame(page) {
  await page.keyboard.press(' ');
  await waitPixel(page, 320, 80, '0,0,255,255'); // pie 1's rim
}

// Plays by clicking the six pies in turn, one a second, so that the game goes on.
async function play(page, ms) {
  const box = await page.locator('#canvas').boundingBox();
  const s = box.width / 640;
  const pies = [[320, 130], [220, 190], [420, 190], [220, 310], [420, 310], [320, 370]];
  const end = Date.now() + ms;
  for (let i = 0; Date.now() < end; ++i) {
    const [x, y] = pies[i % 6];
    await page.mouse.click(box.x + x * s, box.y + y * s);
    await page.waitForTimeout(Math.min(1000, Math.max(0, end - Date.now())));
  }
}

const playing = {
  during: play,
  pictures: true,
};
const recordPictures = (page) =>
  page.evaluate(() => {
    window.pictureTimes = [];
    Module.onPicture = (t) => window.pictureTimes.push(t);
  });

// The screens of the game, for the build at `url`.
const gameScreens = (url) => ({
  title: { open: (page) => openGame(page, url) },
  play: {
    open: async (page) => {
      await openGame(page, url);
      await startGame(page);
      await recordPictures(page);
    },
    ...playing,
  },
  // Sound off (M): the audio context rests, as the bare page has none.
  'play, sound off': {
    open: async (page) => {
      await openGame(page, url);
      await page.keyboard.press('m');
      await startGame(page);
      await recordPictures(page);
    },
    ...playing,
  },
  pause: {
    open: async (page) => {
      await openGame(page, url);
      await startGame(page);
      await page.keyboard.press('p');
      await waitPixel(page, 320, 80, '30,30,30,255');
    },
  },
  'game over': {
    open: async (page) => {
      await openGame(page, url);
      await startGame(page);
      await page.keyboard.press('q');
      await waitPixel(page, 320, 80, '0,0,127,255');
    },
  },
});

// With several builds, each build's screens carry its URL.
const scenarios = {
  'blank page': { open: (page) => page.setContent('<!doctype html><body style="background:#000">') },
  'bare canvas page': { open: (page) => page.setContent(BARE_PAGE), pictures: true },
};
for (const url of urls) {
  for (const [name, scenario] of Object.entries(gameScreens(url))) {
    scenarios[urls.length > 1 ? `${name} ${url}` : name] = scenario;
  }
}
for (const name of Object.keys(scenarios)) {
  if (only.length && !only.some((o) => name.startsWith(o))) delete scenarios[name];
}

const median = (values) => {
  const v = [...values].sort((a, b) => a - b);
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
};

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync'],
});
const results = {};
const loadBefore = loadAverage();
try {
  for (let run = 0; run < runs; ++run) {
    for (const [name, scenario] of Object.entries(scenarios)) {
      const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, serviceWorkers: 'block' });
      const page = await context.newPage();
      await scenario.open(page);
      await page.waitForTimeout(settle * 1000); // the page settles, the sound comes to rest
      if (scenario.pictures) await page.evaluate(() => (window.pictureTimes.length = 0));
      const profiler = profiling ? await context.newCDPSession(page) : null;
      if (profiler) {
        await profiler.send('Profiler.enable');
        await profiler.send('Profiler.setSamplingInterval', { interval: 1000 });
        await profiler.send('Profiler.start');
      }
      const { cpu, audio } = await cpuOver(page, seconds * 1000, scenario.during && ((ms) => scenario.during(page, ms)));
      const entry = (results[name] ??= { cpu: [], audio: [], fps: [], held: [], longest: [], busy: [], wasm: [] });
      entry.cpu.push(cpu);
      entry.audio.push(audio);
      if (profiler) {
        const { busy, wasm, top } = mainThread((await profiler.send('Profiler.stop')).profile);
        entry.busy.push(busy);
        entry.wasm.push(wasm);
        entry.top = top; // the last run's
      }
      if (scenario.pictures) {
        const times = await page.evaluate(() => window.pictureTimes);
        if (process.env.GAPS) console.error(JSON.stringify(times.slice(1).map((t, i) => Math.round(t - times[i]))));
        const gaps = times.slice(1).map((t, i) => t - times[i]);
        const frame = median(gaps) / 2; // a picture every second display frame
        entry.fps.push((1000 * gaps.length) / (times[times.length - 1] - times[0]));
        entry.held.push(gaps.filter((g) => g > 2.5 * frame).length);
        entry.longest.push(Math.max(...gaps) / frame);
      }
      await context.close();
      console.error(`run ${run + 1}: ${name} ${cpu.toFixed(2)}% of a core, ${audio.toFixed(2)} on sound`);
    }
  }
} finally {
  await browser.close();
}

console.log(`Chromium's CPU (user + system, all processes), median of ${runs} runs of ${seconds} s, each after ${settle} s;`);
if (profiling) console.log('(with the profiler sampling the main thread: it adds its own work to the CPU figures)');
console.log(`load average ${loadBefore} before, ${loadAverage()} after:`);
const width = Math.max(17, ...Object.keys(results).map((n) => n.length));
for (const [name, r] of Object.entries(results)) {
  let line = `  ${name.padEnd(width)} ${median(r.cpu).toFixed(2).padStart(6)}% of a core`;
  if (median(r.audio) > 0) line += ` (${median(r.audio).toFixed(2)} on sound)`;
  if (r.fps.length) {
    line += `   ${median(r.fps).toFixed(2)} pictures/s (30 ± 0.5), ${median(r.held)} held longer than`;
    line += ` 2 display frames (0), longest hold ${median(r.longest).toFixed(1)} frames`;
  }
  console.log(line);
  if (r.busy.length) {
    console.log(`    main thread busy ${median(r.busy).toFixed(2)}% of a core, ${median(r.wasm).toFixed(2)} of it` +
                ` in WebAssembly; most own time (last run): ` +
                r.top.map(([fn, share]) => `${fn} ${share.toFixed(2)}`).join(', '));
  }
}
// A figure beside its budget, said in words so that no reader takes a figure over it for a pass.
function judged(figure, budget) {
  return figure <= budget ? 'within' : 'over';
}

if (results['blank page']) {
  // What a waiting screen costs beyond Chromium's own upkeep of a page.
  const blank = median(results['blank page'].cpu);
  for (const name of Object.keys(results).filter((n) => /^(title|pause|game over)/.test(n))) {
    const cost = median(results[name].cpu);
    console.log(`  ${name}: ${cost.toFixed(2)}% (budget 0.50: ${judged(cost, 0.5)}), ` +
                `${(cost - blank).toFixed(2)} points above the blank page`);
  }
}
if (results['bare canvas page']) {
  const bare = median(results['bare canvas page'].cpu);
  for (const name of Object.keys(results).filter((n) => n.startsWith('play'))) {
    const r = results[name];
    const frames = median(r.cpu.map((cpu, i) => cpu - r.audio[i]));
    const ratio = median(r.cpu) / bare;
    console.log(`  ${name} / bare canvas page: ${ratio.toFixed(2)} (budget 1.10: ${judged(ratio, 1.1)}),` +
                ` ${(frames / bare).toFixed(2)} without the sound`);
  }
}
