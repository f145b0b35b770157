// Opens one address in headless Chromium through its DevTools protocol, in real time, prints the
// page's console lines ("console: ..."), and when a line matches STOP (or after SECONDS) saves a
// screenshot and closes the browser properly (so IndexedDB is written to the profile).
//   node --experimental-websocket chrome-run.js URL PROFILE_DIR SCREENSHOT SECONDS STOP_REGEX
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');

const [url, profile, screenshot, seconds, stop] = process.argv.slice(2);
const stopRe = new RegExp(stop);
const browser = process.env.CHROMIUM || 'chromium';
const chrome = spawn(browser, [
  '--headless', '--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--mute-audio',
  '--no-first-run', '--disable-extensions', '--disable-background-networking', '--window-size=360,640',
  '--remote-debugging-port=0', '--user-data-dir=' + profile, 'about:blank'], { stdio: ['ignore', 'ignore', 'pipe'] });

let finished = false;
function finish(code) {
  if (finished) return;
  finished = true;
  setTimeout(() => { chrome.kill('SIGKILL'); process.exit(code); }, 5000).unref();
  chrome.on('exit', () => process.exit(code));
}

let stderr = '';
chrome.stderr.on('data', (chunk) => {
  stderr += chunk;
  const m = stderr.match(/DevTools listening on (ws:\/\/\S+)/);
  if (m && !connecting) { connecting = true; connect(m[1]).catch((e) => { console.error('chrome-run: ' + e); finish(2); }); }
});
let connecting = false;

async function connect(browserWs) {
  clearTimeout(startTimer);
  const port = new URL(browserWs).port;
  let page;
  for (let i = 0; i < 50 && !page; ++i) {
    const list = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
    page = list.find((t) => t.type === 'page');
    if (!page) await new Promise((r) => setTimeout(r, 100));
  }
  const ws = new WebSocket(page.webSocketDebuggerUrl);
  const browserSocket = new WebSocket(browserWs);
  let next = 1;
  const waiting = new Map();
  const send = (socket, method, params = {}) => new Promise((resolve) => {
    const id = next++;
    waiting.set(id, resolve);
    socket.send(JSON.stringify({ id, method, params }));
  });
  const onMessage = (event) => {
    const msg = JSON.parse(event.data);
    if (msg.id && waiting.has(msg.id)) { waiting.get(msg.id)(msg.result || msg); waiting.delete(msg.id); return; }
    if (msg.method === 'Runtime.consoleAPICalled') {
      const text = msg.params.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' ');
      console.log('console: ' + text);
      if (stopRe.test(text)) setTimeout(() => shoot(0), Number(process.env.SHOT_DELAY_MS || 500));
    } else if (msg.method === 'Runtime.exceptionThrown') {
      console.log('console: exception: ' + (msg.params.exceptionDetails.exception || {}).description);
    }
  };
  ws.onmessage = onMessage;
  browserSocket.onmessage = onMessage;
  await Promise.all([new Promise((r) => (ws.onopen = r)), new Promise((r) => (browserSocket.onopen = r))]);
  let shot = false;
  async function shoot(code) {
    if (shot) return;
    shot = true;
    const { data } = await send(ws, 'Page.captureScreenshot', { format: 'png' });
    fs.writeFileSync(screenshot, Buffer.from(data, 'base64'));
    // Let the page store what it wrote, then close the browser as a user would.
    await new Promise((r) => setTimeout(r, 1000));
    send(browserSocket, 'Browser.close');
    finish(code);
  }
  // A phone's screen in portrait, with touch.
  await send(ws, 'Emulation.setDeviceMetricsOverride', { width: 360, height: 640, deviceScaleFactor: 1, mobile: true });
  await send(ws, 'Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  await send(ws, 'Runtime.enable');
  await send(ws, 'Page.enable');
  await send(ws, 'Page.navigate', { url });
  setTimeout(() => { console.log('chrome-run: no stop line after ' + seconds + ' s'); shoot(3); }, seconds * 1000);
}

const startTimer = setTimeout(() => { console.error('chrome-run: Chromium did not start'); finish(2); }, 60000);
