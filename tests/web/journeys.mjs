// Wedgora's web journeys: the real web build in headless Chromium, played with real input and
// read back from the canvas. Usage: node journeys.mjs http://127.0.0.1:PORT/ [WORDS...]
// (with words, only the journeys whose names contain one of them)
import crypto from 'node:crypto';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { spawn } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { chromium } from './driver.mjs';
import { decodePng } from './png.mjs';

const url = process.argv[2];
if (!url) {
  console.error('usage: node journeys.mjs URL');
  process.exit(2);
}

// The built site, for the journey that runs its own server (scripts/web-test.sh sets SITE).
const repository = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = process.env.SITE || path.join(repository, 'build-web/site');

// --- what the game draws, in page pixels and 0xAARRGGBB colours ---
const GREY = 0xff1e1e1e;
const BLUE = 0xff0000ff;
const BLACK = 0xff000000;
const YELLOW = 0xffffff00;
const SEGMENT_COLOURS = { 0xffc80000: 1, 0xff00c800: 2, 0xff00c8c8: 3, 0xffffc800: 4 };
const CENTRE = { x: 320, y: 250 };
const PIES = [null, [320, 130], [220, 190], [420, 190], [220, 310], [420, 310], [320, 370]];
const CORNERS = [null, [0, -5], [-4, -3], [-4, 3], [0, 5], [4, 3], [4, -2]];
const RADIUS = 45;

// Nearest integer, ties to even, as the game rounds.
function nearest(v) {
  const r = Math.round(v);
  return Math.abs(v % 1) === 0.5 && r % 2 !== 0 ? r - 1 : r;
}

// The pixel that the fill of slot s starts from: always inside the segment.
function slotSeed(cx, cy, s) {
  const phi = ((60 * s + 120) * Math.PI) / 180;
  return [cx + CORNERS[s][0] + nearest(20 * Math.sin(phi)), cy + CORNERS[s][1] + nearest(20 * Math.cos(phi))];
}

const hex = (c) => '0x' + (c >>> 0).toString(16).toUpperCase().padStart(8, '0');

function check(condition, message) {
  if (!condition) throw new Error(message);
}

function checkEqual(actual, expected, what) {
  if (actual !== expected) {
    const show = (v) => (typeof v === 'number' && v > 0xffffff ? hex(v) : JSON.stringify(v));
    throw new Error(`${what}: expected ${show(expected)}, got ${show(actual)}`);
  }
}

// --- reading the page ---
async function pixels(page, points) {
  return page.evaluate((pts) => {
    const context = Module.canvas.getContext('2d');
    return pts.map(([x, y]) => {
      const d = context.getImageData(x, y, 1, 1).data;
      return ((d[3] << 24) | (d[0] << 16) | (d[1] << 8) | d[2]) >>> 0;
    });
  }, points);
}

// How many pixels of the canvas rectangle [x, y, width, height] have the colour 0xAARRGGBB, or,
// for null, are not opaque.
async function countPixels(page, rectangle, colour) {
  return page.evaluate(
    ([x, y, width, height, colour]) => {
      const d = Module.canvas.getContext('2d').getImageData(x, y, width, height).data;
      let n = 0;
      for (let i = 0; i < d.length; i += 4) {
        const argb = ((d[i + 3] << 24) | (d[i] << 16) | (d[i + 1] << 8) | d[i + 2]) >>> 0;
        if (colour === null ? d[i + 3] !== 255 : argb === colour) ++n;
      }
      return n;
    },
    [...rectangle, colour],
  );
}

const pixel = async (page, x, y) => (await pixels(page, [[x, y]]))[0];

async function waitForPixel(page, x, y, colour, what, timeout = 10000) {
  try {
    await page.waitForFunction(
      ([x, y, colour]) => {
        if (typeof Module === 'undefined' || !Module.framesShown) return false;
        const d = Module.canvas.getContext('2d').getImageData(x, y, 1, 1).data;
        return (((d[3] << 24) | (d[0] << 16) | (d[1] << 8) | d[2]) >>> 0) === colour;
      },
      [x, y, colour],
      // Polled on a timer, not on animation frames: a page in a background tab gets none.
      { timeout, polling: 50 },
    );
  } catch {
    throw new Error(`${what}: (${x}, ${y}) never became ${hex(colour)}; it is ${hex(await pixel(page, x, y))}`);
  }
}

async function waitWhile(page, x, y, colour, what, timeout = 10000) {
  try {
    await page.waitForFunction(
      ([x, y, colour]) => {
        const d = Module.canvas.getContext('2d').getImageData(x, y, 1, 1).data;
        return (((d[3] << 24) | (d[0] << 16) | (d[1] << 8) | d[2]) >>> 0) !== colour;
      },
      [x, y, colour],
      // Polled on a timer, not on animation frames: a page in a background tab gets none.
      { timeout, polling: 50 },
    );
  } catch {
    throw new Error(`${what}: (${x}, ${y}) stayed ${hex(colour)}`);
  }
}

const framesShown = (page) => page.evaluate(() => Module.framesShown || 0);

async function waitFrames(page, count) {
  const start = await framesShown(page);
  await page.waitForFunction((n) => Module.framesShown >= n, start + count, { timeout: 10000 });
}

// The segment the centre pie shows: [slot, colour code], or null when there is none.
async function centreSegment(page) {
  const seeds = [1, 2, 3, 4, 5, 6].map((s) => slotSeed(CENTRE.x, CENTRE.y, s));
  const colours = await pixels(page, seeds);
  const found = [];
  colours.forEach((c, i) => {
    if (SEGMENT_COLOURS[c]) found.push([i + 1, SEGMENT_COLOURS[c]]);
  });
  check(found.length <= 1, `the centre pie shows ${found.length} segments`);
  return found[0] || null;
}

async function waitForCentreSegment(page) {
  const deadline = Date.now() + 10000;
  for (;;) {
    const segment = await centreSegment(page);
    if (segment) return segment;
    check(Date.now() < deadline, 'the centre pie never showed a segment');
    await page.waitForTimeout(20);
  }
}

async function endedState(page) {
  return page.evaluate(() => ({
    shown: !document.getElementById('ended').hidden,
    message: document.getElementById('ended-message').textContent,
    report: document.getElementById('ended-report').textContent,
    exitCode: Module.exitCode,
    standardError: Module.standardError,
  }));
}

async function waitForEnd(page) {
  await page.waitForFunction(() => !document.getElementById('ended').hidden, null, { timeout: 10000 });
  return endedState(page);
}

// Where the page shows page pixel (x, y): the middle of its square on the scaled canvas.
async function clientPoint(page, x, y) {
  const box = await page.locator('#canvas').boundingBox();
  return [box.x + ((x + 0.5) * box.width) / 640, box.y + ((y + 0.5) * box.height) / 480];
}

async function openGame(page, viewport) {
  if (viewport) await page.setViewportSize(viewport);
  await page.goto(url);
  // The title box's rim is the first thing the game waits on.
  await waitForPixel(page, 120, 90, BLUE, 'title box rim');
}

async function startGame(page) {
  await page.keyboard.press(' ');
  return waitForCentreSegment(page);
}

// --- the journeys ---
const journeys = [];
// `browser` holds the browser context's options: a phone's screen and touch, say.
const journey = (name, run, browser = {}) => journeys.push({ name, run, browser });

journey('the title box is drawn on an opaque 640 x 480 canvas, titled as the window', async (page) => {
  await openGame(page, { width: 640, height: 480 });
  const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  checkEqual(size.join('x'), '640x480', 'canvas size');
  const facts = [
    [[0, 30], GREY, 'band, top left'],
    [[639, 30], GREY, 'band, top right'],
    [[0, 450], GREY, 'band, bottom left'],
    [[639, 450], GREY, 'band, bottom right'],
    [[120, 90], BLUE, 'rim, top left corner'],
    [[520, 390], BLUE, 'rim, bottom right corner'],
    [[122, 92], BLUE, 'rim, third pixel in'],
    [[123, 93], BLACK, 'panel, top left corner'],
    [[517, 387], BLACK, 'panel, bottom right corner'],
    [[119, 90], GREY, 'band just left of the rim'],
    [[521, 390], GREY, 'band just right of the rim'],
  ];
  const got = await pixels(page, facts.map((f) => f[0]));
  facts.forEach(([, colour, what], i) => checkEqual(got[i], colour, what));
  // The title "Wedgora" in red, centred at (292, 96): some of its cells' pixels are red.
  const red = await countPixels(page, [292, 96, 56, 16], 0xffff0000);
  check(red > 40, `the title's glyphs: only ${red} red pixels`);
  checkEqual(await countPixels(page, [0, 0, 640, 480], null), 0, 'pixels that are not opaque');
  const title = await page.title();
  check(title.startsWith('Wedgora v1.01 (26/10/2022) - ') && title.length === 46, `page title ${JSON.stringify(title)}`);
});

journey('browser keys read as the desktop key texts and hold their set-1 keys', async (page) => {
  await openGame(page);
  // [KeyboardEvent.key, KeyboardEvent.code, text bytes in hex, scan code, Ctrl held]
  const cases = [
    ['q', 'KeyQ', '71', 0x10],
    ['Q', 'KeyQ', '51', 0x10],
    ['a', 'KeyQ', '61', 0x10], // another layout: the text is what it types, the key is where it is
    [' ', 'Space', '20', 0x39],
    ['p', 'KeyP', '70', 0x19],
    ['7', 'Digit7', '37', 0x08],
    ['0', 'Digit0', '30', 0x0b],
    ['/', 'NumpadDivide', '2f', 0x35],
    ['Escape', 'Escape', '1b', 0x01],
    ['Enter', 'Enter', '0d', 0x1c],
    ['Enter', 'NumpadEnter', '0d', 0x1c],
    ['Backspace', 'Backspace', '08', 0x0e],
    ['Tab', 'Tab', '09', 0x0f],
    ['ArrowUp', 'ArrowUp', 'ff48', 0x48],
    ['ArrowDown', 'ArrowDown', 'ff50', 0x50],
    ['ArrowLeft', 'ArrowLeft', 'ff4b', 0x4b],
    ['ArrowRight', 'ArrowRight', 'ff4d', 0x4d],
    ['Home', 'Home', 'ff47', 0x47],
    ['End', 'End', 'ff4f', 0x4f],
    ['PageUp', 'PageUp', 'ff49', 0x49],
    ['PageDown', 'PageDown', 'ff51', 0x51],
    ['Insert', 'Insert', 'ff52', 0x52],
    ['Delete', 'Delete', 'ff53', 0x53],
    ['F1', 'F1', 'ff3b', 0x3b],
    ['F10', 'F10', 'ff44', 0x44],
    ['F11', 'F11', 'ff57', 0x57],
    ['ArrowUp', 'Numpad8', 'ff48', 0x48],
    ['Shift', 'ShiftLeft', '', 0x2a],
    ['Control', 'ControlRight', '', 0x1d],
    ['Dead', 'BracketLeft', 'ff1a', 0x1a], // a dead key is still a key: it ends a pause
    ['é', 'Digit2', 'e9', 0x03], // a Latin-1 character types its one byte
    ['q', '', '71', 0x10], // a browser that names no physical key
    ['Escape', '', '1b', 0x01],
    ['Unidentified', 'Lang1', 'ff00', 0], // a key the browser cannot name is still a key
    ['q', 'KeyQ', '11', 0x10, true], // Ctrl with a letter types its control code
    ['Q', 'KeyQ', '11', 0x10, true],
    ['z', 'KeyZ', '1a', 0x2c, true],
    ['7', 'Digit7', '37', 0x08, true], // only letters
    ['ArrowUp', 'ArrowUp', 'ff48', 0x48, true],
  ];
  const answers = await page.evaluate((cases) => {
    const put = (s) => {
      const p = Module._malloc(64);
      Module.stringToUTF8(s, p, 64);
      return p;
    };
    return cases.map(([key, code, , , control]) => {
      const k = put(key);
      const c = put(code);
      const answer = Module.UTF8ToString(Module._wedgora_key_probe(k, c, control ? 1 : 0));
      Module._free(k);
      Module._free(c);
      return answer;
    });
  }, cases);
  cases.forEach(([key, code, text, scancode, control], i) =>
    checkEqual(answers[i], `${text} ${scancode}`, `${control ? 'Ctrl ' : ''}key ${JSON.stringify(key)} code ${JSON.stringify(code)}`),
  );
});

journey('a quick click whose press and release fall between two polls starts the game', async (page) => {
  await openGame(page);
  // Both events in one task of the page: the game cannot poll between them.
  await page.evaluate(() => {
    const canvas = Module.canvas;
    const rect = canvas.getBoundingClientRect();
    const at = { clientX: rect.left + 10, clientY: rect.top + 10, bubbles: true, button: 0 };
    canvas.dispatchEvent(new MouseEvent('mousemove', at));
    canvas.dispatchEvent(new MouseEvent('mousedown', { ...at, buttons: 1 }));
    canvas.dispatchEvent(new MouseEvent('mouseup', at));
  });
  await waitForCentreSegment(page);
});

journey('space starts; a click on a pie places the centre segment there', async (page) => {
  await openGame(page);
  // The first turn has just begun: three seconds to read the centre pie and click.
  const [slot, colour] = await startGame(page);
  const [x, y] = await clientPoint(page, ...PIES[1]);
  await page.mouse.click(x, y);
  const seed = slotSeed(...PIES[1], slot);
  const wanted = Number(Object.keys(SEGMENT_COLOURS).find((c) => SEGMENT_COLOURS[c] === colour));
  await waitForPixel(page, ...seed, wanted, `pie 1 slot ${slot} after the click`);
  // The centre pie deals a new segment, different in colour and slot.
  const next = await waitForCentreSegment(page);
  check(next[0] !== slot && next[1] !== colour, `new segment ${next} repeats ${[slot, colour]}`);
  // Nothing else on the board took a segment.
  for (let pie = 1; pie <= 6; ++pie) {
    const seeds = [1, 2, 3, 4, 5, 6].map((s) => slotSeed(...PIES[pie], s));
    const got = await pixels(page, seeds);
    got.forEach((c, i) => {
      const filled = Boolean(SEGMENT_COLOURS[c]);
      check(filled === (pie === 1 && i + 1 === slot), `pie ${pie} slot ${i + 1} is ${hex(c)}`);
    });
  }
});

// A gamepad with the standard layout, standing in for navigator.getGamepads before the page
// loads: window.fakePad.press(n) holds button n, release(n) lets it go.
const FAKE_GAMEPAD = () => {
  const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
  const pad = { id: 'fake pad', index: 0, connected: true, mapping: 'standard', timestamp: 0, axes: [0, 0, 0, 0], buttons };
  const set = (n, down) => {
    buttons[n] = { pressed: down, touched: down, value: down ? 1 : 0 };
    pad.timestamp = performance.now();
  };
  window.fakePad = { press: (n) => set(n, true), release: (n) => set(n, false) };
  navigator.getGamepads = () => [pad, null, null, null];
};

// Presses and lets go of a button of the fake gamepad, held long enough for a look at it.
async function padTap(page, button) {
  await page.evaluate((n) => window.fakePad.press(n), button);
  await page.waitForTimeout(120);
  await page.evaluate((n) => window.fakePad.release(n), button);
  await page.waitForTimeout(120);
}

const PAD = { A: 0, B: 1, X: 2, Y: 3, BACK: 8, START: 9, UP: 12, DOWN: 13, LEFT: 14, RIGHT: 15 };
const WHITE = 0xffffffff;

journey('a gamepad plays: Start starts and pauses, the D-pad selects with a ring, A places', async (page) => {
  await page.addInitScript(FAKE_GAMEPAD);
  await openGame(page);
  await padTap(page, PAD.START);
  let [slot, colour] = await waitForCentreSegment(page);
  // The first move selects the top pie, and the focus ring shows around it.
  await padTap(page, PAD.DOWN);
  await waitForPixel(page, PIES[1][0] + 52, PIES[1][1], WHITE, 'the ring around the top pie');
  await padTap(page, PAD.A);
  const wanted = (c) => Number(Object.keys(SEGMENT_COLOURS).find((k) => SEGMENT_COLOURS[k] === c));
  await waitForPixel(page, ...slotSeed(...PIES[1], slot), wanted(colour), `the top pie's slot ${slot}`);
  // Down again: the bottom pie; A places the next segment there.
  [slot, colour] = await waitForCentreSegment(page);
  await padTap(page, PAD.DOWN);
  await waitForPixel(page, PIES[6][0] + 52, PIES[6][1], WHITE, 'the ring around the bottom pie');
  await padTap(page, PAD.A);
  await waitForPixel(page, ...slotSeed(...PIES[6], slot), wanted(colour), `the bottom pie's slot ${slot}`);
  // Start pauses, and Start again resumes.
  await padTap(page, PAD.START);
  await waitForPixel(page, 320, 80, GREY, 'the pause box over pie 1');
  await padTap(page, PAD.START);
  await waitForPixel(page, 320, 80, BLUE, 'pie 1 rim after Start again');
});

journey('sound starts with the first key; placements start sources; M and the Sound button switch it', async (page) => {
  const noise = [];
  page.on('console', (m) => {
    // Chromium's hint about our own pixel reads (getImageData) and the service worker the
    // journeys block are the journey's, not the game's.
    const ours =
      m.text().startsWith('Canvas2D: Multiple readback operations') ||
      m.text().startsWith('Service Worker registration blocked by Playwright');
    if ((m.type() === 'error' || m.type() === 'warning') && !ours) noise.push(m.text());
  });
  await openGame(page);
  const started = () => page.evaluate(() => Module.soundsStarted);
  const pressed = () => page.locator('#sound').getAttribute('aria-pressed');
  checkEqual(await started(), undefined, 'sources started before the first key');
  checkEqual(await pressed(), 'true', 'the Sound button at start');
  await startGame(page);
  await page.waitForFunction(() => Module.soundsStarted >= 1, null, { timeout: 10000 });
  // The six placement sounds are the bank's first clips, 0 to 5.
  const placements = () => page.evaluate(() => Module.soundLog.filter((clip) => clip < 6).length);
  const clickPies = async () => {
    for (let pie = 1; pie <= 6; ++pie) {
      const [x, y] = await clientPoint(page, ...PIES[pie]);
      await page.mouse.click(x, y);
      await waitFrames(page, 4);
    }
  };
  await clickPies();
  check((await placements()) >= 1, 'no placement started a buffer source');

  await page.keyboard.press('m');
  checkEqual(await pressed(), 'false', 'the Sound button after M');
  const before = await started();
  await clickPies();
  await waitFrames(page, 10);
  checkEqual(await started(), before, 'buffer sources started after M');
  // With sound off the player's clicks leave the audio at rest: it rests a quarter of a second
  // after the last sound ends, as in silence, and a running context would keep the audio thread busy.
  const state = () => page.evaluate(() => Module.wedgoraAudio.context.state);
  const [offX, offY] = await clientPoint(page, 600, 460);
  for (let i = 0; i < 12 && (await state()) !== 'suspended'; ++i) {
    await page.mouse.click(offX, offY);
    await page.waitForTimeout(500);
  }
  checkEqual(await state(), 'suspended', 'the audio after clicks with sound off');

  await page.locator('#sound').click();
  checkEqual(await pressed(), 'true', 'the Sound button after a click on it');
  const placedBefore = await placements();
  await clickPies();
  check((await placements()) > placedBefore, 'no placement was heard once the Sound button was pressed');

  // The audio rests soon after a sound, but never in the middle of one: the game-over notes,
  // longer than the quarter second of rest, play to their end.
  const watch = page.evaluate(async () => {
    const audio = Module.wedgoraAudio;
    const nap = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
    const count = Module.soundsStarted;
    while (Module.soundsStarted === count) await nap(2);
    const start = performance.now();
    const length = audio.buffers[Module.soundLog[Module.soundLog.length - 1]].duration * 1000;
    let running = 0;
    for (let t = 0; t < length + 3000; t = performance.now() - start) {
      if (audio.context.state === 'running') running = t;
      else if (t < length) return { length: Math.round(length), stoppedAt: Math.round(t) };
      else break;
      await nap(5);
    }
    return { length: Math.round(length), running: Math.round(running), state: audio.context.state };
  });
  await page.keyboard.press('q');
  const clip = await watch;
  check(clip.length > 700, `the game-over sound lasts ${clip.length} ms, too short to tell`);
  check(clip.stoppedAt === undefined, `the audio rested ${clip.stoppedAt} ms into a ${clip.length} ms sound`);
  checkEqual(clip.state, 'suspended', 'the audio after the game-over sound');
  check(clip.running < clip.length + 1500, `the audio ran ${clip.running} ms after a ${clip.length} ms sound began`);
  check(noise.length === 0, `the console: ${noise.join('; ')}`);
});

// The four segment colours as the colour-vision aid shows them, and each one's mark colour.
const AID_COLOURS = { 0xffb45000: 1, 0xff1428ff: 2, 0xff82dcff: 3, 0xffffecaa: 4 };
const AID_MARKS = [null, 0xffffffff, 0xffffffff, 0xff000000, 0xff000000];

// The centre pie's segment in the aid's look: [slot, colour code, pixels of its mark], or null.
// The fill is read nearer the tip than the seed, where no mark is; the mark around the middle.
async function aidedCentreSegment(page) {
  const along = (s, d) => {
    const phi = ((60 * s + 120) * Math.PI) / 180;
    return [CENTRE.x + CORNERS[s][0] + nearest(d * Math.sin(phi)), CENTRE.y + CORNERS[s][1] + nearest(d * Math.cos(phi))];
  };
  const fills = await pixels(page, [1, 2, 3, 4, 5, 6].map((s) => along(s, 14)));
  const slot = fills.findIndex((c) => AID_COLOURS[c]) + 1;
  if (slot === 0) return null;
  const code = AID_COLOURS[fills[slot - 1]];
  const [mx, my] = along(slot, 25);
  const box = [];
  for (let y = -8; y <= 8; ++y) for (let x = -8; x <= 8; ++x) box.push([mx + x, my + y]);
  const marks = (await pixels(page, box)).filter((c) => c === AID_MARKS[code]).length;
  return [slot, code, marks];
}

journey('F2 and the Colour aid button mark and recolour the segments; the game never sees F2', async (page) => {
  await openGame(page);
  const pressed = () => page.locator('#colour-aid').getAttribute('aria-pressed');
  checkEqual(await pressed(), 'false', 'the Colour aid button at start');
  await startGame(page);
  await waitForCentreSegment(page);
  check((await aidedCentreSegment(page)) === null, "the aid's look before F2");

  await page.keyboard.press('F2');
  checkEqual(await pressed(), 'true', 'the Colour aid button after F2');
  let aided = await aidedCentreSegment(page);
  for (const deadline = Date.now() + 10000; aided === null && Date.now() < deadline; ) {
    await page.waitForTimeout(20);
    aided = await aidedCentreSegment(page);
  }
  check(aided !== null, "no centre segment in the aid's look after F2");
  check(aided[2] >= 20, `the centre segment (slot ${aided[0]}, colour ${aided[1]}) has ${aided[2]} mark pixels`);
  checkEqual(await centreSegment(page), null, "the game's own colours beside the aid's");
  // The game plays on: F2 paused nothing, and the board's pies stay.
  await waitFrames(page, 5);
  checkEqual(await pixel(page, 320, 130 - 51), BLUE, "pie 1's rim with the aid on");

  await page.locator('#colour-aid').click();
  checkEqual(await pressed(), 'false', 'the Colour aid button after a click on it');
  await waitForCentreSegment(page);
  checkEqual(await aidedCentreSegment(page), null, "the aid's look after the button");
});

// The settings panel's rim runs down the left of the picture, where the game draws its grey band.
const panelShown = async (page) => (await pixels(page, [[17, 240], [30, 300]])).join() === [BLUE, BLACK].join();

journey('the Settings button opens the panel, and its settings survive a reload', async (page) => {
  await openGame(page);
  await page.locator('#settings').click();
  await waitForPixel(page, 17, 240, BLUE, 'the settings panel after the button');
  check(await panelShown(page), 'the panel is not shown');
  // Down to the colour-vision aid: on; down twice to the volume: 90%; Esc closes.
  for (const key of ['ArrowDown', 'ArrowRight', 'ArrowDown', 'ArrowDown', 'ArrowLeft', 'Escape']) {
    await page.keyboard.press(key);
  }
  await waitForPixel(page, 17, 240, GREY, 'the title again after Esc');
  await waitForPixel(page, 120, 90, BLUE, 'the title box after Esc');
  const stored = await page.evaluate(() => [localStorage.getItem('wedgora.colour_aid'), localStorage.getItem('wedgora.volume')]);
  checkEqual(stored.join(), 'on,90', 'what local storage holds');
  // The Esc never reached the title box, where it would quit: the title box stays.
  await page.waitForTimeout(300);
  checkEqual(await page.evaluate(() => document.getElementById('ended').hidden), true, 'the page after Esc');
  checkEqual(await pixel(page, 120, 90), BLUE, 'the title box a moment after Esc');

  await page.reload();
  await waitForPixel(page, 120, 90, BLUE, 'title box rim after the reload');
  checkEqual(await page.locator('#colour-aid').getAttribute('aria-pressed'), 'true', 'the Colour aid button after the reload');
  await page.keyboard.press(' ');
  let aided = null;
  for (const deadline = Date.now() + 10000; aided === null && Date.now() < deadline; ) {
    await page.waitForTimeout(20);
    aided = await aidedCentreSegment(page);
  }
  check(aided !== null, "no aided segment after the reload");
  // F1 opens the panel over the board too, and shows the volume kept.
  await page.keyboard.press('F1');
  await waitForPixel(page, 17, 240, BLUE, 'the settings panel after F1');
  await page.keyboard.press('F1');
  await waitWhile(page, 17, 240, BLUE, 'the panel after F1 again');
});

// The canvas's place on the page in CSS pixels, and how many CSS pixels a page pixel takes.
async function canvasBox(page) {
  const box = await page.locator('#canvas').boundingBox();
  return { ...box, scale: box.width / 640 };
}

// Pie 1's rim is yellow while the pointer is over its square, whose last column is 364. The
// pointer is put on the last whole CSS pixel before column 365 begins, then on the first one
// after, and must land on either side of the edge exactly.
async function sweepPieEdge(page, what) {
  const box = await canvasBox(page);
  const rim = [320, 130 - 50];
  const edge = box.x + 365 * box.scale;
  const y = box.y + 130.5 * box.scale;
  await page.mouse.move(Math.ceil(edge) - 1, y);
  await waitForPixel(page, ...rim, YELLOW, `${what}: rim with the pointer just left of column 365`);
  await page.mouse.move(Math.ceil(edge), y);
  await waitForPixel(page, ...rim, BLUE, `${what}: rim with the pointer on column 365`);
  await page.mouse.move(Math.ceil(edge) - 1, y);
  await waitForPixel(page, ...rim, YELLOW, `${what}: rim with the pointer back left of column 365`);
}

// The fit the page was given: the whole factor (0 for a fraction) and the picture's place in
// device pixels of the stage, and the stage's size in CSS and device pixels.
async function pageFit(page) {
  return page.evaluate(() => {
    const [factor, x, y, width, height] = Module.canvas.dataset.fit.split(' ').map(Number);
    const stage = document.getElementById('stage').dataset.size.split(' ').map(Number);
    return { factor, x, y, width, height, stage };
  });
}

// The picture on the screen, read back from screenshots in device pixels, against the canvas:
// at a whole factor every page pixel must be a factor x factor block of exactly its colour at
// the fit's place, and the rest of the stage pure black. Two strips are read: one across the
// whole stage (every column's width, the left and right border), one down it (every row's
// height, the top and bottom border), each on whole device pixels. Returns the fit and what was
// wrong.
async function screenAgainstCanvas(page, ratio) {
  // Two animation frames: the last fit has been laid out and painted.
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  const fit = await pageFit(page);
  const canvas = Buffer.from(
    await page.evaluate(() => {
      const d = Module.canvas.getContext('2d').getImageData(0, 0, 640, 480).data;
      let s = '';
      for (let i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);
      return btoa(s);
    }),
    'base64',
  );
  // q CSS pixels make a whole number of device pixels.
  let q = 1;
  while (Math.abs(q * ratio - Math.round(q * ratio)) > 1e-9) ++q;
  const [cssWidth, cssHeight, stageWidth, stageHeight] = fit.stage;
  const k = fit.factor;
  const down = (device) => q * Math.floor(device / ratio / q); // CSS, rounded down to q
  const strips = [
    // Across: the title box's top rim and the title, page rows 86 to 116.
    { x: 0, y: down(fit.y + 86 * k), width: down(cssWidth * ratio), height: q * Math.ceil((30 * k) / ratio / q) },
    // Down: the title box's left rim, page columns 114 to 128.
    { x: down(fit.x + 114 * k), y: 0, width: q * Math.ceil((14 * k) / ratio / q), height: down(cssHeight * ratio) },
  ];
  const wrong = [];
  for (const clip of strips) {
    const shot = decodePng(await page.screenshot({ clip }));
    const left = Math.round(clip.x * ratio);
    const top = Math.round(clip.y * ratio);
    check(shot.width === Math.round(clip.width * ratio) && shot.height === Math.round(clip.height * ratio),
      `a screenshot of ${JSON.stringify(clip)} is ${shot.width} x ${shot.height} device pixels`);
    for (let sy = 0; sy < shot.height; ++sy) {
      for (let sx = 0; sx < shot.width; ++sx) {
        const dx = left + sx;
        const dy = top + sy;
        if (dx >= stageWidth || dy >= stageHeight) continue;
        const o = (sy * shot.width + sx) * 3;
        const got = shot.rgb.subarray(o, o + 3).toString('hex');
        const inside = dx >= fit.x && dy >= fit.y && dx < fit.x + fit.width && dy < fit.y + fit.height;
        let want = '000000';
        if (inside) {
          const c = (Math.floor((dy - fit.y) / k) * 640 + Math.floor((dx - fit.x) / k)) * 3;
          want = canvas.subarray(c, c + 3).toString('hex');
        }
        if (got !== want) wrong.push(wrong.length < 3 ? `(${dx}, ${dy}) #${got}, not #${want}` : '');
      }
    }
  }
  return { fit, wrong: wrong.length, first: wrong.slice(0, 3).join('; ') };
}

// Crisp at every device pixel ratio and window size. Each ratio runs in a browser of its own
// started with that device scale factor, as a screen set to 125% (say) runs it: the developer
// tools' emulated ratio lays the page out in whole CSS pixels and scales the result, which no
// real screen does. The window is resized under the running game.
const RATIOS = [1, 1.25, 1.5, 1.75, 2, 2.25, 2.5, 2.625, 3, 4];
const WINDOWS = [[1280, 800], [1366, 768], [1920, 1080], [1024, 768], [800, 600]];
for (const ratio of RATIOS) {
  journey(`at device pixel ratio ${ratio} every window size shows each page pixel as an equal block of whole device pixels in a black border`, async () => {
    const screen = await chromium.launch({
      executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
      args: [...BROWSER_FLAGS, `--force-device-scale-factor=${ratio}`, '--window-size=1280,800'],
    });
    try {
      const context = await screen.newContext({ viewport: null, serviceWorkers: 'block' });
      const page = await context.newPage();
      const window = await context.newCDPSession(page);
      await page.goto(url);
      await waitForPixel(page, 120, 90, BLUE, 'title box rim');
      checkEqual(await page.evaluate(() => window.devicePixelRatio), ratio, 'the device pixel ratio');
      const row = [];
      for (const [width, height] of WINDOWS) {
        // A size only: a device scale factor of 0 keeps the browser's own.
        await window.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 0, mobile: false });
        await page.waitForFunction(
          ([w, h]) => {
            const stage = document.getElementById('stage').getBoundingClientRect();
            const size = document.getElementById('stage').dataset.size?.split(' ').map(Number);
            return innerWidth === w && innerHeight === h && size && size[0] === Math.floor(stage.width) && size[1] === Math.floor(stage.height);
          },
          [width, height],
          { timeout: 5000 },
        );
        const { fit, wrong, first } = await screenAgainstCanvas(page, ratio);
        check(fit.factor > 0, `${width} x ${height}: no whole factor in a stage of ${fit.stage.slice(2).join(' x ')} device pixels`);
        check(wrong === 0, `${width} x ${height}: ${wrong} device pixels wrong: ${first}`);
        row.push(`${width}x${height} ${fit.factor}x`);
      }
      console.log(`     ratio ${ratio}: ${row.join(', ')}`);
    } finally {
      await screen.close();
    }
  });
}

// [what, viewport, device pixel ratio, device pixels per page pixel (0: a fit below 1 CSS pixel)]
const FITS = [
  ['1280 x 800', { width: 1280, height: 800 }, 1, 1],
  ['1920 x 1080', { width: 1920, height: 1080 }, 1, 2],
  ['1280 x 800 at device pixel ratio 2', { width: 1280, height: 800 }, 2, 3],
  ['1280 x 800 at device pixel ratio 1.25', { width: 1280, height: 800 }, 1.25, 2],
  ['1366 x 768 at device pixel ratio 2.625', { width: 1366, height: 768 }, 2.625, 4],
  ['a 600 x 400 window', { width: 600, height: 400 }, 1, 0],
];
for (const [what, viewport, ratio, factor] of FITS) {
  journey(`at ${what} the canvas is scaled by whole device pixels, centred, and the pointer is exact`, async (page) => {
    await openGame(page);
    const box = await canvasBox(page);
    const stage = await page.locator('#stage').boundingBox();
    if (factor > 0) {
      checkEqual(Math.round(box.width * ratio), 640 * factor, 'canvas width in device pixels');
      checkEqual(Math.round(box.height * ratio), 480 * factor, 'canvas height in device pixels');
    } else {
      check(box.width < 640 && box.width >= stage.width - 4 || box.height >= stage.height - 3,
        `a shrunk canvas ${box.width}x${box.height} does not fill the stage ${stage.width}x${stage.height}`);
    }
    const inside = box.x >= 0 && box.y >= 0 && box.x + box.width <= viewport.width && box.y + box.height <= viewport.height;
    check(inside, `canvas ${JSON.stringify(box)} is not inside the ${viewport.width}x${viewport.height} viewport`);
    // Centred on whole device pixels (CSS lengths are kept in 64ths of a CSS pixel).
    check(Math.abs(box.x * ratio - Math.round(box.x * ratio)) < ratio / 64 && Math.abs(box.y * ratio - Math.round(box.y * ratio)) < ratio / 64,
      `canvas at ${box.x}, ${box.y} is not on whole device pixels`);
    check(Math.abs(box.x - (stage.width - box.width) / 2) <= 1 && Math.abs(box.y - (stage.height - box.height) / 2) <= 1,
      `canvas at ${box.x}, ${box.y} is not centred in the stage ${stage.width}x${stage.height}`);
    await startGame(page);
    await sweepPieEdge(page, what);
  }, { viewport, deviceScaleFactor: ratio });
}

journey('the pointer outside the canvas or with the page unfocused is gone', async (page) => {
  await openGame(page);
  const box = await canvasBox(page);
  await startGame(page);
  const rim = [320, 130 - 50];
  const over = (x) => page.mouse.move(box.x + x * box.scale, box.y + 130.5 * box.scale);
  // The margin beside the canvas is outside the picture.
  await page.mouse.move(box.x - 20, box.y + 130 * box.scale);
  await waitForPixel(page, ...rim, BLUE, 'rim with the pointer left of the canvas');
  await over(320);
  await waitForPixel(page, ...rim, YELLOW, 'rim with the pointer over pie 1');
  // The window losing the focus in play pauses the game; a key resumes it under the pointer.
  await page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
  await waitForPixel(page, ...rim, GREY, 'the pause box once the page lost the focus', 1000);
  await page.evaluate(() => window.dispatchEvent(new FocusEvent('focus')));
  await page.keyboard.press('k');
  await waitForPixel(page, ...rim, YELLOW, 'rim once the page has the focus again');
  // An element of the page losing the focus is not the window losing it.
  await page.evaluate(() => {
    Module.canvas.focus();
    Module.canvas.blur();
  });
  await waitFrames(page, 3);
  checkEqual(await pixel(page, ...rim), YELLOW, 'rim after the canvas, not the window, lost the focus');
});

journey('on a desktop the touch keys are hidden; Tab moves to the controls, not into the game', async (page) => {
  await openGame(page);
  for (const id of ['pause', 'space', 'quit']) check(!(await page.locator('#' + id).isVisible()), `#${id} shown on a desktop`);
  for (const id of ['fullscreen', 'colour-aid', 'sound']) check(await page.locator('#' + id).isVisible(), `#${id} hidden on a desktop`);
  checkEqual(await page.locator('#canvas').getAttribute('aria-label'), 'Wedgora: the game board', 'the canvas name');
  await page.keyboard.press('Tab');
  checkEqual(await page.evaluate(() => document.activeElement.id), 'fullscreen', 'the focus after Tab');
  // F11 switches the page's own fullscreen, as the Fullscreen button does.
  await page.keyboard.press('F11');
  await page.waitForFunction(() => document.fullscreenElement === document.documentElement, null, { timeout: 5000 });
  await page.locator('#fullscreen').click();
  await page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: 5000 });
}, { viewport: { width: 1280, height: 800 } });

journey('the controls are one toolbar for the keyboard alone; the game never sees its keys, Esc goes back', async (page) => {
  await openGame(page);
  const focused = () => page.evaluate(() => document.activeElement.id || document.activeElement.tagName);
  const pressed = (id) => page.locator('#' + id).getAttribute('aria-pressed');
  checkEqual(await page.locator('#controls').getAttribute('role'), 'toolbar', 'the controls\' role');
  check(!(await page.locator('#hint').isVisible()), 'the hint is shown before the controls have the focus');
  // One Tab stop: Tab enters the toolbar, the next Tab leaves it.
  await page.keyboard.press('Tab');
  checkEqual(await focused(), 'fullscreen', 'the focus after Tab');
  checkEqual(await page.locator('#hint').textContent(), 'Esc or a click on the picture: back to the game', 'the hint');
  check(await page.locator('#hint').isVisible(), 'no hint while the toolbar has the focus');
  await page.keyboard.press('Tab');
  check(!['fullscreen', 'colour-aid', 'sound', 'settings'].includes(await focused()), 'a second Tab stayed in the toolbar');
  await page.keyboard.press('Shift+Tab');
  checkEqual(await focused(), 'fullscreen', 'the focus after Shift+Tab');
  // The arrows move within it, round at the ends; Home and End go to the ends.
  const moves = [['ArrowRight', 'colour-aid'], ['ArrowDown', 'sound'], ['ArrowRight', 'settings'],
    ['ArrowRight', 'fullscreen'], ['ArrowLeft', 'settings'], ['ArrowUp', 'sound'], ['Home', 'fullscreen'],
    ['End', 'settings'], ['ArrowLeft', 'sound']];
  for (const [key, id] of moves) {
    await page.keyboard.press(key);
    checkEqual(await focused(), id, `the focus after ${key}`);
  }
  // Space and Enter press the focused button, and the focus stays for the next key.
  await page.keyboard.press(' ');
  checkEqual(await pressed('sound'), 'false', 'the Sound button after Space');
  await page.keyboard.press('Enter');
  checkEqual(await pressed('sound'), 'true', 'the Sound button after Enter');
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('Enter');
  checkEqual(await pressed('colour-aid'), 'true', 'the Colour aid button after Enter');
  await page.keyboard.press(' ');
  checkEqual(await pressed('colour-aid'), 'false', 'the Colour aid button after Space');
  checkEqual(await focused(), 'colour-aid', 'the focus after pressing a button');
  // None of those keys reached the game: the title box still waits (Space would have started a
  // game, Esc would end the program).
  await page.keyboard.press('Escape');
  checkEqual(await focused(), 'canvas', 'the focus after Esc');
  check(!(await page.locator('#hint').isVisible()), 'the hint is shown after Esc');
  // A key the game saw would show within a frame or two; nothing is to be seen, so a moment.
  await page.waitForTimeout(300);
  checkEqual(await pixel(page, 120, 90), BLUE, 'the title box rim after the toolbar\'s keys');
  checkEqual(await centreSegment(page), null, 'a game started by the toolbar\'s keys');
  check(!(await endedState(page)).shown, 'the program ended');
  // The game has the keys again; the toolbar keeps its stop where the focus last was.
  await startGame(page);
  await page.keyboard.press('Tab');
  checkEqual(await focused(), 'colour-aid', 'the toolbar\'s stop after a game key');
  // A button put in the toolbar later (a settings button, say) joins it.
  await page.evaluate(() => {
    const button = document.createElement('button');
    button.id = 'later';
    button.type = 'button';
    button.textContent = 'Later';
    document.getElementById('controls').insertBefore(button, document.getElementById('hint'));
  });
  await page.keyboard.press('End');
  checkEqual(await focused(), 'later', 'the focus after End with a button added');
  checkEqual(await page.locator('#later').getAttribute('tabindex'), '0', 'the added button as the Tab stop');
  // A click on the picture brings the keys back to the game too.
  const [x, y] = await clientPoint(page, 600, 460);
  await page.mouse.click(x, y);
  checkEqual(await focused(), 'canvas', 'the focus after a click on the picture');
}, { viewport: { width: 1280, height: 800 } });

// A phone held either way: touch only, no keyboard. The taps are the game's clicks, and the row
// of touch keys does the rest.
const PHONES = [
  ['portrait', { width: 412, height: 915 }],
  ['landscape', { width: 915, height: 412 }],
];
for (const [held, viewport] of PHONES) {
  journey(`a phone in ${held}: taps play, the touch keys pause, quit and continue`, async (page) => {
    await openGame(page);
    checkEqual(await page.evaluate(() => matchMedia('(pointer: coarse)').matches), true, 'a coarse pointer');
    const box = await canvasBox(page);
    const inside = box.x >= 0 && box.y >= 0 && box.x + box.width <= viewport.width + 0.01 && box.y + box.height <= viewport.height + 0.01;
    check(inside, `canvas ${JSON.stringify(box)} is not inside the ${viewport.width}x${viewport.height} viewport`);
    // Held sideways a whole 2x is more than 85% of the fractional fit; upright 1x is not.
    checkEqual((await pageFit(page)).factor, held === 'landscape' ? 2 : 0, 'the whole factor');
    for (const id of ['pause', 'space', 'quit', 'fullscreen', 'colour-aid', 'sound']) {
      const button = await page.locator('#' + id).boundingBox();
      check(button && button.x >= 0 && button.y >= 0 && button.x + button.width <= viewport.width && button.y + button.height <= viewport.height,
        `#${id} is not inside the viewport: ${JSON.stringify(button)}`);
      check(button.x >= box.x + box.width || button.y >= box.y + box.height, `#${id} covers the canvas`);
    }
    const tap = async (x, y) => {
      const [cx, cy] = await clientPoint(page, x, y);
      await page.touchscreen.tap(cx, cy);
    };
    await tap(320, 240); // a tap in the title box starts the game
    for (let pie = 1; pie <= 5; ++pie) {
      const [slot, colour] = await waitForCentreSegment(page);
      await tap(...PIES[pie]);
      const wanted = Number(Object.keys(SEGMENT_COLOURS).find((c) => SEGMENT_COLOURS[c] === colour));
      await waitForPixel(page, ...slotSeed(...PIES[pie], slot), wanted, `pie ${pie} slot ${slot} after the tap`);
    }
    const rim = [320, 80];
    await page.locator('#pause').tap();
    await waitForPixel(page, ...rim, GREY, 'the pause box after Pause');
    await page.locator('#pause').tap();
    await waitForPixel(page, ...rim, BLUE, 'pie 1 rim after Pause again');
    await page.locator('#quit').tap();
    await waitForPixel(page, ...rim, 0xff00007f, 'pie 1 rim dimmed on the game-over screen');
    await page.locator('#space').tap();
    await waitForPixel(page, 120, 90, BLUE, 'the title box after Space');
    check(!(await endedState(page)).shown, 'the program ended');
  }, { viewport, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true });
}

// A server of a site of its own (the built one unless told), on a free port or the given one,
// that the journey can stop.
async function startServer(directory = site, port = 0) {
  const server = spawn('python3', ['-u', path.join(repository, 'scripts/serve.py'), String(port), directory], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const chosen = await new Promise((resolve, reject) => {
    server.stdout.on('data', (data) => {
      const found = /port (\d+)/.exec(String(data));
      if (found) resolve(Number(found[1]));
    });
    server.on('exit', () => reject(new Error('the server of the offline journey did not start')));
  });
  const stop = () =>
    new Promise((done) => {
      if (server.exitCode !== null) return done();
      server.on('exit', done);
      server.kill();
    });
  return { site: `http://127.0.0.1:${chosen}/`, port: chosen, stop };
}

// A server that accepts connections on the port and never answers: a captive portal, a dead
// proxy.
async function startSilentServer(port) {
  const sockets = new Set();
  const server = net.createServer((socket) => {
    sockets.add(socket);
    socket.on('error', () => {});
    socket.on('close', () => sockets.delete(socket));
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', resolve);
  });
  return () =>
    new Promise((done) => {
      for (const socket of sockets) socket.destroy();
      server.close(done);
    });
}

// The service worker's cache: its name and what it keeps, path by path, as text of SHA-256
// digests of the bodies.
async function keptFiles(page) {
  return page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const names = await caches.keys();
    const files = {};
    for (const name of names) {
      const cache = await caches.open(name);
      for (const request of await cache.keys()) {
        const body = await (await cache.match(request)).arrayBuffer();
        const digest = await crypto.subtle.digest('SHA-256', body);
        files[new URL(request.url).pathname] = Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, '0')).join('');
      }
    }
    return { names, files };
  });
}

const KEPT = ['/', '/index.html', '/wedgora_web.js', '/wedgora_web.wasm', '/manifest.webmanifest',
  '/icons/wedgora-48.png', '/icons/wedgora-192.png', '/icons/wedgora-512.png'];

// The first visit: the page is served, its worker takes control and keeps every file.
async function firstVisit(page, address) {
  await page.goto(address);
  await waitForPixel(page, 120, 90, BLUE, 'title box rim on the first visit');
  const deadline = Date.now() + 15000;
  for (let kept = await keptFiles(page); ; kept = await keptFiles(page)) {
    const controlled = await page.evaluate(() => navigator.serviceWorker.controller !== null);
    if (controlled && KEPT.every((f) => f in kept.files)) return kept;
    check(Date.now() < deadline, `the service worker keeps only ${Object.keys(kept.files).join(', ')}`);
    await page.waitForTimeout(100);
  }
}

const digestOf = (file) => crypto.createHash('sha256').update(fs.readFileSync(file)).digest('hex');
// The file a kept path stands for ("/" is the page).
const fileOf = (directory, kept) => path.join(directory, kept === '/' ? 'index.html' : kept.slice(1));

journey('after a first visit the page reloads and plays with its server stopped', async (page) => {
  const server = await startServer();
  try {
    const kept = await firstVisit(page, server.site);
    const build = /^const BUILD = '([0-9a-f]+)';$/m.exec(fs.readFileSync(path.join(site, 'service_worker.js'), 'utf8'));
    check(build, 'the service worker names no build');
    checkEqual(kept.names.join(), `wedgora-${build[1]}`, 'the caches');
    const icon = await page.evaluate(() => document.querySelector('link[rel=icon]').href);
    check(icon.endsWith('/icons/wedgora-48.png'), `the favicon is ${icon}`);
    const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
    checkEqual(manifest.icons.map((i) => `${i.sizes} ${i.purpose}`).join(), '192x192 any,512x512 any,512x512 maskable', 'the manifest icons');
  } finally {
    await server.stop();
  }
  await page.reload();
  await waitForPixel(page, 120, 90, BLUE, 'title box rim after the reload offline');
  await startGame(page);
}, { serviceWorkers: 'allow' });

journey('after a first visit a server that accepts and never answers leaves the title a few seconds away', async (page) => {
  const server = await startServer();
  await firstVisit(page, server.site).finally(server.stop);
  const stopSilent = await startSilentServer(server.port);
  try {
    const started = Date.now();
    await page.reload({ timeout: 20000 });
    await waitForPixel(page, 120, 90, BLUE, 'title box rim with a silent server', 20000);
    const seconds = (Date.now() - started) / 1000;
    console.log(`     the title after ${seconds.toFixed(1)} s with a server that never answers`);
    check(seconds < 10, `the title took ${seconds.toFixed(1)} s`);
    await startGame(page);
  } finally {
    await stopSilent();
  }
}, { serviceWorkers: 'allow' });

journey('a new build replaces every kept file, and the second load after it plays it offline', async (page) => {
  // A site of its own, to build anew: plain files, no gzip twins.
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'wedgora-site-'));
  fs.cpSync(site, copy, { recursive: true, filter: (f) => !f.endsWith('.gz') });
  const server = await startServer(copy);
  try {
    const before = await firstVisit(page, server.site);
    // The new build: every kept file differs (the wasm gains a custom section named "build",
    // the icons a byte after their end), and the worker names the build.
    const append = (file, bytes) => fs.appendFileSync(path.join(copy, file), bytes);
    const page2 = fs.readFileSync(path.join(copy, 'index.html'), 'utf8').replace('<head>', '<head>\n<meta name="build" content="2">');
    fs.writeFileSync(path.join(copy, 'index.html'), page2);
    append('wedgora_web.js', '\n// build 2\n');
    append('wedgora_web.wasm', Buffer.from([0, 6, 5, ...Buffer.from('build')]));
    const manifest = JSON.parse(fs.readFileSync(path.join(copy, 'manifest.webmanifest'), 'utf8'));
    fs.writeFileSync(path.join(copy, 'manifest.webmanifest'), JSON.stringify({ ...manifest, short_name: 'Wedgora 2' }));
    for (const icon of ['48', '192', '512']) append(`icons/wedgora-${icon}.png`, Buffer.from([0]));
    const worker = path.join(copy, 'service_worker.js');
    fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/^const BUILD = .*$/m, "const BUILD = 'second';"));
    // The server's Last-Modified counts whole seconds: a build written in the second the first
    // one was served would look unchanged to a browser that asks If-Modified-Since.
    const later = new Date(Date.now() + 10000);
    for (const file of KEPT.filter((f) => f !== '/').concat('/service_worker.js')) fs.utimesSync(fileOf(copy, file), later, later);
    // The first load after it: from the server; the new worker keeps the new files.
    await page.reload();
    await waitForPixel(page, 120, 90, BLUE, 'title box rim on the first load of the new build');
    const deadline = Date.now() + 15000;
    let after = await keptFiles(page);
    while (after.names.join() !== 'wedgora-second' || !KEPT.every((f) => f in after.files)) {
      if (Date.now() >= deadline) {
        const workers = await page.evaluate(async () => {
          const r = await navigator.serviceWorker.getRegistration();
          const say = (w) => (w ? `${w.state} ${new URL(w.scriptURL).pathname}` : 'none');
          return r ? `installing ${say(r.installing)}, waiting ${say(r.waiting)}, active ${say(r.active)}` : 'no registration';
        });
        check(false, `the caches ${after.names.join(', ')} keep ${Object.keys(after.files).join(', ')}; workers: ${workers}`);
      }
      await page.waitForTimeout(100);
      after = await keptFiles(page);
    }
    for (const file of KEPT) {
      check(after.files[file] !== before.files[file], `${file} is kept as it was`);
      checkEqual(after.files[file], digestOf(fileOf(copy, file)), `${file} as kept`);
    }
  } finally {
    await server.stop();
  }
  // The second load, offline: the new build, from the new cache.
  await page.reload();
  await waitForPixel(page, 120, 90, BLUE, 'title box rim on the second load, offline');
  checkEqual(await page.evaluate(() => document.querySelector('meta[name=build]')?.content), '2', 'the page of the second load');
  fs.rmSync(copy, { recursive: true, force: true });
}, { serviceWorkers: 'allow' });

journey('"p" pauses, the page stays alive, and a key resumes', async (page) => {
  await openGame(page);
  await startGame(page);
  const rim = [320, 80];
  await waitForPixel(page, ...rim, BLUE, 'pie 1 rim in play');
  await page.keyboard.press('p');
  await waitForPixel(page, ...rim, GREY, 'pause box over pie 1');
  const facts = await pixels(page, [[0, 30], [639, 450], [320, 200]]);
  facts.forEach((c, i) => checkEqual(c, GREY, `pause box pixel ${i}`));
  // "Wedgora is Paused" (17 characters) is centred at x = 320 - 68, row 240, in yellow.
  const yellow = await countPixels(page, [252, 240, 136, 16], 0xffffff00);
  check(yellow > 100, `the pause line: only ${yellow} yellow pixels`);
  // The pause screen shows one page and waits; the page itself keeps running.
  const frozen = await framesShown(page);
  const ticks = await page.evaluate(
    () => new Promise((done) => {
      let n = 0;
      const tick = () => (++n < 10 ? requestAnimationFrame(tick) : done(n));
      requestAnimationFrame(tick);
    }),
  );
  checkEqual(ticks, 10, 'animation frames of the page during the pause');
  checkEqual(await framesShown(page), frozen, 'pages shown during the pause');
  await page.keyboard.press('k');
  await waitForPixel(page, ...rim, BLUE, 'pie 1 rim after the pause');
  await waitFrames(page, 5);
});

journey('a tab put in the background pauses the game; a key resumes it', async (page) => {
  await openGame(page);
  await startGame(page);
  const rim = [320, 80];
  await waitForPixel(page, ...rim, BLUE, 'pie 1 rim in play');
  // Headless Chromium keeps every tab visible, whichever is in front, so the page is told the
  // way the browser tells it when the player switches tabs: the document reports itself hidden
  // and fires visibilitychange.
  const setHidden = (hidden) =>
    page.evaluate((hidden) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
      Object.defineProperty(document, 'visibilityState', {
        configurable: true,
        get: () => (hidden ? 'hidden' : 'visible'),
      });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  await setHidden(true);
  await waitForPixel(page, ...rim, GREY, 'the pause box once the tab is hidden', 1000);
  // The lives, centred on column 320 under the label: unchanged after four seconds away.
  const livesCells = () =>
    page.evaluate(() => Array.from(Module.canvas.getContext('2d').getImageData(296, 12, 48, 16).data).join());
  const lives = await livesCells();
  await page.waitForTimeout(4000);
  check((await livesCells()) === lives, 'the lives changed while the tab was hidden');
  await setHidden(false);
  await page.waitForTimeout(300);
  checkEqual(await pixel(page, ...rim), GREY, 'the pause box once the tab is back');
  await page.keyboard.press('k');
  await waitForPixel(page, ...rim, BLUE, 'pie 1 rim after the pause');
});

journey('"q" ends the game dimmed but opaque; "q" on the title ends the program and the page says so', async (page) => {
  await openGame(page);
  await startGame(page);
  await waitForPixel(page, 320, 80, BLUE, 'pie 1 rim in play');
  await page.keyboard.press('q');
  // The game-over screen halves every byte of the page, alpha included; the canvas stays opaque.
  await waitForPixel(page, 320, 80, 0xff00007f, 'pie 1 rim dimmed on the game-over screen');
  checkEqual(await countPixels(page, [0, 0, 640, 480], null), 0, 'pixels that are not opaque after dimming');
  await page.keyboard.press(' ');
  await waitForPixel(page, 120, 90, BLUE, 'title box after the game');
  check(!(await endedState(page)).shown, 'the page says the program ended while the title waits');
  await page.keyboard.press('q');
  const end = await waitForEnd(page);
  checkEqual(end.exitCode, 0, 'exit code');
  checkEqual(end.message, 'Wedgora has ended. Thanks for playing!', 'the page message');
  checkEqual(end.report, '', 'report shown on a normal end');
  // "Play again" starts the program afresh.
  const restart = page.locator('#restart');
  check(await restart.isVisible(), 'the Play again button is not visible');
  await page.keyboard.press('Enter'); // the button has the focus
  await page.waitForFunction(() => Module.framesShown >= 1 && !Module.exitCode, null, { timeout: 10000 });
  await waitForPixel(page, 120, 90, BLUE, 'title box after Play again');
  check(!(await endedState(page)).shown, 'the end message is still shown after Play again');
});

journey('a tap of Esc on the title, too quick for any poll to see it held, ends the program', async (page) => {
  await openGame(page);
  await page.evaluate(() => {
    window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', code: 'Escape' }));
    window.dispatchEvent(new KeyboardEvent('keyup', { key: 'Escape', code: 'Escape' }));
  });
  const end = await waitForEnd(page);
  checkEqual(end.exitCode, 0, 'exit code after Esc');
});

journey('Esc held on the title keeps the box open until it is let go', async (page) => {
  await openGame(page);
  await page.keyboard.down('Escape');
  await page.waitForTimeout(300);
  check(!(await endedState(page)).shown, 'the program ended while Esc was held');
  await page.keyboard.up('Escape');
  checkEqual((await waitForEnd(page)).exitCode, 0, 'exit code after Esc');
});

journey('a run-time error report is shown on the page with its exit code', async (page) => {
  await openGame(page);
  // The drill makes the title box's next input poll fail, inside the game, as a real fault would.
  await page.evaluate(() => Module._wedgora_fail_drill(6));
  const end = await waitForEnd(page);
  checkEqual(end.exitCode, 6, 'exit code');
  check(/^\nAborting due to runtime error 6 \(out of bounds array access\) at line \d+ of wedgora::MESSBOX\(\)\n\n$/.test(end.standardError),
    `standard error ${JSON.stringify(end.standardError)}`);
  checkEqual(end.report, end.standardError.trim(), 'report shown on the page');
  checkEqual(end.message, 'Wedgora stopped with a run-time error (exit code 6).', 'the page message');
  // The dead program no longer takes the keys: Enter reaches the focused button.
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => Module.framesShown >= 1 && !Module.exitCode, null, { timeout: 10000 });
  await waitForPixel(page, 120, 90, BLUE, 'title box after Start again');
});

journey('a page that cannot load the program says so instead of staying blank', async (page) => {
  for (const file of ['wedgora_web.wasm', 'wedgora_web.js']) {
    await page.unrouteAll();
    await page.route(`**/${file}`, (route) => route.abort());
    await page.goto(url);
    const end = await waitForEnd(page);
    checkEqual(end.message, 'Wedgora stopped: the page could not run it.', `the page message without ${file}`);
    check(end.report.length > 0, `no reason shown without ${file}`);
  }
  return { expectPageErrors: true };
});

// --- the runner ---
const BROWSER_FLAGS = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];
const artifacts = fs.mkdtempSync(path.join(os.tmpdir(), 'wedgora-journeys-'));
let browser;
let passed = 0;
let failed = 0;
try {
  browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: BROWSER_FLAGS,
  });
  const only = process.argv.slice(3);
  for (const { name, run, browser: options } of journeys) {
    if (only.length > 0 && !only.some((word) => name.includes(word))) continue;
    // Each journey in a fresh context; service workers are blocked, so that every request
    // reaches the server (and the journeys' interception).
    const context = await browser.newContext({
      viewport: { width: 1280, height: 720 },
      serviceWorkers: 'block',
      ...options,
    });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    const started = Date.now();
    try {
      const outcome = await run(page);
      if (!outcome?.expectPageErrors) check(errors.length === 0, `errors on the page: ${errors.join('; ')}`);
      ++passed;
      console.log(`ok   ${name} (${Date.now() - started} ms)`);
    } catch (e) {
      ++failed;
      const shot = path.join(artifacts, `journey-${passed + failed}.png`);
      await page.screenshot({ path: shot }).catch(() => {});
      console.log(`FAIL ${name} (${Date.now() - started} ms)\n     ${e.message.split('\n')[0]}\n     screenshot: ${shot}`);
    } finally {
      await context.close().catch(() => {});
    }
  }
} catch (e) {
  ++failed;
  console.log(`FAIL the browser: ${e.message.split('\n')[0]}`);
} finally {
  if (browser) await browser.close().catch(() => {});
  if (failed === 0) fs.rmSync(artifacts, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
