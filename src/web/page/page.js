// SPDX-License-Identifier: MIT
// The page's side of the game, after the module's loader in the same script:
// fetches the game's WebAssembly, runs one pass per animation frame, puts each
// picture on the canvas at the largest whole scale that fits, hands the
// browser's keys, focus and gamepad to the game and plays its sound through
// Web Audio once the player's first key or click allows it.
//
// The address's fragment takes the desktop's start options as words joined by
// "&": room=N, boss-demo, ending-demo, lifo, smooth. For tests and measuring:
// ticks=N runs exactly N ticks per frame whatever the clock says; manual runs
// frames only when window.pelkoTest.frames() asks; bench=N times N frames.
(function () {
  'use strict';
  const width = 384;
  const height = 256;
  const tickSeconds = Math.fround(1 / 120);

  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  const note = document.getElementById('note');
  const fullButton = document.getElementById('full');
  const problem = window.pelkoProblem;

  function say(text) {
    note.textContent = text;
  }

  if (location.protocol === 'file:') return;  // index.html has said why
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    problem('This browser cannot run WebAssembly, which Pelko - Marrowind needs. ' +
            'A current Firefox, Chromium, Chrome, Edge or Safari can.');
    return;
  }
  const context = canvas.getContext && canvas.getContext('2d', {alpha: false});
  if (!context) {
    problem('This browser gives the page no canvas to draw on, which Pelko - Marrowind needs.');
    return;
  }

  // ---- The address's options ----

  const words = decodeURIComponent(location.hash.replace(/^#/, '')).split(/[&,]/).filter(Boolean);
  const startArgs = [];
  let fixedTicks = 0;
  let manual = false;
  let benchFrames = 0;
  for (const word of words) {
    const [name, value] = word.split('=');
    if (name === 'room') startArgs.push('--room', value === undefined ? '' : value);
    else if (['boss-demo', 'ending-demo', 'lifo', 'smooth'].includes(name)) startArgs.push('--' + name);
    else if (name === 'ticks') fixedTicks = Math.max(1, Math.min(12, parseInt(value, 10) || 1));
    else if (name === 'manual') manual = true;
    else if (name === 'bench') benchFrames = Math.max(1, parseInt(value, 10) || 600);
  }
  if (manual && fixedTicks === 0) fixedTicks = 1;

  // ---- Loading ----

  const wasmFile = 'pelko.wasm';
  const wasmUrl = new URL(wasmFile, document.currentScript ? document.currentScript.src : location.href);
  say('Loading...');
  fetch(wasmUrl)
    .then((response) => {
      if (!response.ok) {
        throw new Error('the server answered ' + response.status + ' ' + response.statusText);
      }
      return response.arrayBuffer();
    })
    .catch((error) => {
      throw new Error('Could not load the game\'s WebAssembly, ' + wasmFile + ', from ' +
                      wasmUrl.href + ': ' + error.message);
    })
    .then((binary) => createPelko({
      wasmBinary: binary,
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
    }).catch((error) => {
      throw new Error('Could not start ' + wasmFile + ' (is it the build that goes with pelko.js?): ' +
                      (error && error.message ? error.message : error));
    }))
    .then(run)
    .catch((error) => problem(error.message));

  // ---- The game ----

  function run(game) {
    const encoder = new TextEncoder();
    const textAt = game._pelko_text_buffer();
    function putText(text) {
      const bytes = encoder.encode(text).subarray(0, 255);
      game.HEAPU8.set(bytes, textAt);
      game.HEAPU8[textAt + bytes.length] = 0;
    }

    putText(startArgs.join('\n'));
    const refusal = game._pelko_start();
    if (refusal !== 0) {
      const bytes = game.HEAPU8.subarray(refusal, game.HEAPU8.indexOf(0, refusal));
      problem('The address asks for something the game cannot start: ' +
              new TextDecoder().decode(bytes) + '.\nOpen the page without "' + location.hash +
              '" to play from the title.');
      return;
    }

    // The picture: the canvas holds the game's 384 x 256 pixels, and its size
    // on the page is the largest whole multiple that fits above the bar.
    const image = context.createImageData(width, height);
    let firstFrameAt = null;
    function present() {
      const at = game._pelko_pixels();
      image.data.set(game.HEAPU8.subarray(at, at + width * height * 4));
      context.putImageData(image, 0, 0);
      if (firstFrameAt === null) {
        firstFrameAt = performance.now();
        window.pelkoFirstFrameMs = firstFrameAt;
      }
    }
    function layout() {
      const bar = document.fullscreenElement ? 0 : 28;
      const scale = Math.max(1, Math.floor(Math.min(window.innerWidth / width,
                                                    (window.innerHeight - bar) / height)));
      canvas.style.width = width * scale + 'px';
      canvas.style.height = height * scale + 'px';
      canvas.dataset.scale = String(scale);
    }
    window.addEventListener('resize', layout);
    document.addEventListener('fullscreenchange', layout);
    layout();

    function toggleFullscreen() {
      if (document.fullscreenElement) {
        document.exitFullscreen().catch(() => {});
      } else if (stage.requestFullscreen) {
        stage.requestFullscreen().catch((error) => say('Full screen refused: ' + error.message));
      } else {
        say('This browser has no full screen for pages.');
      }
    }
    fullButton.addEventListener('click', () => {
      toggleFullscreen();
      canvas.focus();
    });

    function act(requests) {
      if (requests & 1) toggleFullscreen();
      if (requests & 2) say('The game ended: back to the title.');
    }

    // ---- Sound ----
    // Browsers start a page's sound only after a key press or click; until
    // then the game runs silent. The mixer runs in the page's thread, in a
    // script processor's callback, at the audio context's own rate.
    let audio = null;
    let soundState = 'waiting';
    let soundPeak = 0;
    const soundNote = 'Sound starts with your first key press or click.';
    function startSound() {
      if (audio) {
        if (audio.state === 'suspended') audio.resume().catch(() => {});
        return;
      }
      const AudioContextType = window.AudioContext || window.webkitAudioContext;
      if (!AudioContextType) {
        soundState = 'refused';
        say('This browser has no Web Audio: the game plays on silently.');
        return;
      }
      try {
        audio = new AudioContextType();
        const node = audio.createScriptProcessor(2048, 0, 1);
        node.onaudioprocess = (event) => {
          const out = event.outputBuffer.getChannelData(0);
          const at = game._pelko_mix(out.length) >> 2;
          out.set(game.HEAPF32.subarray(at, at + out.length));
          for (let i = 0; i < out.length; i += 16) soundPeak = Math.max(soundPeak, Math.abs(out[i]));
        };
        node.connect(audio.destination);
        audio.addEventListener('statechange', followSound);
        audio.resume().then(followSound, (error) => refuseSound(error.message));
      } catch (error) {
        refuseSound(error.message);
      }
    }
    function followSound() {
      if (audio.state === 'running' && soundState !== 'running') {
        soundState = 'running';
        game._pelko_start_sound(audio.sampleRate);
        if (note.textContent.endsWith(soundNote)) {
          say(note.textContent.slice(0, -soundNote.length).trim());
        }
      }
    }
    function refuseSound(why) {
      soundState = 'refused';
      say('The browser refused sound (' + why + '): the game plays on silently.');
    }

    // ---- Keys ----
    // By the key's place (KeyboardEvent.code), as the desktop's; the keys the
    // game uses do nothing else while the page has the keyboard. F11 and
    // keys with Ctrl or a system key stay the browser's.
    function onKey(event, down) {
      if (event.ctrlKey || event.metaKey || event.code === 'F11') return;
      if (down) startSound();
      putText(event.code + '\0' + event.key);
      if (game._pelko_key(down ? 1 : 0, event.repeat ? 1 : 0, event.altKey ? 1 : 0)) {
        event.preventDefault();
      }
    }
    window.addEventListener('keydown', (event) => onKey(event, true), true);
    window.addEventListener('keyup', (event) => onKey(event, false), true);
    window.addEventListener('pointerdown', startSound, true);
    window.addEventListener('blur', () => game._pelko_focus(0));
    window.addEventListener('focus', () => game._pelko_focus(1));
    document.addEventListener('visibilitychange', () => game._pelko_focus(document.hidden ? 0 : 1));

    // ---- Gamepad ----
    // The first pad with the standard mapping, once per frame.
    let padName = null;
    function pollPad() {
      const pads = navigator.getGamepads ? navigator.getGamepads() : [];
      let pad = null;
      for (const candidate of pads) {
        if (candidate && candidate.connected && candidate.mapping === 'standard') {
          pad = candidate;
          break;
        }
      }
      const name = pad ? pad.id : null;
      if (name !== padName) {
        // The note about the sound stays while the sound waits.
        const waiting = soundState === 'waiting' ? ' ' + soundNote : '';
        if (name !== null) say('Gamepad connected: ' + name + '.' + waiting);
        padName = name;
      }
      if (!pad) {
        game._pelko_pad(0, 0, 0, 0);
        return;
      }
      let pressed = 0;
      const count = Math.min(pad.buttons.length, 17);
      for (let i = 0; i < count; ++i) {
        if (pad.buttons[i] && pad.buttons[i].pressed) pressed |= 1 << i;
      }
      game._pelko_pad(1, pressed >>> 0, pad.axes[0] || 0, pad.axes[1] || 0);
    }

    // ---- The loop ----
    // One pass per animation frame. Following the clock, a pass takes the
    // time since the last one, capped as on the desktop, so a stall or a tab
    // that was hidden does not fast-forward the game; hiding the page pauses play.
    let last = null;
    let testTime = 0;
    function pass(now) {
      pollPad();
      let requests;
      if (fixedTicks > 0) {
        testTime += fixedTicks * tickSeconds;
        requests = game._pelko_frame_ticks(fixedTicks, testTime);
      } else {
        const elapsed = last === null ? 0 : (now - last) / 1000;
        requests = game._pelko_frame(elapsed, now / 1000);
      }
      last = now;
      present();
      act(requests);
    }
    function frame(now) {
      window.requestAnimationFrame(frame);
      pass(now);
    }

    window.pelkoTest = {
      frames(count) {
        for (let i = 0; i < count; ++i) pass(performance.now());
        return this.probe();
      },
      probe() {
        const value = (what) => game._pelko_probe(what);
        return {
          screen: ['title', 'play', 'ending'][value(0)],
          paused: value(1) === 1,
          clock: value(2),
          room: value(3),
          frames: value(4),
          x: value(5),
          z: value(6),
          carried: value(7),
          padInUse: value(8) === 1,
          pageOpen: value(9) === 1,
          sound: soundState,
          soundRate: audio ? audio.sampleRate : 0,
          soundPeak,
          scale: Number(canvas.dataset.scale),
          firstFrameMs: firstFrameAt,
        };
      },
      // FNV-1a over the canvas's own pixels, R G B A, read back from it.
      hash() {
        const data = context.getImageData(0, 0, width, height).data;
        let h = 0x811c9dc5;
        for (let i = 0; i < data.length; ++i) {
          h ^= data[i];
          h = Math.imul(h, 0x01000193);
        }
        return (h >>> 0).toString(16).padStart(8, '0');
      },
    };

    if (benchFrames > 0) {
      // Ticks, drawing, the copy to RGBA and the canvas upload, frame after frame.
      fixedTicks = fixedTicks || 2;
      pass(performance.now());  // the first frame draws the scene from scratch
      // Timed in blocks of ten frames: on a busy machine the best block is the
      // frame's own cost, the others carry whatever else ran meanwhile.
      const started = performance.now();
      let best = Infinity;
      for (let block = 0; block * 10 < benchFrames; ++block) {
        const blockStarted = performance.now();
        for (let i = 0; i < 10; ++i) pass(blockStarted);
        best = Math.min(best, (performance.now() - blockStarted) / 10);
      }
      const ms = performance.now() - started;
      // The canvas upload alone, for the record.
      const uploadStarted = performance.now();
      for (let i = 0; i < benchFrames; ++i) present();
      window.pelkoBench = {frames: benchFrames, ms, bestMs: best, uploadMs: performance.now() - uploadStarted};
      say('');
      return;
    }
    say(soundNote);
    if (!manual) window.requestAnimationFrame(frame);
    canvas.focus();
  }
})();
