// The web backend's pacer (src/platform/web/pacer.js) on a simulated display: which rows of
// which picture reach the canvas on which animation frame, and when the game's sleeps end.
// Usage: node pacer.mjs   (no browser: the page's functions are stood in for)
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';
import { fileURLToPath } from 'node:url';

const source = fs.readFileSync(
  path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../src/platform/web/pacer.js'),
  'utf8',
);
const FRAME = 1000 / 60; // the display's frame time
const WIDTH = 4;
const HEIGHT = 8;

// A page with a pacer, a 60 Hz display whose frames the test steps, and a canvas that records
// what is put on it.
function display() {
  const drawn = []; // {time, first, end, buffer}
  const shown = []; // times of the frames that showed a picture
  let now = 0;
  let frames = [];
  const timers = new Map();
  const canvas = {};
  const context = {
    canvas,
    putImageData(image, x, y, dirtyX, dirtyY, dirtyWidth, dirtyHeight) {
      assert.deepEqual([x, y, dirtyX, dirtyWidth], [0, 0, 0, WIDTH]);
      drawn.push({ time: now, first: dirtyY, end: dirtyY + dirtyHeight, buffer: image.data.buffer });
    },
  };
  canvas.getContext = () => context;
  const page = {
    Module: { canvas, onPicture: (time) => shown.push(time) },
    HEAPU8: new Uint8Array(4096),
    ImageData: class {
      constructor(data, width, height) {
        Object.assign(this, { data, width, height });
      }
    },
    performance: { now: () => now },
    requestAnimationFrame: (callback) => frames.push(callback),
    setTimeout: (callback, ms) => {
      const id = timers.size + 1;
      timers.set(id, { at: now + ms, callback });
      return id;
    },
    clearTimeout: (id) => timers.delete(id),
    queueMicrotask: (callback) => queueMicrotask(callback),
  };
  vm.createContext(page);
  vm.runInContext(`${source}\nvar pacer = wedgoraPacer();`, page);
  return {
    page,
    drawn,
    shown,
    pacer: page.pacer,
    // The next display frame (the game's microtasks run after it).
    async frame() {
      now = Math.round((now + FRAME) * 1000) / 1000;
      const due = frames;
      frames = [];
      for (const callback of due) callback(now);
      await new Promise((resolve) => setImmediate(resolve));
    },
    // A sleep of the game; the returned object says whether it has ended.
    sleep(ms, idle = false) {
      const sleep = { over: false, at: now };
      page.pacer.sleep(ms, idle, () => Object.assign(sleep, { over: true }));
      return sleep;
    },
  };
}

const rows = (d) => d.drawn.map(({ first, end }) => [first, end]);

// Pictures handed over while the game runs (no sleep): what the next frame draws.
const cases = [
  { what: 'a changed picture draws its rows', shows: [[2, 5]], drawn: [[2, 5]] },
  { what: 'an unchanged picture draws nothing', shows: [[0, 0]], drawn: [] },
  { what: 'pictures before a frame draw all their rows', shows: [[1, 2], [6, 7], [3, 4]], drawn: [[1, 7]] },
  { what: 'an unchanged picture keeps the rows still to draw', shows: [[3, 4], [0, 0]], drawn: [[3, 4]] },
  { what: 'a whole picture', shows: [[0, HEIGHT]], drawn: [[0, HEIGHT]] },
];
for (const { what, shows, drawn } of cases) {
  const d = display();
  for (const [first, end] of shows) d.pacer.show(0, WIDTH, HEIGHT, first, end);
  await d.frame();
  assert.deepEqual(rows(d), drawn, what);
  assert.equal(d.shown.length, 1, `${what}: the picture counts as shown once`);
  assert.equal(d.page.Module.framesShown, 1, what);
  await d.frame();
  assert.equal(d.shown.length, 1, `${what}: nothing is shown twice`);
}

// During play a picture, changed or not, waits for the frame that ends the game's sleep of
// 1/30 s: two display frames after the one that started the game's frame.
for (const [first, end] of [[0, HEIGHT], [0, 0]]) {
  const d = display();
  await d.frame();
  for (let picture = 0; picture < 3; ++picture) {
    d.pacer.show(0, WIDTH, HEIGHT, first, end);
    const sleep = d.sleep(33);
    await d.frame();
    assert.equal(sleep.over, false, 'the sleep lasts past the first display frame');
    assert.equal(d.shown.length, picture, 'the picture waits for the end of the sleep');
    await d.frame();
    assert.equal(sleep.over, true, 'the second display frame ends the sleep');
    assert.equal(d.shown.length, picture + 1, 'and shows the picture');
  }
  const gaps = d.shown.slice(1).map((t, i) => t - d.shown[i]);
  for (const gap of gaps) assert.ok(Math.abs(gap - 2 * FRAME) < 0.01, `pictures ${gap} ms apart`);
  assert.equal(d.drawn.length, end > first ? 3 : 0, 'only changed pictures are drawn');
}

// The program's memory grows: the canvas copy is read from the new memory.
{
  const d = display();
  d.pacer.show(64, WIDTH, HEIGHT, 0, 1);
  await d.frame();
  d.page.HEAPU8 = new Uint8Array(8192);
  d.pacer.show(64, WIDTH, HEIGHT, 0, 1);
  await d.frame();
  assert.equal(d.drawn.length, 2);
  assert.notEqual(d.drawn[0].buffer, d.drawn[1].buffer);
  assert.equal(d.drawn[1].buffer, d.page.HEAPU8.buffer);
}

console.log('ok   the pacer draws the changed rows on the frame that ends the sleep');
