#!/usr/bin/env node
// SPDX-License-Identifier: MIT
// One frame of the page in headless Chromium against the same frame natively,
// side by side in one run, each side its best block of ten frames of 600 and
// the best of three runs: ticks, drawing and the copy to RGBA on both sides,
// and on the page the canvas upload too. Also the time from the page's start
// of loading to its first title frame.
//   node tools/web_bench.mjs [SITE [WEB_SCRIPT_DRIVER]]
// (defaults build-web/site and build/tests/web/web_script_driver: run
// tools/web.sh and build the driver in the test build first).
import {execFileSync} from 'node:child_process';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {launch, serve, open, evaluate, waitFor} from '../tests/web/cdp.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const site = process.argv[2] || join(root, 'build-web/site');
const driver = process.argv[3] || join(root, 'build/tests/web/web_script_driver');
const frames = 600;
const rooms = [0, 13, 22];

const server = await serve(site);
const browser = await launch();
let worst = 0;
try {
  // Best of three, native and page in turn: the machine is shared and noisy.
  for (const room of rooms) {
    let nativeMs = Infinity;
    let pageMs = Infinity;
    let uploadMs = Infinity;
    for (let round = 0; round < 3; ++round) {
      const native = execFileSync(driver, ['--bench', String(frames), String(room)], {encoding: 'utf8'});
      nativeMs = Math.min(nativeMs, Number(/best block ([\d.]+) ms\/frame/.exec(native)[1]));
      await open(browser, `${server.url}?bench${room}-${round}#room=${room}&bench=${frames}`);
      const bench = await waitFor(browser, 'window.pelkoBench', 'the page to time its frames', 60000);
      pageMs = Math.min(pageMs, bench.bestMs);
      uploadMs = Math.min(uploadMs, bench.uploadMs / bench.frames);
    }
    const ratio = pageMs / nativeMs;
    worst = Math.max(worst, ratio);
    console.log(`scene ${String(room).padStart(2)}: page ${pageMs.toFixed(3)} ms/frame ` +
                `(the canvas upload alone ${uploadMs.toFixed(3)}), ` +
                `native ${nativeMs.toFixed(3)} ms/frame: ${ratio.toFixed(2)}x`);
  }
  await open(browser, `${server.url}?first`);
  const first = await waitFor(browser, 'window.pelkoFirstFrameMs', 'the first title frame');
  console.log(`first title frame ${first.toFixed(0)} ms after the page began loading`);
} finally {
  await browser.close();
  server.stop();
}
console.log(`worst ratio ${worst.toFixed(2)}x (at most 3x wanted)`);
process.exit(worst <= 3 ? 0 : 1);
