// The page's side of the web console (src/platform/web_console.cpp): draws the 80x25 cells on a
// canvas, keeps their text in the page, turns keys and mouse buttons into events for the
// program, and wakes the program when one arrives. Tests and benchmarks read window.vellor.
'use strict';

(function () {
  const COLS = 80;
  const ROWS = 25;
  // The PC's own rates: the cursor blinks every 16 frames of 60 Hz, blinking text half as fast.
  const CURSOR_BLINK_MS = 267;
  const NAMED_KEYS = [
    'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Home', 'End', 'PageUp', 'PageDown',
    'Insert', 'Delete', 'Tab', 'Enter', 'Escape', 'Backspace',
    'F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10', 'F11', 'F12',
  ];
  const MOD_SHIFT = 1;
  const MOD_ALT = 2;
  const MOD_CTRL = 4;
  const EVENT_KEY = 1;
  const EVENT_PRESS = 2;
  const EVENT_RELEASE = 3;
  const MOUSE_BUTTONS = 1 | 2 | 4;  // left, right, middle: the same bits as the PC's

  // Lines each box-drawing code (0xB3..0xDA) has towards up, down, left, right:
  // 0 none, 1 single, 2 double.
  const BOX_ARMS = [
    '1100', '1110', '1120', '2210', '0210', '0120', '2220', '2200', '0220', '2020', '2010',
    '1020', '0110', '1001', '1011', '0111', '1101', '0011', '1111', '1102', '2201', '2002',
    '0202', '2022', '0222', '2202', '0022', '2222', '1022', '2011', '0122', '0211', '2001',
    '1002', '0102', '0201', '2211', '1122', '1010', '0101',
  ].map((s) => s.split('').map(Number));

  const canvas = document.getElementById('vellor-screen');
  const textMirror = document.getElementById('vellor-text');
  const status = document.getElementById('vellor-status');
  const bar = document.getElementById('vellor-bar');
  const copyButton = document.getElementById('vellor-copy');
  const ctx = canvas.getContext('2d', { alpha: false });

  let glyphs = null;            // code page 437 -> code point, from the program
  let palette = null;           // 16 CSS colours, from the program
  const cells = new Uint16Array(COLS * ROWS);
  let presented = false;
  let cursor = { col: 0, row: 0, shown: false, scanLines: 0x0607, cellLines: 8 };
  let cursorPhase = true;
  let blinkPhase = true;
  let blinking = true;
  let pointerShown = false;
  let pointerCell = null;       // {col, row}, 1-based, while the mouse is over the screen
  let xs = [];                  // cell edges in canvas pixels
  let ys = [];
  let line = 1;                 // line thickness and half-distance of double lines, in pixels
  let gap = 2;

  const tick = new MessageChannel();
  const queue = [];
  let waiter = null;
  let held = 0;
  let ended = false;
  let sleptMs = 0;
  let keyStamp = null;

  const api = {
    presentations: 0,
    taken: 0,                   // events the program has taken
    idleCount: 0,
    idle: false,
    ended: false,
    keyLog: [],
    stats: {
      runtimeReadyMs: null,     // the script, the WebAssembly and the help file are in
      firstPresentMs: null,
      sleptBeforeFirstPresentMs: null,
      firstIdleMs: null,
      sleptBeforeFirstIdleMs: null,
      keyTimesMs: [],
      delays: 0,                // the program's designed delays, and the time they asked for
      delaysAskedMs: 0,
    },
    cells: () => Array.from(cells),
    cursor: () => ({ col: cursor.col, row: cursor.row, shown: cursor.shown }),
    pointer: () => ({ shown: pointerShown, cell: pointerCell }),
    // The colour drawn at a point of a cell, given as fractions of its width and height (the
    // top left corner, its background, by default), as [r, g, b].
    colourAt: (col, row, fx = 0, fy = 0) => Array.from(ctx.getImageData(
        Math.floor(xs[col - 1] + fx * (xs[col] - xs[col - 1])),
        Math.floor(ys[row - 1] + fy * (ys[row] - ys[row - 1])), 1, 1).data).slice(0, 3),
    rowText: (row) => rowText(row),
    screenText: () => textMirror.textContent,
    setBlinking: (on) => { blinking = !!on; cursorPhase = true; blinkPhase = true; redrawAll(); },
  };
  window.vellor = api;

  function css(rgb) {
    return '#' + rgb.toString(16).padStart(6, '0');
  }

  function rowText(row) {
    let s = '';
    for (let col = 0; col < COLS; ++col) {
      const ch = cells[(row - 1) * COLS + col] & 0xff;
      s += ch === 0 || !glyphs ? ' ' : String.fromCodePoint(glyphs[ch]);
    }
    return s;
  }

  // --- Drawing -----------------------------------------------------------------------------

  function layout() {
    const availW = Math.max(160, document.documentElement.clientWidth - 16);
    const availH = Math.max(90, window.innerHeight - 16 - bar.offsetHeight - 6);
    const scale = Math.min(availW / 720, availH / 400);
    const cssW = Math.floor(720 * scale);
    const cssH = Math.floor(400 * scale);
    const dpr = window.devicePixelRatio || 1;
    canvas.style.width = cssW + 'px';
    canvas.style.height = cssH + 'px';
    canvas.width = Math.round(cssW * dpr);
    canvas.height = Math.round(cssH * dpr);
    // Integer edges shared by neighbours: lines and blocks join without seams.
    xs = [];
    ys = [];
    for (let c = 0; c <= COLS; ++c) xs.push(Math.round((c * canvas.width) / COLS));
    for (let r = 0; r <= ROWS; ++r) ys.push(Math.round((r * canvas.height) / ROWS));
    const cellH = canvas.height / ROWS;
    line = Math.max(1, Math.round(cellH / 16));
    gap = Math.max(line + 1, Math.round(cellH / 8));
    ctx.textAlign = 'center';
    ctx.textBaseline = 'middle';
    ctx.font = Math.round(cellH * 0.82) + 'px "DejaVu Sans Mono", "Liberation Mono", monospace';
    redrawAll();
  }

  function rect(x1, y1, x2, y2) {
    if (x2 > x1 && y2 > y1) ctx.fillRect(x1, y1, x2 - x1, y2 - y1);
  }

  // Single lines run through the middle of the cell; a double line is a band with its middle
  // cleared. Where lines meet, each arm reaches just as far as the glyph shows it.
  function drawBox(arms, x0, y0, x1, y1, fg, bg) {
    const [up, down, left, right] = arms;
    const h = Math.floor(line / 2);
    const cx = x0 + Math.floor((x1 - x0) / 2);
    const cy = y0 + Math.floor((y1 - y0) / 2);
    const t = line;
    const d = gap;
    // Positions across a vertical line (x) and across a horizontal one (y).
    const single = (c) => [c - h, c - h + t];
    const band = (c) => [c - d - h, c + d - h + t];
    const hole = (c) => [c - d - h + t, c + d - h];
    const vPerp = Math.max(up, down);      // what a horizontal arm meets
    const hPerp = Math.max(left, right);   // what a vertical arm meets
    const vBoth = up === 2 && down === 2;
    const hBoth = left === 2 && right === 2;

    // Where an arm towards the far side ends (or one from the far side starts), measured
    // from the centre line c: for doubles the band and the hole, for singles the line.
    function doubleReach(c, perp, oppositeDouble, towardsEnd) {
      // towardsEnd: the arm lies on the right or lower side and starts near the centre.
      if (perp === 2) {
        return towardsEnd ? [c - d - h, c - d - h + t] : [c + d - h + t, c + d - h];
      }
      const bandEdge = towardsEnd ? c - h : c - h + t;
      let holeEdge = towardsEnd ? c - h : c - h + t;  // through the centre
      if (!oppositeDouble && perp === 1) holeEdge = towardsEnd ? c - h + t : c - h;
      return [bandEdge, holeEdge];
    }
    function singleReach(c, perpBoth, perpOne, oppositeSingle, towardsEnd) {
      if (oppositeSingle) return towardsEnd ? c - h : c - h + t;
      if (perpBoth) return towardsEnd ? c + d - h : c - d - h + t;
      if (perpOne) return towardsEnd ? c - d - h : c + d - h + t;
      return towardsEnd ? c - h : c - h + t;
    }

    ctx.fillStyle = fg;
    // Double arms: bands first, holes after, so that crossings open up.
    const holes = [];
    if (left === 2) {
      const [b, o] = doubleReach(cx, vPerp, right === 2, false);
      const [y1b, y2b] = band(cy);
      rect(x0, y1b, b, y2b);
      holes.push([x0, hole(cy)[0], o, hole(cy)[1]]);
    }
    if (right === 2) {
      const [b, o] = doubleReach(cx, vPerp, left === 2, true);
      const [y1b, y2b] = band(cy);
      rect(b, y1b, x1, y2b);
      holes.push([o, hole(cy)[0], x1, hole(cy)[1]]);
    }
    if (up === 2) {
      const [b, o] = doubleReach(cy, hPerp, down === 2, false);
      const [x1b, x2b] = band(cx);
      rect(x1b, y0, x2b, b);
      holes.push([hole(cx)[0], y0, hole(cx)[1], o]);
    }
    if (down === 2) {
      const [b, o] = doubleReach(cy, hPerp, up === 2, true);
      const [x1b, x2b] = band(cx);
      rect(x1b, b, x2b, y1);
      holes.push([hole(cx)[0], o, hole(cx)[1], y1]);
    }
    ctx.fillStyle = bg;
    for (const [a, b, c, e] of holes) rect(a, b, c, e);
    ctx.fillStyle = fg;
    // Single arms last: they cross a double line's gap only where the glyph shows that.
    const hOne = (left === 2) !== (right === 2);
    const vOne = (up === 2) !== (down === 2);
    if (left === 1) {
      const [ya, yb] = single(cy);
      rect(x0, ya, singleReach(cx, vBoth, vOne, right === 1, false), yb);
    }
    if (right === 1) {
      const [ya, yb] = single(cy);
      rect(singleReach(cx, vBoth, vOne, left === 1, true), ya, x1, yb);
    }
    if (up === 1) {
      const [xa, xb] = single(cx);
      rect(xa, y0, xb, singleReach(cy, hBoth, hOne, down === 1, false));
    }
    if (down === 1) {
      const [xa, xb] = single(cx);
      rect(xa, singleReach(cy, hBoth, hOne, up === 1, true), xb, y1);
    }
  }

  function drawCell(i) {
    if (!palette) return;
    const col = i % COLS;
    const row = Math.floor(i / COLS);
    const x0 = xs[col];
    const x1 = xs[col + 1];
    const y0 = ys[row];
    const y1 = ys[row + 1];
    const ch = cells[i] & 0xff;
    let attr = cells[i] >> 8;
    const underPointer = pointerShown && pointerCell &&
        pointerCell.col === col + 1 && pointerCell.row === row + 1;
    // The text-mode pointer: colours inverted, no blink or intensity.
    if (underPointer) attr = (attr & 0x77) ^ 0x77;
    const fg = palette[attr & 0x0f];
    const bg = palette[(attr >> 4) & 0x07];
    ctx.fillStyle = bg;
    ctx.fillRect(x0, y0, x1 - x0, y1 - y0);
    const hidden = (attr & 0x80) !== 0 && blinking && !blinkPhase;
    if (!hidden) drawGlyph(ch, x0, y0, x1, y1, fg, bg);
    if (cursor.shown && cursorPhase && cursor.col === col + 1 && cursor.row === row + 1) {
      drawCursor(x0, y0, x1, y1, fg);
    }
  }

  function drawGlyph(ch, x0, y0, x1, y1, fg, bg) {
    if (ch === 0x00 || ch === 0x20 || ch === 0xff) return;
    ctx.fillStyle = fg;
    if (ch >= 0xb3 && ch <= 0xda) {
      drawBox(BOX_ARMS[ch - 0xb3], x0, y0, x1, y1, fg, bg);
      return;
    }
    const mx = x0 + Math.round((x1 - x0) / 2);
    const my = y0 + Math.round((y1 - y0) / 2);
    switch (ch) {
      case 0xdb: rect(x0, y0, x1, y1); return;
      case 0xdc: rect(x0, my, x1, y1); return;
      case 0xdd: rect(x0, y0, mx, y1); return;
      case 0xde: rect(mx, y0, x1, y1); return;
      case 0xdf: rect(x0, y0, x1, my); return;
      case 0xb0:
      case 0xb1:
      case 0xb2:
        ctx.fillStyle = shadePattern(ch, fg, bg);
        rect(x0, y0, x1, y1);
        return;
      default:
        ctx.fillText(String.fromCodePoint(glyphs[ch]), (x0 + x1) / 2, (y0 + y1) / 2 + 1);
    }
  }

  // The shades as dot patterns anchored to the canvas, so that neighbouring cells continue
  // each other: one dot in four, every other dot, three in four.
  const shadeCache = new Map();
  function shadePattern(ch, fg, bg) {
    const key = ch + fg + bg + line;
    let p = shadeCache.get(key);
    if (p) return p;
    const tile = document.createElement('canvas');
    tile.width = tile.height = 2 * line;
    const t = tile.getContext('2d');
    t.fillStyle = ch === 0xb2 ? fg : bg;
    t.fillRect(0, 0, 2 * line, 2 * line);
    t.fillStyle = ch === 0xb2 ? bg : fg;
    t.fillRect(0, 0, line, line);
    if (ch === 0xb1) t.fillRect(line, line, line, line);
    p = ctx.createPattern(tile, 'repeat');
    shadeCache.set(key, p);
    return p;
  }

  function drawCursor(x0, y0, x1, y1, fg) {
    const start = (cursor.scanLines >> 8) & 0x1f;
    const end = cursor.scanLines & 0x1f;
    const n = cursor.cellLines;
    const at = (l) => y0 + Math.round(((y1 - y0) * Math.min(l, n)) / n);
    ctx.fillStyle = fg;
    if (start <= end) {
      rect(x0, at(start), x1, at(end + 1));
    } else {
      // A start below the end wraps round, as the adapter draws it: two parts.
      rect(x0, y0, x1, at(end + 1));
      rect(x0, at(start), x1, y1);
    }
  }

  function redrawAll() {
    if (!palette) return;
    for (let i = 0; i < COLS * ROWS; ++i) drawCell(i);
  }

  function redrawAt(col, row) {
    if (col >= 1 && col <= COLS && row >= 1 && row <= ROWS) drawCell((row - 1) * COLS + col - 1);
  }

  function blinkTick() {
    cursorPhase = !cursorPhase;
    if (cursorPhase) blinkPhase = !blinkPhase;
    if (!blinking || !presented) return;
    if (cursor.shown) redrawAt(cursor.col, cursor.row);
    if (cursorPhase) {
      for (let i = 0; i < COLS * ROWS; ++i) if (cells[i] & 0x8000) drawCell(i);
    }
  }

  // --- Calls from the program ----------------------------------------------------------------

  const page = {
    setup(codePoints, rgb) {
      glyphs = Array.from(codePoints);
      palette = Array.from(rgb, css);
      layout();
    },

    present(from, width, height, cursorCol, cursorRow, cursorShown, scanLines, cellLines,
            pointer) {
      if (width !== COLS || height !== ROWS) return;
      const oldCursor = cursor;
      for (let i = 0; i < COLS * ROWS; ++i) {
        if (cells[i] !== from[i] || !presented) {
          cells[i] = from[i];
          drawCell(i);
        }
      }
      cursor = { col: cursorCol, row: cursorRow, shown: !!cursorShown, scanLines, cellLines };
      redrawAt(oldCursor.col, oldCursor.row);
      redrawAt(cursor.col, cursor.row);
      setPointerShown(!!pointer);
      let text = '';
      for (let r = 1; r <= ROWS; ++r) text += rowText(r) + (r < ROWS ? '\n' : '');
      textMirror.textContent = text;
      if (!presented) {
        presented = true;
        api.stats.firstPresentMs = performance.now();
        api.stats.sleptBeforeFirstPresentMs = sleptMs;
        status.textContent = '';
        canvas.focus();
      }
      api.presentations++;
    },

    takeEvent() {
      if (!queue.length) return null;
      api.taken++;
      return queue.shift();
    },

    waitForInput(timeoutMs, pointer, wakeUp) {
      setPointerShown(!!pointer);
      if (queue.length || ended) {
        wakeUp();
        return;
      }
      const w = { wakeUp, timer: null };
      if (timeoutMs >= 0) w.timer = setTimeout(() => wake(w), timeoutMs);
      waiter = w;
      if (timeoutMs < 0) {
        // The program has done all it had to do and waits for the user.
        api.idle = true;
        api.idleCount++;
        const now = performance.now();
        if (api.stats.firstIdleMs === null) {
          api.stats.firstIdleMs = now;
          api.stats.sleptBeforeFirstIdleMs = sleptMs;
        }
        if (keyStamp !== null) {
          // The program's own time for the key: its designed delays (explosions) taken out.
          api.stats.keyTimesMs.push(now - keyStamp.at - (sleptMs - keyStamp.slept));
          keyStamp = null;
        }
      }
    },

    // A browser's timer waits at least about 4 ms once timers follow each other, so the short
    // stages of an exploding window would last several times their length: shorter waits
    // return to the browser through messages until their time is up.
    sleep(ms, wakeUp) {
      if (ms >= 4) {
        setTimeout(wakeUp, ms);
        return;
      }
      const until = performance.now() + ms;
      const step = () => {
        if (performance.now() >= until) wakeUp();
        else tick.port2.postMessage(null);
      };
      tick.port1.onmessage = step;
      tick.port2.postMessage(null);
    },

    keyDelivered(word) {
      api.keyLog.push(word);
      if (api.keyLog.length > 256) api.keyLog.shift();
    },

    slept(asked, ms) {
      sleptMs += ms;
      api.stats.delaysAskedMs += asked;
      api.stats.delays++;
    },

    bell() {
      canvas.classList.add('bell');
      setTimeout(() => canvas.classList.remove('bell'), 120);
    },

    ended() {
      if (ended) return;
      ended = true;
      api.ended = true;
      api.idle = false;
      showEnd();
    },
  };

  function wake(w) {
    if (waiter !== w) return;
    waiter = null;
    if (w.timer !== null) clearTimeout(w.timer);
    api.idle = false;
    w.wakeUp();
  }

  function push(event) {
    if (ended) return;
    if (api.idle && keyStamp === null) keyStamp = { at: performance.now(), slept: sleptMs };
    queue.push(event);
    const w = waiter;
    // The program runs on after this handler, not inside it.
    if (w) queueMicrotask(() => wake(w));
  }

  function setPointerShown(on) {
    if (on === pointerShown) return;
    pointerShown = on;
    canvas.classList.toggle('pointer-cell', on);
    if (pointerCell) redrawAt(pointerCell.col, pointerCell.row);
  }

  function showEnd() {
    status.textContent = 'The tutorial has ended. ';
    const again = document.createElement('button');
    again.type = 'button';
    again.textContent = 'Start again';
    again.addEventListener('click', () => window.location.reload());
    status.appendChild(again);
    again.focus();
  }

  // --- Keyboard ------------------------------------------------------------------------------

  function keyEvent(e) {
    if (ended || e.metaKey || e.isComposing) return null;
    let mods = (e.shiftKey ? MOD_SHIFT : 0) | (e.altKey ? MOD_ALT : 0) |
        (e.ctrlKey ? MOD_CTRL : 0);
    const named = NAMED_KEYS.indexOf(e.key);
    if (named >= 0) return [EVENT_KEY, named, 0, mods, 0];
    const chars = Array.from(e.key);
    if (chars.length !== 1) return null;  // Shift, Dead, Unidentified and the like
    // AltGr types a character of its own; Shift is already in the character.
    if (e.getModifierState && e.getModifierState('AltGraph')) mods = 0;
    mods &= ~MOD_SHIFT;
    return [EVENT_KEY, -1, chars[0].codePointAt(0), mods, 0];
  }

  window.addEventListener('keydown', (e) => {
    // Enter and Space on the page's own buttons press them.
    if (e.target instanceof HTMLButtonElement && (e.key === 'Enter' || e.key === ' ')) return;
    const ev = keyEvent(e);
    if (!ev) return;
    // F1, F5, F10, Ctrl-S, Backspace, Tab...: the program's keys, not the browser's.
    e.preventDefault();
    e.stopPropagation();
    push(ev);
  }, true);

  // --- Mouse ---------------------------------------------------------------------------------

  function cellOf(e, clamp) {
    const r = canvas.getBoundingClientRect();
    let col = Math.floor(((e.clientX - r.left) / r.width) * COLS) + 1;
    let row = Math.floor(((e.clientY - r.top) / r.height) * ROWS) + 1;
    const inside = col >= 1 && col <= COLS && row >= 1 && row <= ROWS;
    if (!inside && !clamp) return null;
    col = Math.min(COLS, Math.max(1, col));
    row = Math.min(ROWS, Math.max(1, row));
    return { col, row };
  }

  canvas.addEventListener('mousedown', (e) => {
    e.preventDefault();
    canvas.focus();
    const at = cellOf(e, false);
    if (!at || ended) return;
    held = e.buttons & MOUSE_BUTTONS;
    push([EVENT_PRESS, at.col, at.row, held, 0]);
  });

  window.addEventListener('mouseup', (e) => {
    if (held === 0 || ended) return;
    const at = cellOf(e, true);
    held = e.buttons & MOUSE_BUTTONS & held;
    push([EVENT_RELEASE, at.col, at.row, held, 0]);
  });

  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  canvas.addEventListener('mousemove', (e) => {
    const at = cellOf(e, false);
    const old = pointerCell;
    if (old && at && old.col === at.col && old.row === at.row) return;
    pointerCell = at;
    if (old) redrawAt(old.col, old.row);
    if (at) redrawAt(at.col, at.row);
  });

  canvas.addEventListener('mouseleave', () => {
    const old = pointerCell;
    pointerCell = null;
    if (old) redrawAt(old.col, old.row);
  });

  // Ctrl-C and the mouse are the program's, so the text is copied from the page's copy of it.
  copyButton.addEventListener('click', () => {
    const done = () => {
      copyButton.textContent = 'Copied';
      setTimeout(() => { copyButton.textContent = "Copy the screen's text"; }, 1500);
    };
    if (navigator.clipboard) {
      navigator.clipboard.writeText(textMirror.textContent).then(done, () => {
        copyButton.textContent = 'The browser did not allow copying';
      });
    }
    if (!ended) canvas.focus();
  });

  window.addEventListener('resize', layout);
  setInterval(blinkTick, CURSOR_BLINK_MS);

  // --- The module ----------------------------------------------------------------------------

  function fail(text) {
    status.textContent = text;
  }

  window.Module = {
    vellorPage: page,
    preRun: [function () {
      // The help file goes into the in-memory file system as VELLOR.OVL before main runs.
      Module.addRunDependency('VELLOR.OVL');
      fetch('VELLOR.OVL')
        .then((r) => {
          if (!r.ok) throw new Error('HTTP ' + r.status);
          return r.arrayBuffer();
        })
        .then((bytes) => {
          Module.FS.writeFile('/VELLOR.OVL', new Uint8Array(bytes));
          Module.removeRunDependency('VELLOR.OVL');
        })
        .catch((err) => fail('The lessons (VELLOR.OVL) could not be loaded: ' + err.message));
    }],
    print: (text) => console.log(text),
    printErr: (text) => {
      console.warn(text);
      // What the program reports on standard error (a fatal error) stays readable.
      if (text && !/^(warning|Aborted)/.test(text)) {
        const p = document.createElement('span');
        p.textContent = text + ' ';
        status.insertBefore(p, status.firstChild);
      }
    },
    onRuntimeInitialized: () => { api.stats.runtimeReadyMs = performance.now(); },
    onAbort: (what) => fail('The tutorial stopped: ' + what),
  };
})();
