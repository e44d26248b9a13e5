// SPDX-License-Identifier: MIT
// Headless Chromium for the page's tests and tools, with nothing fetched at
// run time: the browser is Debian's, driven through the DevTools protocol over
// a pipe (NUL-ended JSON messages on its fds 3 and 4, so no WebSocket is
// needed), and the site is served from its folder by python3's http.server on
// 127.0.0.1.
import {spawn} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {createServer} from 'node:net';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const {port} = server.address();
      server.close(() => resolve(port));
    });
  });
}

// python3 -m http.server on a free port of 127.0.0.1, serving `folder`.
export async function serve(folder) {
  const port = await freePort();
  const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1',
                                   '--directory', folder], {stdio: ['ignore', 'ignore', 'pipe']});
  let log = '';
  server.stderr.on('data', (chunk) => { log += chunk; });
  const url = `http://127.0.0.1:${port}/`;
  for (let tries = 0; tries < 100; ++tries) {
    try {
      const response = await fetch(url);
      if (response.ok) return {url, stop: () => server.kill(), log: () => log};
    } catch {
      // not listening yet
    }
    if (server.exitCode !== null) break;
    await sleep(100);
  }
  server.kill();
  throw new Error(`python3 -m http.server did not serve ${folder}: ${log}`);
}

// A headless Chromium with one page; `browser.send(method, params)` talks to
// the page's session, `browser.sendBrowser` to the browser itself.
export async function launch({width = 1280, height = 800} = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'pelko-chromium-'));
  const args = [
    '--headless', '--remote-debugging-pipe', '--no-sandbox', '--disable-gpu', '--disable-quic',
    '--no-first-run', '--no-default-browser-check', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-extensions',
    '--disable-default-apps', '--mute-audio', '--autoplay-policy=user-gesture-required',
    `--user-data-dir=${profile}`, `--window-size=${width},${height}`, 'about:blank',
  ];
  const child = spawn(process.env.CHROMIUM || 'chromium', args,
                      {stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe']});
  let stderr = '';
  child.stderr.on('data', (chunk) => { stderr += chunk; });
  const input = child.stdio[3];
  const output = child.stdio[4];
  let nextId = 1;
  const waiting = new Map();
  const listeners = [];
  let pending = Buffer.alloc(0);
  output.on('data', (chunk) => {
    pending = Buffer.concat([pending, chunk]);
    for (let end = pending.indexOf(0); end >= 0; end = pending.indexOf(0)) {
      const message = JSON.parse(pending.subarray(0, end).toString('utf8'));
      pending = pending.subarray(end + 1);
      if (message.id !== undefined && waiting.has(message.id)) {
        const {resolve, reject, method} = waiting.get(message.id);
        waiting.delete(message.id);
        if (message.error) reject(new Error(`${method}: ${message.error.message}`));
        else resolve(message.result);
      } else if (message.method) {
        for (const listener of listeners) listener(message);
      }
    }
  });
  const exited = new Promise((resolve) => child.on('exit', resolve));
  exited.then(() => {
    for (const {reject, method} of waiting.values()) {
      reject(new Error(`${method}: Chromium exited\n${stderr}`));
    }
    waiting.clear();
  });
  function raw(method, params = {}, sessionId = undefined) {
    const id = nextId++;
    const message = {id, method, params};
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      waiting.set(id, {resolve, reject, method});
      input.write(JSON.stringify(message) + '\0');
    });
  }

  const {targetInfos} = await raw('Target.getTargets');
  const page = targetInfos.find((target) => target.type === 'page');
  const {sessionId} = await raw('Target.attachToTarget', {targetId: page.targetId, flatten: true});
  const browser = {
    sessionId,
    targetId: page.targetId,
    send: (method, params) => raw(method, params, sessionId),
    sendBrowser: (method, params) => raw(method, params),
    // Every event of the page's session.
    on(listener) {
      listeners.push((message) => {
        if (message.sessionId === sessionId) listener(message);
      });
    },
    stderr: () => stderr,
    async close() {
      try {
        await Promise.race([raw('Browser.close'), sleep(3000)]);
      } catch {
        // already gone
      }
      if (child.exitCode === null) child.kill('SIGKILL');
      await exited;
      try {
        rmSync(profile, {recursive: true, force: true, maxRetries: 10, retryDelay: 100});
      } catch {
        // Chromium's helpers may still be writing; the folder is a temporary one
      }
    },
  };
  await browser.send('Page.enable');
  await browser.send('Runtime.enable');
  await browser.send('Log.enable');
  return browser;
}

// Evaluates an expression in the page and returns its value (promises awaited).
export async function evaluate(browser, expression) {
  const result = await browser.send('Runtime.evaluate',
                                    {expression, returnByValue: true, awaitPromise: true});
  if (result.exceptionDetails) {
    const details = result.exceptionDetails;
    throw new Error(`${expression}: ${details.exception ? details.exception.description : details.text}`);
  }
  return result.result.value;
}

// Opens `url` and waits for the load event.
export async function open(browser, url) {
  const loaded = new Promise((resolve) => {
    browser.on((message) => {
      if (message.method === 'Page.loadEventFired') resolve();
    });
  });
  await browser.send('Page.navigate', {url});
  await loaded;
}

// Waits until `expression` is truthy in the page.
export async function waitFor(browser, expression, what, timeoutMs = 15000) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const value = await evaluate(browser, expression);
    if (value) return value;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what} (${expression})`);
    await sleep(50);
  }
}

// The keys the tests press, as Chromium's key events want them.
const keyInfo = {
  ArrowLeft: {key: 'ArrowLeft', keyCode: 37},
  ArrowUp: {key: 'ArrowUp', keyCode: 38},
  ArrowRight: {key: 'ArrowRight', keyCode: 39},
  ArrowDown: {key: 'ArrowDown', keyCode: 40},
  Space: {key: ' ', keyCode: 32, text: ' '},
  Enter: {key: 'Enter', keyCode: 13, text: '\r'},
  Tab: {key: 'Tab', keyCode: 9},
  Escape: {key: 'Escape', keyCode: 27},
  KeyW: {key: 'w', keyCode: 87, text: 'w'},
  KeyA: {key: 'a', keyCode: 65, text: 'a'},
  KeyS: {key: 's', keyCode: 83, text: 's'},
  KeyD: {key: 'd', keyCode: 68, text: 'd'},
  KeyH: {key: 'h', keyCode: 72, text: 'h'},
  KeyP: {key: 'p', keyCode: 80, text: 'p'},
  KeyM: {key: 'm', keyCode: 77, text: 'm'},
  KeyR: {key: 'r', keyCode: 82, text: 'r'},
  KeyC: {key: 'c', keyCode: 67, text: 'c'},
  F1: {key: 'F1', keyCode: 112},
  F2: {key: 'F2', keyCode: 113},
  F3: {key: 'F3', keyCode: 114},
  Minus: {key: '-', keyCode: 189, text: '-'},
  Equal: {key: '=', keyCode: 187, text: '='},
  PageDown: {key: 'PageDown', keyCode: 34},
};

// A real key press or release, as the browser's input would deliver it.
export async function key(browser, code, down, modifiers = 0) {
  const info = keyInfo[code];
  if (!info) throw new Error(`no key event for the code ${code}`);
  const params = {
    type: down ? (info.text ? 'keyDown' : 'rawKeyDown') : 'keyUp',
    code,
    key: info.key,
    windowsVirtualKeyCode: info.keyCode,
    nativeVirtualKeyCode: info.keyCode,
    modifiers,
  };
  if (down && info.text) {
    params.text = info.text;
    params.unmodifiedText = info.text;
  }
  await browser.send('Input.dispatchKeyEvent', params);
}

export async function tap(browser, code) {
  await key(browser, code, true);
  await key(browser, code, false);
}

// Console errors, uncaught exceptions and error log entries of the page.
export function collectErrors(browser) {
  const errors = [];
  browser.on((message) => {
    if (message.method === 'Runtime.consoleAPICalled' && message.params.type === 'error') {
      errors.push('console.error: ' + message.params.args.map((a) => a.value ?? a.description).join(' '));
    } else if (message.method === 'Runtime.exceptionThrown') {
      const details = message.params.exceptionDetails;
      errors.push('exception: ' + (details.exception ? details.exception.description : details.text));
    } else if (message.method === 'Log.entryAdded' && message.params.entry.level === 'error') {
      errors.push(`log: ${message.params.entry.text} ${message.params.entry.url || ''}`);
    }
  });
  return errors;
}

// Saves a PNG of the page.
export async function screenshot(browser, path) {
  const {data} = await browser.send('Page.captureScreenshot', {format: 'png'});
  const {writeFileSync} = await import('node:fs');
  writeFileSync(path, Buffer.from(data, 'base64'));
}
