// The web build in headless Chromium: the page shows the Welcome topic within a few seconds; its
// first screen looks like the reference image; keys and clicks give the same cells as the
// headless console for the same input; keys become the terminal's key words and the browser's
// own meaning of them is kept out; a quit ends in the closing notice and an offer to start again.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

import { launchChromium, parseArgs, readPng, serve, sleep } from './browser_lib.mjs';

const args = parseArgs(process.argv.slice(2));
for (const need of ['chromium', 'site', 'helper', 'help-dir', 'reference', 'artifacts']) {
  if (!args[need]) {
    console.error(`browser_test: --${need} is missing`);
    process.exit(2);
  }
}
fs.mkdirSync(args.artifacts, { recursive: true });

const WELCOME_LIMIT_MS = 10000;
const STEP_LIMIT_MS = 10000;
// The screenshot may differ from the reference in a few pixels (font rasterising), no more.
const PIXEL_TOLERANCE = 48;          // per colour channel
const PIXELS_ALLOWED = 0.002;        // share of the pixels beyond that

// CDP modifier bits.
const ALT = 1;
const CTRL = 2;
const SHIFT = 8;

// What the page is sent for a key, and the PC key word a terminal gives for the same key.
const KEYS = {
  F1: { key: 'F1', code: 'F1', vk: 112, word: 0x3b00 },
  F2: { key: 'F2', code: 'F2', vk: 113, word: 0x3c00 },
  F5: { key: 'F5', code: 'F5', vk: 116, word: 0x3f00 },
  F8: { key: 'F8', code: 'F8', vk: 119, word: 0x4200 },
  F10: { key: 'F10', code: 'F10', vk: 121, word: 0x4400 },
  F11: { key: 'F11', code: 'F11', vk: 122, word: 0x8500 },
  F12: { key: 'F12', code: 'F12', vk: 123, word: 0x8600 },
  Tab: { key: 'Tab', code: 'Tab', vk: 9, word: 0x0f09 },
  ShiftTab: { key: 'Tab', code: 'Tab', vk: 9, modifiers: SHIFT, word: 0x0f00 },
  Enter: { key: 'Enter', code: 'Enter', vk: 13, text: '\r', word: 0x1c0d },
  Escape: { key: 'Escape', code: 'Escape', vk: 27, word: 0x011b },
  Down: { key: 'ArrowDown', code: 'ArrowDown', vk: 40, word: 0x5000 },
  Up: { key: 'ArrowUp', code: 'ArrowUp', vk: 38, word: 0x4800 },
  KeypadUp: { key: 'ArrowUp', code: 'Numpad8', vk: 38, word: 0x4800 },
  Home: { key: 'Home', code: 'Home', vk: 36, word: 0x4700 },
  End: { key: 'End', code: 'End', vk: 35, word: 0x4f00 },
  PgDn: { key: 'PageDown', code: 'PageDown', vk: 34, word: 0x5100 },
  PgUp: { key: 'PageUp', code: 'PageUp', vk: 33, word: 0x4900 },
  Ins: { key: 'Insert', code: 'Insert', vk: 45, word: 0x5200 },
  Del: { key: 'Delete', code: 'Delete', vk: 46, word: 0x5300 },
  CtrlHome: { key: 'Home', code: 'Home', vk: 36, modifiers: CTRL, word: 0x7700 },
  CtrlRight: { key: 'ArrowRight', code: 'ArrowRight', vk: 39, modifiers: CTRL, word: 0x7400 },
  CtrlPgDn: { key: 'PageDown', code: 'PageDown', vk: 34, modifiers: CTRL, word: 0x7600 },
  AltF1: { key: 'F1', code: 'F1', vk: 112, modifiers: ALT, word: 0x6800 },
  ShiftF1: { key: 'F1', code: 'F1', vk: 112, modifiers: SHIFT, word: 0x5400 },
  CtrlF1: { key: 'F1', code: 'F1', vk: 112, modifiers: CTRL, word: 0x5e00 },
  Backspace: { key: 'Backspace', code: 'Backspace', vk: 8, word: 0x0e08 },
  CtrlS: { key: 's', code: 'KeyS', vk: 83, modifiers: CTRL, word: 0x1f13 },
  CtrlE: { key: 'e', code: 'KeyE', vk: 69, modifiers: CTRL, word: 0x1205 },
  AltX: { key: 'x', code: 'KeyX', vk: 88, modifiers: ALT, word: 0x2d00 },
  a: { key: 'a', code: 'KeyA', vk: 65, text: 'a', word: 0x1e61 },
  A: { key: 'A', code: 'KeyA', vk: 65, text: 'A', modifiers: SHIFT, word: 0x1e41 },
  e: { key: 'e', code: 'KeyE', vk: 69, text: 'e', word: 0x1265 },
  n: { key: 'n', code: 'KeyN', vk: 78, text: 'n', word: 0x316e },
  r: { key: 'r', code: 'KeyR', vk: 82, text: 'r', word: 0x1372 },
  v: { key: 'v', code: 'KeyV', vk: 86, text: 'v', word: 0x2f76 },
  y: { key: 'y', code: 'KeyY', vk: 89, text: 'y', word: 0x1579 },
  eAcute: { key: '\u00e9', code: 'KeyE', vk: 69, text: '\u00e9', word: 0x0082 },
};

const failures = [];
function check(ok, message) {
  if (!ok) failures.push(message);
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${message}`);
  return ok;
}

// --- The page -----------------------------------------------------------------------------------

async function load(browser, url) {
  const page = await browser.newPage();
  const start = Date.now();
  await page.navigate(url);
  await page.waitFor('!!(window.vellor && vellor.idleCount > 0)', WELCOME_LIMIT_MS,
                     'the first wait for the user (the Welcome topic)');
  page.loadMs = Date.now() - start;
  return page;
}

async function canvasBox(page) {
  return page.eval(`(() => { const r = document.getElementById('vellor-screen')
      .getBoundingClientRect(); return { x: r.left, y: r.top, w: r.width, h: r.height }; })()`);
}

// The centre of a cell, in page pixels.
function cellPoint(box, col, row) {
  return { x: box.x + ((col - 0.5) * box.w) / 80, y: box.y + ((row - 0.5) * box.h) / 25 };
}

async function state(page) {
  return page.eval('({ cells: vellor.cells(), cursor: vellor.cursor(), taken: vellor.taken })');
}

function findText(cells, text) {
  for (let row = 1; row <= 25; ++row) {
    let s = '';
    for (let col = 1; col <= 80; ++col) s += String.fromCharCode(cells[(row - 1) * 80 + col - 1] & 0xff);
    const at = s.indexOf(text);
    if (at >= 0) return { col: at + 1, row };
  }
  return null;
}

// --- The scenario both consoles run ---------------------------------------------------------------

// Each step is sent to the page, and then the page's cells are read once the program waits for
// the user again; the same input goes to the headless console with a mark at the same place.
const STEPS = [
  { name: 'the first screen' },
  { name: 'F8, the next lesson', keys: ['F8'] },
  { name: 'F2, the lesson\'s practice', keys: ['F2'] },
  { name: 'VER typed at its prompt meets the first task', keys: ['v', 'e', 'r', 'Enter'] },
  { name: 'F2 goes back to the lesson', keys: ['F2'] },
  { name: 'Tab to a cross-reference', keys: ['Tab'], remember: true },
  { name: 'Enter follows it', keys: ['Enter'] },
  { name: 'Esc goes back', keys: ['Escape'] },
  { name: 'Enter again', keys: ['Enter'] },
  { name: 'the right button goes back', click: 'text', buttons: 2 },
  { name: 'F1, the index', keys: ['F1'] },
  { name: 'Down in the index', keys: ['Down'] },
  { name: 'Down again', keys: ['Down'] },
  { name: 'Enter chooses the topic', keys: ['Enter'] },
  { name: 'Tab in the chosen topic', keys: ['Tab'], remember: true },
  { name: 'Tab once more', keys: ['Tab'] },
  { name: 'a click on the cross-reference', click: 'remembered', buttons: 1 },
  { name: 'a click on " F1 = Index "', click: ' F1 = Index ', buttons: 1 },
  { name: 'Esc leaves the index', keys: ['Escape'] },
  { name: 'both buttons together', click: 'text', buttons: 3 },
  { name: 'Esc again', keys: ['Escape'] },
  { name: 'F10 asks', keys: ['F10'] },
  { name: 'n stays', keys: ['n'] },
  { name: 'F10 and y quit: the closing notice', keys: ['F10', 'y'] },
  { name: 'a key ends the run', keys: ['Enter'], last: true },
];

async function runScenario(page) {
  const box = await canvasBox(page);
  const script = [];
  const shots = [];
  let remembered = null;
  let { taken } = await state(page);
  for (const step of STEPS) {
    let events = 0;
    const before = await state(page);
    for (const name of step.keys || []) {
      const k = KEYS[name];
      await page.key(k);
      script.push(`key ${k.word.toString(16)}`);
      ++events;
    }
    if (step.click) {
      let at;
      if (step.click === 'remembered') at = remembered;
      else if (step.click === 'text') at = { col: 30, row: 10 };  // inside the text area
      else {
        at = findText(before.cells, step.click);
        if (!check(at !== null, `"${step.click}" is on the screen before the click`)) break;
        at = { col: at.col + 2, row: at.row };
      }
      const p = cellPoint(box, at.col, at.row);
      await page.mouse('mouseMoved', p.x, p.y, 'none', 0);
      if (step.buttons === 3) {
        // Both buttons: left down, right down, right up, left up, as a hand does it.
        await page.mouse('mousePressed', p.x, p.y, 'left', 1);
        await page.mouse('mousePressed', p.x, p.y, 'right', 3);
        await page.mouse('mouseReleased', p.x, p.y, 'right', 1);
        await page.mouse('mouseReleased', p.x, p.y, 'left', 0);
        script.push(`press ${at.col} ${at.row} 1`, `press ${at.col} ${at.row} 3`,
                    `release ${at.col} ${at.row} 1`, `release ${at.col} ${at.row} 0`);
        events += 4;
      } else {
        const button = step.buttons === 2 ? 'right' : 'left';
        await page.mouse('mousePressed', p.x, p.y, button, step.buttons);
        await page.mouse('mouseReleased', p.x, p.y, button, 0);
        script.push(`press ${at.col} ${at.row} ${step.buttons}`, `release ${at.col} ${at.row} 0`);
        events += 2;
      }
    }
    taken += events;
    const done = step.last ? 'vellor.ended' : `vellor.taken >= ${taken} && vellor.idle`;
    await page.waitFor(done, STEP_LIMIT_MS, `the program to take "${step.name}"`);
    const now = await state(page);
    if (step.remember) remembered = { col: now.cursor.col, row: now.cursor.row };
    shots.push({ name: step.name, cells: now.cells, cursor: now.cursor });
    if (!step.last) script.push('mark');
  }
  return { script, shots };
}

function describe(cell) {
  const ch = cell & 0xff;
  const shown = ch >= 0x20 && ch < 0x7f ? `'${String.fromCharCode(ch)}'` : `0x${ch.toString(16)}`;
  return `${shown}/${(cell >> 8).toString(16).padStart(2, '0')}`;
}

function compareScreens(name, page, headless, count = 2000) {
  const diffs = [];
  for (let i = 0; i < count; ++i) {
    if (page.cells[i] !== headless.cells[i]) {
      diffs.push(`row ${Math.floor(i / 80) + 1} col ${(i % 80) + 1}: page ${describe(page.cells[i])}` +
                 `, headless ${describe(headless.cells[i])}`);
    }
  }
  check(diffs.length === 0, `${name}: the page shows the headless console's cells` +
        (diffs.length ? ` (${diffs.length} differ; ${diffs.slice(0, 4).join('; ')})` : ''));
  if (headless.cursor && !headless.quit) {
    const [col, row, shown] = headless.cursor;
    const same = page.cursor.shown === !!shown &&
        (!shown || (page.cursor.col === col && page.cursor.row === row));
    check(same, `${name}: the cursor is where the headless console has it (page ` +
          `${JSON.stringify(page.cursor)}, headless ${col},${row},${shown})`);
  }
}

// --- The checks -----------------------------------------------------------------------------------

async function checkFirstScreen(page) {
  check(page.loadMs <= WELCOME_LIMIT_MS, `the first screen is ready after ${page.loadMs} ms`);
  const title = await page.eval('vellor.rowText(2)');
  check(/ Welcome /.test(title), `the Welcome topic is shown: "${title.trim()}"`);
  const text = await page.eval('vellor.screenText()');
  check(text.includes('Welcome') && text.split('\n').length === 25,
        'the page holds the screen\'s text as 25 lines');

  await page.eval('vellor.setBlinking(false)');
  const box = await canvasBox(page);
  const shot = await page.send('Page.captureScreenshot', {
    format: 'png',
    clip: { x: box.x, y: box.y, width: box.w, height: box.h, scale: 1 },
  });
  const png = Buffer.from(shot.data, 'base64');
  const artefact = path.join(args.artifacts, 'first-screen.png');
  fs.writeFileSync(artefact, png);
  console.log(`     screenshot kept as ${artefact}`);
  if (!fs.existsSync(args.reference) || process.env.VELLOR_WEB_UPDATE_REFERENCE === '1') {
    if (process.env.VELLOR_WEB_UPDATE_REFERENCE === '1') {
      fs.mkdirSync(path.dirname(args.reference), { recursive: true });
      fs.writeFileSync(args.reference, png);
      console.log(`     reference image written: ${args.reference}`);
      return;
    }
    check(false, `the reference image ${args.reference} exists`);
    return;
  }
  const got = readPng(png);
  const want = readPng(fs.readFileSync(args.reference));
  if (!check(got.width === want.width && got.height === want.height,
             `the screenshot is ${got.width}x${got.height} like the reference`)) {
    return;
  }
  let off = 0;
  for (let i = 0; i < got.rgba.length; i += 4) {
    for (let k = 0; k < 3; ++k) {
      if (Math.abs(got.rgba[i + k] - want.rgba[i + k]) > PIXEL_TOLERANCE) {
        ++off;
        break;
      }
    }
  }
  const share = off / (got.width * got.height);
  check(share <= PIXELS_ALLOWED, `the screenshot matches the reference image ` +
        `(${off} pixels differ, ${(share * 100).toFixed(3)}%)`);
  await page.eval('vellor.setBlinking(true)');
}

// The cursor blinks where the program shows it: its bottom scan lines change between the
// character's colour and the background's.
async function checkCursorBlinks(page) {
  const c = await page.eval('vellor.cursor()');
  if (!check(c.shown, 'the first screen shows the cursor')) return;
  const seen = new Set();
  for (let i = 0; i < 12; ++i) {
    seen.add(String(await page.eval(`vellor.colourAt(${c.col}, ${c.row}, 0.5, 0.97)`)));
    await sleep(60);
  }
  check(seen.size === 2, `the cursor blinks (its bottom line showed ${[...seen].join(' and ')})`);
}

async function checkScenario(page) {
  const { script, shots } = await runScenario(page);
  const scriptFile = path.join(args.artifacts, 'scenario.script');
  fs.writeFileSync(scriptFile, script.join('\n') + '\n');
  const out = execFileSync(args.helper, [args['help-dir']], {
    input: script.join('\n') + '\n',
    maxBuffer: 64 * 1024 * 1024,
  }).toString();
  const headless = out.trim().split('\n').map((l) => JSON.parse(l));
  check(headless.length === shots.length,
        `the headless console reached ${headless.length} of ${shots.length} marks`);
  for (let i = 0; i < Math.min(headless.length, shots.length); ++i) {
    compareScreens(shots[i].name, shots[i], headless[i]);
  }
  check(headless.length > 0 && headless[headless.length - 1].quit === true,
        'the headless run ended with the quit as well');
  const status = await page.eval("document.getElementById('vellor-status').textContent");
  check(/ended/.test(status) && /Start again/.test(status),
        `after the quit the page offers to start again: "${status}"`);
  const closing = shots[shots.length - 2];
  check(findText(closing.cells, 'Press any key') !== null,
        'the closing notice is shown before the run ends');
}

const VGA = [0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
             0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff];
const rgb = (c) => [c >> 16, (c >> 8) & 0xff, c & 0xff];

// Where the program shows the mouse, the cell under the pointer is drawn with its colours
// inverted, as the PC's text pointer is; its neighbours keep theirs.
async function checkPointer(page) {
  const box = await canvasBox(page);
  const p = cellPoint(box, 30, 10);
  await page.mouse('mouseMoved', p.x, p.y, 'none', 0);
  const st = await page.eval(`({ pointer: vellor.pointer(), cells: vellor.cells(),
      under: vellor.colourAt(30, 10), beside: vellor.colourAt(31, 10) })`);
  const cell = st.pointer.cell;
  check(cell && cell.col === 30 && cell.row === 10, 'the page follows the pointer to its cell');
  const attr = st.cells[9 * 80 + 29] >> 8;
  const besideAttr = st.cells[9 * 80 + 30] >> 8;
  const want = st.pointer.shown ? VGA[(((attr & 0x77) ^ 0x77) >> 4) & 7] : VGA[(attr >> 4) & 7];
  check(JSON.stringify(st.under) === JSON.stringify(rgb(want)),
        `the cell under the pointer is drawn ${st.pointer.shown ? 'inverted' : 'as it is'}` +
        ` (${st.under} for attribute ${attr.toString(16)})`);
  check(JSON.stringify(st.beside) === JSON.stringify(rgb(VGA[(besideAttr >> 4) & 7])),
        'the cell beside it keeps its colours');
  return st.pointer.shown;
}

async function checkKeys(page) {
  await page.eval('window.__vellorStillHere = true; true');
  await page.eval(`document.addEventListener('contextmenu',
      (e) => { window.__vellorContextMenu = e.defaultPrevented; }); true`);
  const table = ['CtrlS', 'F5', 'Backspace', 'ShiftTab', 'Tab', 'Home', 'End', 'PgDn', 'PgUp',
                 'Ins', 'Del', 'CtrlHome', 'CtrlRight', 'Up', 'KeypadUp', 'Down',
                 'AltF1', 'ShiftF1', 'CtrlF1', 'CtrlE', 'AltX', 'a', 'A', 'eAcute', 'F11', 'F12'];
  const wrong = [];
  for (const name of table) {
    const k = KEYS[name];
    const before = await page.eval('vellor.taken');
    await page.key(k);
    await page.waitFor(`vellor.taken > ${before} && vellor.idle`, STEP_LIMIT_MS, `key ${name}`);
    const got = await page.eval('vellor.keyLog[vellor.keyLog.length - 1]');
    if (got !== k.word) {
      wrong.push(`${name}: 0x${(got || 0).toString(16)} instead of 0x${k.word.toString(16)}`);
    }
  }
  check(wrong.length === 0, `keys become the terminal's key words (${table.length} keys)` +
        (wrong.length ? `: ${wrong.join('; ')}` : ''));
  await sleep(300);
  check(await page.eval('window.__vellorStillHere === true'),
        'F5, Ctrl-S and Backspace stay in the page (it was not reloaded or left)');
  const box = await canvasBox(page);
  const p = cellPoint(box, 30, 10);
  const before = await page.eval('vellor.taken');
  await page.mouse('mousePressed', p.x, p.y, 'right', 2);
  await page.mouse('mouseReleased', p.x, p.y, 'right', 0);
  await page.waitFor(`vellor.taken >= ${before + 2}`, STEP_LIMIT_MS, 'the right click');
  const menu = await page.eval('window.__vellorContextMenu');
  check(menu !== false, `the context menu is suppressed (${menu === undefined ? 'none asked for'
                                                                            : 'prevented'})`);
}

// The screen's text can be copied although Ctrl-C and the mouse belong to the program.
async function checkCopy(page, url) {
  await page.cdp.send('Browser.grantPermissions', {
    origin: new URL(url).origin,
    permissions: ['clipboardReadWrite', 'clipboardSanitizedWrite'],
  });
  const box = await page.eval(`(() => { const r = document.getElementById('vellor-copy')
      .getBoundingClientRect(); return { x: r.left + r.width / 2, y: r.top + r.height / 2 }; })()`);
  await page.mouse('mousePressed', box.x, box.y, 'left', 1);
  await page.mouse('mouseReleased', box.x, box.y, 'left', 0);
  await page.waitFor(`document.getElementById('vellor-copy').textContent !== "Copy the screen's text"`,
                     STEP_LIMIT_MS, 'the copy button to answer');
  const copied = await page.eval('navigator.clipboard.readText()');
  check(copied === await page.eval('vellor.screenText()') && copied.includes('Welcome'),
        'the copy button puts the screen\'s text on the clipboard');
  check(await page.eval("document.activeElement.id === 'vellor-screen'"),
        'and the keys go to the program again afterwards');
}

// The page keeps its aspect and the cells when the window changes size.
async function checkResize(page) {
  const before = await page.eval('vellor.cells().join()');
  await page.send('Emulation.setDeviceMetricsOverride', {
    width: 500, height: 700, deviceScaleFactor: 1, mobile: false,
  });
  await page.waitFor(`document.getElementById('vellor-screen').getBoundingClientRect().width
      <= 500`, STEP_LIMIT_MS, 'the screen to follow the narrower window');
  const box = await canvasBox(page);
  check(Math.abs(box.w / box.h - 720 / 400) < 0.02,
        `a narrower window scales the screen down, keeping its aspect (${box.w}x${box.h})`);
  check(await page.eval('vellor.cells().join()') === before, 'and the cells stay as they were');
}

// A help file that cannot be fetched, or that is damaged: a clear message, never a hang.
async function checkBadHelpFile(browser, url) {
  const damaged = Buffer.alloc(3000);
  for (let i = 0; i < damaged.length; ++i) damaged[i] = (i * 37 + 11) % 251;
  for (const [what, code, body] of [['missing', 404, Buffer.from('not found')],
                                    ['damaged', 200, damaged]]) {
    const page = await browser.newPage();
    await page.send('Fetch.enable', { patterns: [{ urlPattern: '*VELLOR.OVL' }] });
    page.cdp.listeners.push((msg) => {
      if (msg.sessionId !== page.sessionId || msg.method !== 'Fetch.requestPaused') return;
      page.send('Fetch.fulfillRequest', {
        requestId: msg.params.requestId, responseCode: code, body: body.toString('base64'),
      });
    });
    await page.navigate(url);
    // Safe to ask before the page has replaced the blank one.
    const status = "(document.getElementById('vellor-status') || { textContent: '' }).textContent";
    if (what === 'missing') {
      await page.waitFor(`${status}.includes('could not be loaded')`, WELCOME_LIMIT_MS,
                         'the message about the missing help file');
      check(true, `a missing help file is named: "${await page.eval(status)}"`);
    } else {
      await page.waitFor('!!(window.vellor && vellor.idleCount > 0)', WELCOME_LIMIT_MS,
                         'the program to wait after the damaged help file');
      const shown = await page.eval('vellor.cells()');
      const dir = fs.mkdtempSync(path.join(args.artifacts, 'damaged-'));
      fs.writeFileSync(path.join(dir, 'VELLOR.OVL'), damaged);
      const out = execFileSync(args.helper, [dir], { input: 'mark\n', stdio: ['pipe', 'pipe', 'ignore'] });
      fs.rmSync(dir, { recursive: true, force: true });
      const headless = JSON.parse(out.toString().split('\n')[0]);
      // The explanation names the file by its path: "/VELLOR.OVL" in the page's file system, a
      // temporary folder's here, so it wraps differently. The screen above it is compared cell
      // by cell, and the page's explanation is read on its own.
      const rowOf = (cells, r) =>
        cells.slice(r * 80, r * 80 + 80).map((c) => String.fromCharCode(c & 0xff)).join('');
      const row = [...Array(25).keys()].find((r) => rowOf(shown, r).includes(' is damaged ('));
      const explanation = row === undefined ? '' :
        (rowOf(shown, row) + rowOf(shown, Math.min(row + 1, 24))).replace(/ +/g, ' ').trim();
      check(/^\/VELLOR\.OVL is damaged \(.*\): rebuild or reinstall it/.test(explanation),
            `a damaged help file: the page explains what happened: "${explanation}"`);
      // Its longer path may wrap the explanation onto the next rows.
      const headlessText = row === undefined ? '' :
        [row, row + 1, row + 2].filter((r) => r < 25).map((r) => rowOf(headless.cells, r)).join('');
      check(/is damaged \(.*\): rebuild or reinstall it/.test(headlessText),
            'a damaged help file: the headless console explains it from the same row');
      const above = row === undefined ? 0 : row * 80;
      compareScreens('a damaged help file, above the explanation',
                     { cells: shown.slice(0, above) }, { cells: headless.cells.slice(0, above) },
                     above);
      await page.key(KEYS.Enter);
      await page.waitFor('vellor.ended', STEP_LIMIT_MS, 'the end after the damaged help file');
      const text = await page.eval(status);
      check(/failed/.test(text) && /Start again/.test(text),
            `after a damaged help file the page repeats the error and offers to start again: "${text}"`);
    }
    await browser.closePage(page);
  }
}

// --- Main ---------------------------------------------------------------------------------------

const server = await serve(args.site);
const browser = await launchChromium(args.chromium);
try {
  const first = await load(browser, server.url);
  await checkFirstScreen(first);
  await checkCursorBlinks(first);
  await checkScenario(first);
  await browser.closePage(first);

  const second = await load(browser, server.url);
  check(await checkPointer(second), 'the program shows the mouse pointer in the text window');
  await checkCopy(second, server.url);
  await checkKeys(second);
  await checkResize(second);
  await browser.closePage(second);

  await checkBadHelpFile(browser, server.url);
} catch (err) {
  check(false, `the browser test ran to its end: ${err.stack || err}`);
} finally {
  await browser.close();
  await server.close();
}
if (failures.length) {
  console.log(`\n${failures.length} check(s) failed`);
  process.exit(1);
}
console.log('\nall checks passed');
