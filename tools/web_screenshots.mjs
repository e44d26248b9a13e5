#!/usr/bin/env node
// SPDX-License-Identifier: MIT
// Screenshots of the page as a player sees it, from headless Chromium at two
// window sizes, with and without a (fake) game controller: the title, play,
// the world map, the duel and the ending. PNG files under
// artifacts/web-screenshots/ (or the folder given), to look at.
//   node tools/web_screenshots.mjs [OUT_FOLDER [SITE]]
import {mkdirSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {launch, serve, open, evaluate, waitFor, tap, screenshot} from '../tests/web/cdp.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const out = process.argv[2] || join(root, 'artifacts/web-screenshots');
const site = process.argv[3] || join(root, 'build-web/site');
mkdirSync(out, {recursive: true});

const fakePad = `
  navigator.getGamepads = () => [{
    id: 'Test pad (standard)', index: 0, connected: true, mapping: 'standard', timestamp: 0,
    axes: [0, 0, 0, 0], buttons: Array.from({length: 17}, () => ({pressed: false, value: 0})),
  }];`;

// Each shot: the address's fragment, then the keys and frames before it.
const shots = [
  {name: 'title', hash: '', steps: [['frames', 120]]},
  {name: 'play', hash: '', steps: [['frames', 10], ['tap', 'Space'], ['frames', 90]]},
  {name: 'map', hash: '', steps: [['frames', 10], ['tap', 'Space'], ['frames', 60], ['tap', 'F1'], ['frames', 10]]},
  {name: 'duel', hash: 'boss-demo', steps: [['frames', 240]]},
  {name: 'ending', hash: 'ending-demo', steps: [['frames', 600]]},
];

const server = await serve(site);
try {
  for (const [width, height] of [[1280, 800], [800, 600]]) {
    for (const pad of [false, true]) {
      const browser = await launch({width, height});
      try {
        // The page's own size, whatever the window around it keeps for itself.
        await browser.send('Emulation.setDeviceMetricsOverride',
                           {width, height, deviceScaleFactor: 1, mobile: false});
        if (pad) await browser.send('Page.addScriptToEvaluateOnNewDocument', {source: fakePad});
        for (const shot of shots) {
          const hash = ['ticks=2', 'manual', shot.hash].filter(Boolean).join('&');
          await open(browser, `${server.url}?${shot.name}#${hash}`);
          await waitFor(browser, 'window.pelkoTest', 'the game to start');
          for (const [what, value] of shot.steps) {
            if (what === 'frames') await evaluate(browser, `pelkoTest.frames(${value})`);
            else await tap(browser, value);
          }
          const file = join(out, `${shot.name}-${width}x${height}${pad ? '-pad' : ''}.png`);
          await screenshot(browser, file);
          console.log(`Wrote ${file}`);
        }
      } finally {
        await browser.close();
      }
    }
  }
} finally {
  server.stop();
}
