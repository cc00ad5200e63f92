// Figures of the web build in headless Chromium: the bytes a visitor transfers, the time from
// navigation to the first drawn frame and to the first topic (the program's designed delays,
// the sprite's glide and the exploding window, taken out), and the page's time per key.
// Usage: node --experimental-websocket browser_bench.mjs --chromium PATH --site build-web
//        [--runs N]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { launchChromium, parseArgs, serve } from './browser_lib.mjs';

const args = parseArgs(process.argv.slice(2));
const runs = Number(args.runs || process.env.VELLOR_BENCH_RUNS || 5);
const KEYS = {
  Down: { key: 'ArrowDown', code: 'ArrowDown', vk: 40 },
  Up: { key: 'ArrowUp', code: 'ArrowUp', vk: 38 },
  PgDn: { key: 'PageDown', code: 'PageDown', vk: 34 },
  PgUp: { key: 'PageUp', code: 'PageUp', vk: 33 },
  Tab: { key: 'Tab', code: 'Tab', vk: 9 },
  Enter: { key: 'Enter', code: 'Enter', vk: 13, text: '\r' },
  Escape: { key: 'Escape', code: 'Escape', vk: 27 },
  F1: { key: 'F1', code: 'F1', vk: 112 },
  F7: { key: 'F7', code: 'F7', vk: 118 },
  F8: { key: 'F8', code: 'F8', vk: 119 },
};
// What a reader does, in groups measured apart.
const GROUPS = [
  { name: 'line (Down, Up)', keys: [...Array(15).fill('Down'), ...Array(15).fill('Up')] },
  { name: 'page (PgDn, PgUp)', keys: ['PgDn', 'PgDn', 'PgUp', 'PgUp', 'PgDn', 'PgUp'] },
  { name: 'next reference (Tab)', keys: Array(10).fill('Tab') },
  { name: 'follow and back (Enter, Esc)', keys: ['Enter', 'Escape', 'Enter', 'Escape'] },
  { name: 'next, previous lesson (F8, F7)', keys: ['F8', 'F7', 'F8', 'F7', 'F8', 'F7'] },
  { name: 'index and back (F1, Esc)', keys: ['F1', 'Escape', 'F1', 'Escape'] },
];

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? (s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2) : NaN;
};
const fmt = (x) => x.toFixed(1);

const server = await serve(args.site);
const browser = await launchChromium(args.chromium);
const loads = [];
const keyTimes = new Map(GROUPS.map((g) => [g.name, []]));
let weight = null;
try {
  for (let run = 0; run < runs; ++run) {
    const page = await browser.newPage();
    await page.send('Network.enable');
    await page.send('Network.setCacheDisabled', { cacheDisabled: true });
    const bytes = new Map();
    page.cdp.listeners.push((msg) => {
      if (msg.sessionId !== page.sessionId) return;
      if (msg.method === 'Network.responseReceived') {
        bytes.set(msg.params.requestId, { url: msg.params.response.url, size: 0 });
      } else if (msg.method === 'Network.loadingFinished' && bytes.has(msg.params.requestId)) {
        bytes.get(msg.params.requestId).size = msg.params.encodedDataLength;
      }
    });
    await page.navigate(server.url);
    await page.waitFor('!!(window.vellor && vellor.idleCount > 0)', 20000, 'the first topic');
    const s = await page.eval('vellor.stats');
    loads.push({
      ready: s.runtimeReadyMs,
      frame: s.firstPresentMs - s.sleptBeforeFirstPresentMs,
      frameRaw: s.firstPresentMs,
      topic: s.firstIdleMs - s.sleptBeforeFirstIdleMs,
      topicRaw: s.firstIdleMs,
      delaysAsked: s.delaysAskedMs,
      delaysSlept: s.sleptBeforeFirstIdleMs,
    });
    if (run === 0) weight = [...bytes.values()];
    for (const g of GROUPS) {
      const before = (await page.eval('vellor.stats.keyTimesMs.length'));
      for (const name of g.keys) {
        const taken = await page.eval('vellor.taken');
        await page.key(KEYS[name]);
        await page.waitFor(`vellor.taken > ${taken} && vellor.idle`, 10000, `key ${name}`);
      }
      const times = await page.eval(`vellor.stats.keyTimesMs.slice(${before})`);
      keyTimes.get(g.name).push(...times);
    }
    await browser.closePage(page);
  }
} finally {
  await browser.close();
  await server.close();
}

console.log(`vellor in headless Chromium, ${runs} page loads (medians)\n`);
console.log('Page weight (bytes transferred on a first visit, no compression by the server):');
let total = 0;
let gzipTotal = 0;
for (const { url, size } of weight) {
  const name = new URL(url).pathname.replace(/^\//, '') || 'index.html';
  const file = path.join(args.site, name);
  const gz = fs.existsSync(file) ? zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length : 0;
  total += size;
  gzipTotal += gz;
  console.log(`  ${name.padEnd(16)} ${String(size).padStart(8)}   gzip -9: ${String(gz).padStart(7)}`);
}
console.log(`  ${'total'.padEnd(16)} ${String(total).padStart(8)}   gzip -9: ${String(gzipTotal).padStart(7)}`);
console.log('\nFrom navigation (ms; designed delays taken out, with them in brackets):');
console.log(`  program loaded      ${fmt(median(loads.map((l) => l.ready)))}` +
            ' (page, script, WebAssembly compiled, help file fetched)');
console.log(`  first drawn frame   ${fmt(median(loads.map((l) => l.frame)))}` +
            ` (${fmt(median(loads.map((l) => l.frameRaw)))})`);
console.log(`  first topic ready   ${fmt(median(loads.map((l) => l.topic)))}` +
            ` (${fmt(median(loads.map((l) => l.topicRaw)))})`);
console.log(`  designed delays     ${fmt(median(loads.map((l) => l.delaysSlept)))} slept for ` +
            `${median(loads.map((l) => l.delaysAsked))} asked`);
console.log('\nPer key in the page (ms from the key event until the program waits again, drawing ' +
            'included, designed delays taken out):');
for (const [name, times] of keyTimes) {
  console.log(`  ${name.padEnd(32)} median ${fmt(median(times))}   max ${fmt(Math.max(...times))}` +
              `   (${times.length} keys)`);
}
