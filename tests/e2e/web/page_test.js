// The web page in headless Chromium, opened from file://: a whole pass
// where at every step the canvas holds exactly the native pixel renderer's
// picture of the screen the native program has for the same keys, German
// layout keys, the tone as scheduled, the idle page's processor time, the
// end and an error stop, and no JavaScript error or warning. Prints the
// page's figures.
//
//   node page_test.js PAGE.html EXPECTED_TOOL [--screenshot PNG] [--report FILE]
//                     [--firefox FIREFOX]
//
// With --firefox the page is driven in that Firefox instead, through
// WebDriver BiDi: the checks that need Chromium's DevTools protocol (the
// idle time, keys of other layouts, touch) are left out.
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');

const kWidth = 720, kHeight = 400;
const kBeep = {hertz: 1193180 / 1492, seconds: 144 * 2048 / 1193180};
const kIdleSeconds = 5;
const kIdleShare = 0.01;  // of one core
const kStepTimeout = 3000;
const kMostBytes = 400000;  // the page's size, the WebAssembly inside it
const kPauseTimeout = 12000;  // the five seconds' pause and more
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';

const args = process.argv.slice(2);
const option = (name) => {
  const at = args.indexOf(name);
  return at >= 0 ? args.splice(at, 2)[1] : null;
};
const screenshotPath = option('--screenshot');
const reportPath = option('--report');
const firefox = option('--firefox');
const [pagePath, expectedTool] = args;
if (!pagePath || !expectedTool) {
  console.error('usage: node page_test.js PAGE.html EXPECTED_TOOL [--screenshot PNG] [--report FILE]');
  process.exit(2);
}
const pageUrl = 'file://' + path.resolve(pagePath);

let failures = 0;
function check(ok, what) {
  console.log((ok ? 'ok     ' : 'FAILED ') + what);
  if (!ok) failures++;
  return ok;
}

// The native screens for steps of MODE|KEYS (see expected_screens.cpp):
// for each step the four blink phases' pictures, and the report of an end.
function expectedScreens(steps) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'web-expected-'));
  childProcess.execFileSync(expectedTool, [dir, ...steps]);
  const screens = steps.map((step, n) => {
    const pictures = [];
    for (const t of [0, 1]) for (const c of [0, 1]) pictures.push(fs.readFileSync(`${dir}/${n}-${t}-${c}.rgba`));
    const reportFile = `${dir}/${n}.report`;
    return {pictures, report: fs.existsSync(reportFile) ? fs.readFileSync(reportFile, 'utf8') : null};
  });
  fs.rmSync(dir, {recursive: true});
  return screens;
}

async function canvasPixels(page) {
  const base64 = await page.evaluate(async () => {
    const data = await SweatlyPage.readPixels();
    let binary = '';
    for (let i = 0; i < data.length; i += 0x8000) binary += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return btoa(binary);
  });
  return Buffer.from(base64, 'base64');
}

function differingPixels(a, b) {
  let count = 0;
  for (let i = 0; i < a.length; i += 4)
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) {
      if (process.env.WEB_TEST_DEBUG && count < 5) console.log('  differs at', (i / 4) % kWidth, Math.floor(i / 4 / kWidth), a.slice(i, i + 3), b.slice(i, i + 3));
      count++;
    }
  return count;
}

// Waits until the canvas shows the screen at one of its blink phases; the
// fewest differing pixels seen when it does not.
async function waitForScreen(page, screen, timeout = kStepTimeout) {
  const until = Date.now() + timeout;
  let fewest = Infinity;
  do {
    const pixels = await canvasPixels(page);
    for (const picture of screen.pictures) {
      const differing = differingPixels(pixels, picture);
      if (differing === 0) return 0;
      fewest = Math.min(fewest, differing);
    }
    await new Promise((resolve) => setTimeout(resolve, 40));
  } while (Date.now() < until);
  return fewest;
}

// Presses keys as a US keyboard sends them.
const kNamedKeys = {Enter: 'Enter', Esc: 'Escape', Backspace: 'Backspace', Up: 'ArrowUp', Down: 'ArrowDown'};
async function typeTokens(page, keys) {
  for (let token of keys.split(' ').filter(Boolean)) {
    let count = 1;
    const star = token.indexOf('*');
    if (star >= 0) [token, count] = [token.slice(0, star), Number(token.slice(star + 1))];
    for (let i = 0; i < count; i++) {
      if (kNamedKeys[token]) await page.keyboard.press(kNamedKeys[token]);
      else for (const character of token) await page.keyboard.press(character);
    }
  }
}

async function openPage(browser, problems, url = pageUrl) {
  const page = await browser.newPage();
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warn' || message.type() === 'warning')
      problems.push(`console ${message.type()}: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push('page error: ' + error.message));
  await page.setViewport({width: 1600, height: 1000, deviceScaleFactor: 1});
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.state !== 'loading', {timeout: 10000});
  return page;
}

async function processorSeconds(client) {
  const {metrics} = await client.send('Performance.getMetrics');
  return metrics.find((metric) => metric.name === 'TaskDuration').value;
}

async function wholePass(browser, figures) {
  const steps = [
    ['the weight field', 'wait|'],
    ['150 typed, the minutes field', 'wait|150 Enter'],
    ['30 typed, the activity list', 'wait|30 Enter'],
    ['19 Downs, the last activity', 'wait|Down*19'],
    ['one Down more, the bell', 'wait|Down'],
    ['Enter, the total in the pause', 'pause|Enter'],
    ['the closing question', 'wait|'],
    ['two keys that answer nothing, two bells', 'wait|x x'],
    ['N, the end', 'end|N'],
  ];
  const screens = expectedScreens(steps.map((step) => step[1]));
  const problems = [];
  const page = await openPage(browser, problems);
  const client = firefox ? null : await page.target().createCDPSession();
  if (client) await client.send('Performance.enable');
  check(await page.evaluate(() => document.activeElement.id) === 'screen', 'the canvas has the focus on load');
  const lostFocusShown = () => page.$eval('#lost-focus', (e) => getComputedStyle(e).display !== 'none');
  await page.evaluate(() => document.getElementById('screen').blur());
  check(await lostFocusShown(), 'a page without the focus says so');
  await page.click('#screen');
  check(!(await lostFocusShown()) && await page.evaluate(() => document.activeElement.id) === 'screen',
        'a click gives the canvas the focus back');
  for (let i = 0; i < steps.length; i++) {
    const [name, step] = steps[i];
    await typeTokens(page, step.slice(step.indexOf('|') + 1));
    const differing = await waitForScreen(page, screens[i], name === 'the closing question' ? kPauseTimeout : kStepTimeout);
    check(differing === 0, `${name}: the canvas is the native picture` + (differing ? ` (${differing} pixels differ)` : ''));
    if (i === 1 && client) {
      const before = await processorSeconds(client);
      await new Promise((resolve) => setTimeout(resolve, kIdleSeconds * 1000));
      const busy = (await processorSeconds(client)) - before;
      figures.idle = `${(busy / kIdleSeconds * 100).toFixed(2)}% of a core over ${kIdleSeconds} s in the minutes field, cursor blinking`;
      check(busy < kIdleSeconds * kIdleShare, `idle in a field: ${figures.idle}`);
    }
    if (name.startsWith('Enter')) {
      figures.resultText = await page.$eval('#screen-text', (e) => e.textContent.split('\n')[21]);
      if (screenshotPath) await page.screenshot({path: screenshotPath});
    }
    if (name === 'the closing question') figures.questionText = await page.$eval('#announce', (e) => e.textContent);
  }
  const record = await page.evaluate(() => SweatlyPage.record);
  check(record.tones.length === 3, `three tones scheduled (${record.tones.length})`);
  const tone = record.tones[0] || {};
  check(record.tones.every((t) => Math.abs(t.hertz - kBeep.hertz) < 1e-6 && Math.abs(t.seconds - kBeep.seconds) < 1e-9),
        `every tone at ${tone.hertz} Hz for ${tone.seconds} s, the beep's pitch and length`);
  check(record.tones.every((t) => t.start !== null), 'the tones were put on the audio clock (audio started by a key)');
  const [, second, third] = record.tones;
  check(third && Math.abs(third.start - (second.start + second.seconds)) < 1e-6,
        'the two bells follow each other on the audio clock without a gap');
  check(record.state === 'ended', 'N ends the program');
  const endedText = await page.$eval('#ended-text', (e) => e.textContent);
  check(endedText === 'The program has ended.', `the page says so: "${endedText}"`);
  check(await waitForScreen(page, screens[steps.length - 1]) === 0, 'the last screen stays on the canvas');
  check(await page.$eval('#announce', (e) => e.textContent) === 'The program has ended.', 'the end is announced');
  const text = await page.$eval('#screen-text', (e) => e.textContent);
  check(text.split('\n').length === 25, 'the 25 rows are there as text');
  check(/TOTAL CALORIES BURNT: 198/.test(figures.resultText) && /Do Another Calculation\? <Y\/N>/.test(figures.questionText),
        `the total and the question were there as text ("${figures.resultText}", "${figures.questionText}")`);
  figures.firstFrame = record.firstFrame;
  const sorted = record.keyToFrame.slice().sort((a, b) => a - b);
  figures.keyToFrame = sorted;
  await page.click('#again');
  await page.waitForFunction(() => SweatlyPage.record.state === 'running');
  check(await waitForScreen(page, screens[0]) === 0, 'Start again: the weight field again');
  check(problems.length === 0, 'no JavaScript error or warning' + (problems.length ? ': ' + problems.join('; ') : ''));
  await page.close();
}

// A pass by touch on a phone: the on-screen keyboard's text (as input
// events, with no key events) and the buttons; Copy screen and Mute.
async function touchPass(browser) {
  const screens = expectedScreens(['wait|150 Enter 30 Enter Down*19', 'pause|Enter', 'wait|', 'end|N']);
  const problems = [];
  const page = await browser.newPage();
  page.on('console', (message) => {
    if (['error', 'warn', 'warning'].includes(message.type())) problems.push(`console ${message.type()}: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push('page error: ' + error.message));
  // A phone held sideways: three device pixels to the CSS pixel.
  await page.emulate({viewport: {width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
                      userAgent: await browser.userAgent()});
  await page.goto(pageUrl);
  await page.waitForFunction(() => document.body.dataset.state === 'running');
  const box = await page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return {left: r.left, width: r.width, height: r.height, inner: innerWidth, ratio: devicePixelRatio};
  });
  const scale = box.width * box.ratio / kWidth;
  check(Math.abs(scale - Math.round(scale)) < 1e-3 && scale >= 1 && Math.abs(box.height * box.ratio - kHeight * scale) < 0.1 &&
        Math.abs(box.left - (box.inner - box.width) / 2) < 1,
        `on a phone the canvas is ${scale} device pixels a picture pixel, centred (${JSON.stringify(box)})`);
  await page.tap('#screen');
  check(await page.evaluate(() => document.activeElement.id) === 'soft-keys', 'a tap brings up the on-screen keyboard');
  const client = await page.target().createCDPSession();
  const tapButton = (key) => page.tap(`[data-key="${key}"]`);
  await client.send('Input.insertText', {text: '150'});
  await tapButton('Enter');
  await client.send('Input.insertText', {text: '30'});
  await tapButton('Enter');
  for (let i = 0; i < 19; i++) await tapButton('ArrowDown');
  let differing = await waitForScreen(page, screens[0]);
  check(differing === 0, 'by touch: 150, 30, 19 Downs' + (differing ? ` (${differing} pixels differ)` : ''));
  await tapButton('Enter');
  differing = await waitForScreen(page, screens[1]);
  check(differing === 0, 'by touch: the total' + (differing ? ` (${differing} pixels differ)` : ''));
  await page.evaluate(() => {
    navigator.clipboard.writeText = (text) => { window.copiedText = text; return Promise.resolve(); };
  });
  await page.tap('#copy');
  const copied = await page.evaluate(() => window.copiedText || '');
  const shown = await page.$eval('#screen-text', (e) => e.textContent);
  check(copied === shown && copied.split('\n').length === 25 && /TOTAL CALORIES BURNT: 198/.test(copied),
        'Copy screen puts the 25 rows on the clipboard');
  await page.tap('#mute');
  check(await page.$eval('#mute', (e) => e.getAttribute('aria-pressed')) === 'true', 'Mute is pressed');
  differing = await waitForScreen(page, screens[2], kPauseTimeout);
  check(differing === 0, 'by touch: the closing question' + (differing ? ` (${differing} pixels differ)` : ''));
  await tapButton('N');
  await page.waitForFunction(() => SweatlyPage.record.state === 'ended', {timeout: kStepTimeout});
  differing = await waitForScreen(page, screens[3]);
  check(differing === 0, 'by touch: N ends it' + (differing ? ` (${differing} pixels differ)` : ''));
  check(problems.length === 0, 'no JavaScript error or warning' + (problems.length ? ': ' + problems.join('; ') : ''));
  await page.close();
}

async function germanLayout(browser) {
  const screens = expectedScreens(['wait|~`']);
  const problems = [];
  const page = await openPage(browser, problems);
  const client = await page.target().createCDPSession();
  // AltGr and + for ~ (reported as Ctrl and Alt, as on Windows); Shift and
  // the dead key left of Backspace, then Space, for `.
  const kAlt = 1, kCtrl = 2, kShift = 8;
  const press = async (key, code, modifiers) => {
    await client.send('Input.dispatchKeyEvent', {type: 'rawKeyDown', key, code, modifiers});
    await client.send('Input.dispatchKeyEvent', {type: 'keyUp', key, code, modifiers});
  };
  await press('~', 'BracketRight', kCtrl | kAlt);
  await press('Dead', 'Equal', kShift);
  await press('`', 'Space', 0);
  const differing = await waitForScreen(page, screens[0]);
  check(differing === 0, 'German layout ~ and `: typed into the weight field' + (differing ? ` (${differing} pixels differ)` : ''));
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => SweatlyPage.record.state === 'ended', {timeout: kStepTimeout});
  check(await page.$eval('#ended-text', (e) => e.textContent) === 'The program has ended.', 'Esc in a field ends the program');
  check(problems.length === 0, 'no JavaScript error or warning' + (problems.length ? ': ' + problems.join('; ') : ''));
  await page.close();
}

async function errorStop(browser) {
  // 4E4 pounds, 30 minutes, the first activity: a total too large.
  const screens = expectedScreens(['end|4E4 Enter 30 Enter Enter']);
  const problems = [];
  const page = await openPage(browser, problems);
  await typeTokens(page, '4E4 Enter 30 Enter Enter');
  await page.waitForFunction(() => SweatlyPage.record.state === 'ended', {timeout: kStepTimeout});
  const report = screens[0].report;
  const endedText = await page.$eval('#ended-text', (e) => e.textContent);
  check(report && endedText === 'The program has stopped: ' + report, `an error stop: "${endedText}"`);
  const differing = await waitForScreen(page, screens[0]);
  check(differing === 0, 'the screen with the report line stays' + (differing ? ` (${differing} pixels differ)` : ''));
  check(problems.length === 0, 'no JavaScript error or warning' + (problems.length ? ': ' + problems.join('; ') : ''));
  await page.close();
}

// The same page from a web server (on WEB_TEST_PORT, 18641 by default).
async function served(browser) {
  const screens = expectedScreens(['wait|']);
  const server = http.createServer((request, response) => {
    response.writeHead(200, {'Content-Type': 'text/html; charset=utf-8'});
    response.end(fs.readFileSync(pagePath));
  });
  const port = Number(process.env.WEB_TEST_PORT || 18641);
  await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
  const problems = [];
  const page = await openPage(browser, problems, `http://127.0.0.1:${port}/sweatly.html`);
  const differing = await waitForScreen(page, screens[0]);
  check(differing === 0, 'from a web server: the weight field' + (differing ? ` (${differing} pixels differ)` : ''));
  check(problems.length === 0, 'no JavaScript error or warning' + (problems.length ? ': ' + problems.join('; ') : ''));
  await page.close();
  server.close();
}

// A browser that cannot hand a canvas to a worker: the page paints it.
async function paintedByThePage(browser) {
  const screens = expectedScreens(['wait|', 'wait|150 Enter']);
  const problems = [];
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => { delete HTMLCanvasElement.prototype.transferControlToOffscreen; });
  page.on('console', (message) => {
    if (['error', 'warn', 'warning'].includes(message.type())) problems.push(`console ${message.type()}: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push('page error: ' + error.message));
  await page.setViewport({width: 1600, height: 1000, deviceScaleFactor: 1});
  await page.goto(pageUrl);
  await page.waitForFunction(() => document.body.dataset.state !== 'loading', {timeout: 10000});
  let differing = await waitForScreen(page, screens[0]);
  await typeTokens(page, '150 Enter');
  differing += await waitForScreen(page, screens[1]);
  check(differing === 0, 'without a worker for the canvas: the weight and minutes fields' +
        (differing ? ` (${differing} pixels differ)` : ''));
  check(problems.length === 0, 'no JavaScript error or warning' + (problems.length ? ': ' + problems.join('; ') : ''));
  await page.close();
}

async function damagedFile(browser) {
  // The page with its WebAssembly cut short: a message, not a blank page.
  const html = fs.readFileSync(pagePath, 'utf8');
  const damaged = html.replace(/(data:application\/octet-stream;base64,[A-Za-z0-9+/]{1000})[A-Za-z0-9+/=]*/, '$1');
  const file = path.join(os.tmpdir(), `web-damaged-${process.pid}.html`);
  fs.writeFileSync(file, damaged);
  const page = await browser.newPage();
  page.on('pageerror', () => {});
  await page.goto('file://' + file);
  await page.waitForFunction(() => document.body.dataset.state === 'failed', {timeout: 10000}).catch(() => {});
  const text = await page.$eval('#message', (e) => (e.hidden ? '' : e.textContent));
  check(/could not start/.test(text), `a damaged file shows a message: "${text.slice(0, 60)}..."`);
  fs.rmSync(file);
  await page.close();

  // A browser without WebAssembly.
  const bare = await browser.newPage();
  bare.on('pageerror', () => {});
  await bare.evaluateOnNewDocument(() => { delete window.WebAssembly; });
  await bare.goto(pageUrl);
  await bare.waitForFunction(() => document.body.dataset.state === 'failed', {timeout: 10000}).catch(() => {});
  const bareText = await bare.$eval('#message', (e) => (e.hidden ? '' : e.textContent));
  check(/could not start: this browser has no WebAssembly/.test(bareText), `no WebAssembly: "${bareText.slice(0, 60)}..."`);
  await bare.close();
}

(async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'web-chromium-'));
  const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                 '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
                 '--autoplay-policy=user-gesture-required'];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const browser = firefox
      ? await puppeteer.launch({browser: 'firefox', executablePath: firefox, headless: true, userDataDir: profile})
      : await puppeteer.launch({executablePath: chromium, headless: true, args: flags,
                                ignoreDefaultArgs: ['--headless=new']});
  const figures = {};
  try {
    await wholePass(browser, figures);
    if (!firefox) {
      await touchPass(browser);
      await germanLayout(browser);
    }
    await errorStop(browser);
    await served(browser);
    await paintedByThePage(browser);
    await damagedFile(browser);
  } finally {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
  const raw = fs.statSync(pagePath).size;
  const gzipped = zlib.gzipSync(fs.readFileSync(pagePath), {level: 9}).length;
  check(raw < kMostBytes, `the page is under ${kMostBytes / 1000} kB (${raw} bytes)`);
  const keyToFrame = figures.keyToFrame || [];
  const lines = [
    `${childProcess.execFileSync(firefox || chromium, ['--version'], {stdio: ['ignore', 'pipe', 'ignore']}).toString().trim()}, ` +
        `headless${firefox ? '' : ', --disable-gpu'}, a 1600x1000 viewport at 1 device pixel per CSS pixel`,
    `sweatly.html: ${raw} bytes, ${gzipped} gzipped (gzip -9)`,
    `load to first frame: ${figures.firstFrame !== undefined ? figures.firstFrame.toFixed(1) : '?'} ms`,
    `key event to canvas change: median ${keyToFrame.length ? keyToFrame[keyToFrame.length >> 1].toFixed(1) : '?'} ms, ` +
        `most ${keyToFrame.length ? keyToFrame[keyToFrame.length - 1].toFixed(1) : '?'} ms over ${keyToFrame.length} keys`,
    `idle: ${figures.idle || 'not measured'}`,
  ];
  console.log('\n' + lines.join('\n'));
  if (reportPath) fs.writeFileSync(reportPath, lines.join('\n') + '\n');
  console.log(failures ? `\n${failures} checks failed` : '\nall checks passed');
  process.exit(failures ? 1 : 0);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
