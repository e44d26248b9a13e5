// SPDX-License-Identifier: MIT
// The page in headless Chromium, one case per run:
//   node browser_test.mjs CASE SITE_FOLDER WEB_SCRIPT_DRIVER WALK_SCRIPT
// title    the page loads with no console error and shows the title
// frames   the walk script's real key events give canvas pixels that hash as
//          the desktop's shell gives after the same keys at the same ticks
// sound    the audio context runs after the first key and the mixer is not silent
// hidden   a page hidden for 10 s is paused on return, its clock not run ahead
// layout   the canvas at the largest whole scale as the window changes; the
//          game's keys neither scroll the page nor move the focus
// gamepad  a fake standard pad starts and walks the hero, with its hint line,
//          hashing as the desktop's shell with the same pad readings
// errors   no WebAssembly, no canvas, refused sound, a missing pelko.wasm and a
//          page opened from file:// each get a clear word
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, copyFileSync, rmSync, existsSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {pathToFileURL} from 'node:url';
import {launch, serve, open, evaluate, waitFor, key, tap, collectErrors, sleep} from './cdp.mjs';

const [caseName, site, driver, walkScript] = process.argv.slice(2);
if (!caseName || !site || !driver || !walkScript) {
  console.error('usage: node browser_test.mjs CASE SITE_FOLDER WEB_SCRIPT_DRIVER WALK_SCRIPT');
  process.exit(2);
}
if (!existsSync(join(site, 'index.html')) || !existsSync(join(site, 'pelko.wasm'))) {
  console.error(`no built site in ${site}: build it first with tools/web.sh`);
  process.exit(1);
}

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures += 1;
}

const probe = (browser) => evaluate(browser, 'pelkoTest.probe()');
const frames = (browser, count) => evaluate(browser, `pelkoTest.frames(${count})`);

// The script's steps, as the native driver reads them.
function scriptSteps(text) {
  return text.split('\n').map((line) => line.replace(/#.*/, '').trim()).filter(Boolean)
      .map((line) => line.split(/\s+/));
}

// A fake Gamepad API: window.fakePad is the pad's state, null for none.
const fakePadSource = `
  window.fakePad = null;
  navigator.getGamepads = () => {
    const pad = window.fakePad;
    if (!pad) return [null, null, null, null];
    return [{
      id: 'Test pad (standard)', index: 0, connected: true, mapping: 'standard', timestamp: 0,
      axes: [pad.x || 0, pad.y || 0, 0, 0],
      buttons: Array.from({length: 17}, (_, i) => ({pressed: !!pad.pressed[i], touched: false,
                                                    value: pad.pressed[i] ? 1 : 0})),
    }, null, null, null];
  };`;
const padIndex = {A: 0, B: 1, X: 2, Y: 3, LB: 4, RB: 5, Back: 8, Start: 9, Up: 12, Down: 13,
                  Left: 14, Right: 15};

// Plays a script in the page (opened with #ticks=N&manual) and compares every
// hash with the native driver's.
async function playScript(browser, scriptPath) {
  const expected = new Map();
  for (const line of execFileSync(driver, [scriptPath], {encoding: 'utf8'}).split('\n')) {
    const words = line.split(' ');
    if (words[0] === 'hash') expected.set(words[1], {hash: words[2], where: words.slice(3).join(' ')});
  }
  check(expected.size > 0, `the desktop's shell gave ${expected.size} hashes for ${scriptPath}`);
  let compared = 0;
  for (const [verb, argument, ...rest] of scriptSteps(readFileSync(scriptPath, 'utf8'))) {
    if (verb === 'ticks') continue;  // in the address
    if (verb === 'frames') await frames(browser, Number(argument));
    else if (verb === 'down' || verb === 'up') await key(browser, argument, verb === 'down');
    else if (verb === 'pad') {
      if (argument === 'connect') await evaluate(browser, 'window.fakePad = {pressed: []}');
      else if (argument === 'disconnect') await evaluate(browser, 'window.fakePad = null');
      else if (argument === 'press' || argument === 'release') {
        await evaluate(browser, `window.fakePad.pressed[${padIndex[rest[0]]}] = ${argument === 'press'}`);
      } else if (argument === 'stick') {
        await evaluate(browser, `window.fakePad.x = ${Number(rest[0])}; window.fakePad.y = ${Number(rest[1])}`);
      }
    } else if (verb === 'hash') {
      const got = await evaluate(browser, 'pelkoTest.hash()');
      const want = expected.get(argument);
      const state = await probe(browser);
      check(want && got === want.hash,
            `frame "${argument}": canvas ${got}, desktop ${want ? want.hash : 'none'} ` +
            `(desktop: ${want ? want.where : '?'}; page: screen=${state.screen} room=${state.room} ` +
            `x=${state.x.toFixed(2)} z=${state.z.toFixed(2)} carried=${state.carried})`);
      compared += 1;
    }
  }
  check(compared === expected.size, `compared ${compared} of ${expected.size} frames`);
  return compared;
}

async function withPage(url, body, {width, height, beforeLoad} = {}) {
  const server = await serve(site);
  const browser = await launch({width, height});
  try {
    const errors = collectErrors(browser);
    if (beforeLoad) {
      await browser.send('Page.addScriptToEvaluateOnNewDocument', {source: beforeLoad});
    }
    await open(browser, server.url + url);
    await body(browser, errors, server);
  } catch (error) {
    check(false, `${error.stack || error}\n${browser.stderr().slice(-2000)}`);
  } finally {
    try {
      await browser.close();
    } finally {
      server.stop();
    }
  }
}

const cases = {
  async title() {
    await withPage('', async (browser, errors) => {
      await waitFor(browser, 'window.pelkoTest && pelkoTest.probe().frames >= 30', 'thirty frames');
      const state = await probe(browser);
      check(state.screen === 'title', `the title shows (screen ${state.screen})`);
      const lit = await evaluate(browser, `(() => {
        const data = document.getElementById('screen').getContext('2d').getImageData(0, 0, 384, 256).data;
        let lit = 0;
        for (let i = 0; i < data.length; i += 4) if (data[i] | data[i + 1] | data[i + 2]) ++lit;
        return lit; })()`);
      check(lit > 5000, `the canvas shows the title's picture (${lit} pixels not black)`);
      const note = await evaluate(browser, 'document.getElementById("note").textContent');
      check(/first key press/.test(note), `the note says why the game is silent: "${note}"`);
      check(errors.length === 0, `no console error${errors.length ? ': ' + errors.join('; ') : ''}`);
      console.log(`first title frame ${state.firstFrameMs.toFixed(0)} ms after the page began loading`);
    });
  },

  async frames() {
    const ticks = scriptSteps(readFileSync(walkScript, 'utf8')).find(([verb]) => verb === 'ticks');
    await withPage(`#ticks=${ticks ? ticks[1] : 1}&manual`, async (browser, errors) => {
      await waitFor(browser, 'window.pelkoTest', 'the game to start');
      await playScript(browser, walkScript);
      const state = await probe(browser);
      check(state.room !== 0 && state.carried === 1,
            `the walk took an object and left the first scene (room ${state.room}, carrying ${state.carried})`);
      check(errors.length === 0, `no console error${errors.length ? ': ' + errors.join('; ') : ''}`);
    });
  },

  async sound() {
    await withPage('', async (browser, errors) => {
      await waitFor(browser, 'window.pelkoTest && pelkoTest.probe().frames >= 5', 'frames');
      check((await probe(browser)).sound === 'waiting', 'silent before any key');
      await tap(browser, 'KeyM');
      await tap(browser, 'KeyM');  // muted and back: a key that starts nothing
      await waitFor(browser, 'pelkoTest.probe().sound === "running"', 'the sound to run', 10000);
      const state = await waitFor(browser, 'pelkoTest.probe().soundPeak > 0.001 && pelkoTest.probe()',
                                  'the mixer to sound', 10000);
      check(state.sound === 'running', `the audio context runs after the first key (${state.soundRate} Hz)`);
      check([44100, 48000].includes(state.soundRate), `the mixer runs at the context's rate ${state.soundRate}`);
      check(state.soundPeak > 0.001, `the mixer's output is not silent (peak ${state.soundPeak.toFixed(4)})`);
      const note = await evaluate(browser, 'document.getElementById("note").textContent');
      check(!/first key press/.test(note), `the note about the silence is gone ("${note}")`);
      check(errors.length === 0, `no console error${errors.length ? ': ' + errors.join('; ') : ''}`);
    });
  },

  async hidden() {
    await withPage('', async (browser) => {
      await waitFor(browser, 'window.pelkoTest && pelkoTest.probe().frames >= 5', 'frames');
      await tap(browser, 'Space');
      await waitFor(browser, 'pelkoTest.probe().screen === "play" && pelkoTest.probe().clock > 0.5',
                    'half a second of play');
      // A stall of two seconds in the page catches up a tenth of a second at most.
      const beforeStall = await probe(browser);
      await evaluate(browser, 'for (const t = performance.now(); performance.now() - t < 2000;) {}');
      await sleep(100);
      const afterStall = await probe(browser);
      check(afterStall.clock - beforeStall.clock < 0.4,
            `a 2 s stall did not fast-forward play (${(afterStall.clock - beforeStall.clock).toFixed(3)} s of play)`);
      // A key held as the page goes is let go.
      await key(browser, 'ArrowRight', true);
      await sleep(200);
      const {windowId} = await browser.sendBrowser('Browser.getWindowForTarget',
                                                   {targetId: browser.targetId});
      await browser.sendBrowser('Browser.setWindowBounds', {windowId, bounds: {windowState: 'minimized'}});
      await waitFor(browser, 'document.hidden', 'the page to be hidden', 5000);
      const before = await probe(browser);
      await sleep(10000);
      await browser.sendBrowser('Browser.setWindowBounds', {windowId, bounds: {windowState: 'normal'}});
      await waitFor(browser, '!document.hidden', 'the page to show again', 5000);
      const shown = await probe(browser);
      await sleep(500);
      const after = await probe(browser);
      check(after.paused, 'play is paused after the page was hidden');
      check(after.clock - before.clock < 0.2,
            `the clock did not run ahead: ${before.clock.toFixed(3)} s hidden, ${after.clock.toFixed(3)} s shown`);
      check(after.frames > shown.frames, `frames go on after showing (${shown.frames} -> ${after.frames})`);
      await tap(browser, 'KeyP');
      await sleep(1000);
      const resumed = await probe(browser);
      const ran = resumed.clock - after.clock;
      check(!resumed.paused && ran > 0.3 && ran < 1.5,
            `P resumes play at the real pace (${ran.toFixed(3)} s of play in about 1 s)`);
      // At most the half-unit step under way is finished; held, the arrow would walk three units a second.
      check(Math.abs(resumed.x - after.x) <= 0.5,
            `the arrow held as the page went was let go (x ${after.x.toFixed(2)} -> ${resumed.x.toFixed(2)})`);
      await key(browser, 'ArrowRight', false);
    });
  },

  async layout() {
    await withPage('', async (browser) => {
      await waitFor(browser, 'window.pelkoTest', 'the game to start');
      for (const [width, height] of [[1280, 800], [800, 600], [500, 400], [1920, 1080], [300, 200]]) {
        await browser.send('Emulation.setDeviceMetricsOverride',
                           {width, height, deviceScaleFactor: 1, mobile: false});
        await sleep(200);
        const box = await evaluate(browser, `(() => {
          const r = document.getElementById('screen').getBoundingClientRect();
          return {x: r.x, y: r.y, w: r.width, h: r.height, iw: innerWidth, ih: innerHeight}; })()`);
        const scale = Math.max(1, Math.floor(Math.min(box.iw / 384, (box.ih - 28) / 256)));
        check(box.w === 384 * scale && box.h === 256 * scale,
              `${width} x ${height}: the canvas is ${box.w} x ${box.h}, ${scale} times the picture`);
        check(box.w > box.iw || Math.abs(box.x - (box.iw - box.w) / 2) <= 1,
              `${width} x ${height}: centred across (left ${box.x})`);
      }
      await browser.send('Emulation.setDeviceMetricsOverride',
                         {width: 1280, height: 800, deviceScaleFactor: 1, mobile: false});
      // Alt+Enter: the page's full screen and back.
      await key(browser, 'Enter', true, 1);
      await key(browser, 'Enter', false, 1);
      const full = await waitFor(browser, 'document.fullscreenElement && document.fullscreenElement.id',
                                 'full screen', 5000).catch(() => null);
      check(full === 'stage', `Alt+Enter puts the game in full screen (${full})`);
      await key(browser, 'Enter', true, 1);
      await key(browser, 'Enter', false, 1);
      const left = await waitFor(browser, '!document.fullscreenElement', 'the window again', 5000).catch(() => false);
      check(left === true, 'Alt+Enter again leaves full screen');
      const stillTitle = await probe(browser);
      check(stillTitle.screen === 'title', `Alt+Enter did not start the game (${stillTitle.screen})`);
      // A tall page, so that anything the browser does with the keys would show.
      await evaluate(browser, `(() => {
        const spacer = document.createElement('div');
        spacer.style.height = '5000px';
        document.body.appendChild(spacer);
        document.documentElement.style.overflow = 'auto';
        document.body.style.overflow = 'visible';
        document.body.style.height = 'auto';
        document.getElementById('stage').style.position = 'absolute';
        window.keyLog = [];
        document.addEventListener('keydown', (e) => keyLog.push([e.code, e.defaultPrevented]));
        return true; })()`);
      await tap(browser, 'Space');  // into play
      for (const code of ['ArrowDown', 'ArrowUp', 'ArrowLeft', 'ArrowRight', 'Space', 'Tab', 'F1',
                          'F1', 'F3', 'F3', 'KeyW', 'KeyS', 'KeyA', 'KeyD', 'Enter', 'KeyH', 'KeyH',
                          'KeyM', 'KeyM', 'Minus', 'Equal', 'F2', 'F2', 'KeyP', 'KeyP', 'KeyC',
                          'KeyR', 'Escape']) {
        await tap(browser, code);
      }
      await sleep(300);
      const after = await evaluate(browser, `({scroll: scrollY, active: document.activeElement.id,
                                               log: keyLog})`);
      check(after.scroll === 0, `the page did not scroll (scrollY ${after.scroll})`);
      // The same page does scroll on a key the game leaves alone.
      await tap(browser, 'PageDown');
      await sleep(500);
      after.log = await evaluate(browser, 'keyLog');
      const scrolled = await evaluate(browser, 'scrollY');
      check(scrolled > 0, `Page Down, which the game does not use, still scrolls it (scrollY ${scrolled})`);
      check(after.active === 'screen', `Tab kept the focus on the game (${after.active || 'body'})`);
      const let_through = after.log.filter(([code, prevented]) => !prevented && code !== 'PageDown');
      check(let_through.length === 0, `the browser's own use of the game's keys is stopped ` +
            `${let_through.length ? JSON.stringify(let_through) : ''}`);
      const pageDown = after.log.find(([code]) => code === 'PageDown');
      check(pageDown && !pageDown[1], 'a key the game does not use is left to the browser');
    });
  },

  async gamepad() {
    const script = join(dirname(walkScript), 'pad.script');
    const ticks = scriptSteps(readFileSync(script, 'utf8')).find(([verb]) => verb === 'ticks');
    await withPage(`#ticks=${ticks ? ticks[1] : 1}&manual`, async (browser, errors) => {
      await waitFor(browser, 'window.pelkoTest', 'the game to start');
      await playScript(browser, script);
      const state = await probe(browser);
      check(state.padInUse && state.screen === 'play' && state.x > 3.4,
            `the pad started the game and walked the hero (x ${state.x.toFixed(2)})`);
      const note = await evaluate(browser, 'document.getElementById("note").textContent');
      check(/Gamepad connected: Test pad/.test(note), `the page names the pad: "${note}"`);
      check(errors.length === 0, `no console error${errors.length ? ': ' + errors.join('; ') : ''}`);
    }, {beforeLoad: fakePadSource});
  },

  async errors() {
    // A browser without WebAssembly, one without a canvas, one that refuses sound.
    const problemText = `getComputedStyle(document.getElementById('problem')).display !== 'none' &&
                         document.getElementById('problem-text').textContent`;
    await withPage('', async (browser) => {
      const text = await waitFor(browser, problemText, 'the problem to be said');
      check(/cannot run WebAssembly/.test(text), `without WebAssembly the page says so: "${text}"`);
    }, {beforeLoad: 'delete window.WebAssembly;'});
    await withPage('', async (browser) => {
      const text = await waitFor(browser, problemText, 'the problem to be said');
      check(/no canvas/.test(text), `without a canvas the page says so: "${text}"`);
    }, {beforeLoad: 'HTMLCanvasElement.prototype.getContext = () => null;'});
    await withPage('', async (browser) => {
      await waitFor(browser, 'window.pelkoTest && pelkoTest.probe().frames >= 5', 'frames');
      await tap(browser, 'Space');
      const note = await waitFor(browser, `/refused/.test(document.getElementById('note').textContent) &&
                                           document.getElementById('note').textContent`, 'the word on sound');
      check(/silently/.test(note), `refused sound is said: "${note}"`);
      const before = await probe(browser);
      await sleep(500);
      const after = await probe(browser);
      check(after.screen === 'play' && after.clock > before.clock,
            `the game plays on without sound (clock ${before.clock.toFixed(2)} -> ${after.clock.toFixed(2)})`);
    }, {beforeLoad: 'window.AudioContext = class { constructor() { throw new Error("no output device"); } };'});

    // The site without its WebAssembly: the page names the file.
    const broken = mkdtempSync(join(tmpdir(), 'pelko-site-'));
    try {
      for (const file of ['index.html', 'pelko.js']) copyFileSync(join(site, file), join(broken, file));
      const server = await serve(broken);
      const browser = await launch();
      try {
        await open(browser, server.url);
        const text = await waitFor(browser,
                                   `getComputedStyle(document.getElementById('problem')).display !== 'none' &&
                                    document.getElementById('problem-text').textContent`,
                                   'the problem to be said');
        check(/pelko\.wasm/.test(text) && /404/.test(text), `a missing pelko.wasm is named: "${text}"`);
        // Opened as a file, the page says to serve it.
        await open(browser, pathToFileURL(join(site, 'index.html')).href);
        const fileText = await waitFor(browser, `document.getElementById('problem-text').textContent`,
                                       'the file:// word');
        check(/serve/i.test(fileText) && /http\.server/.test(fileText),
              `from file:// the page says to serve it: "${fileText}"`);
      } finally {
        try {
          await browser.close();
        } finally {
          server.stop();
        }
      }
    } finally {
      rmSync(broken, {recursive: true, force: true});
    }
  },
};

if (!cases[caseName]) {
  console.error(`no case ${caseName}; the cases: ${Object.keys(cases).join(', ')}`);
  process.exit(2);
}
await cases[caseName]();
console.log(failures === 0 ? `${caseName}: passed` : `${caseName}: ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
