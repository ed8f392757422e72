// The web page in headless Chromium, opened from file://: a whole pass
// where at every step the canvas holds exactly the native pixel renderer's
// picture of the screen the native program has for the same keys, a pass
// by touch on a phone's keypad, the tones as scheduled, the idle page's
// processor time, the end and an error stop, and no JavaScript error or
// warning; then the page's sizes (sizes.js), what a screen reader has
// (reading.js), other keyboards and paste (keys.js), the sound's suspension
// (sound.js), damaged files (failures.js), the page from a server and
// offline (offline.js) and an accessibility audit (audit.js). Prints the
// page's figures.
//
//   node page_test.js PAGE.html EXPECTED_TOOL [--screenshot PNG] [--report FILE]
//                     [--firefox FIREFOX]
//
// With --firefox the page is driven in that Firefox instead, through
// WebDriver BiDi: the checks that need Chromium's DevTools protocol (the
// idle time, the accessibility tree, keys of other layouts, touch, the
// manifest, a browser without its JIT) are left out.
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');
const h = require('./helpers');
const {sizes} = require('./sizes');
const {reading} = require('./reading');
const {keys} = require('./keys');
const {sound} = require('./sound');
const {failures} = require('./failures');
const {offline} = require('./offline');
const {audit} = require('./audit');

const kBeep = {hertz: 1193180 / 1492, seconds: 144 * 2048 / 1193180};
const kIdleSeconds = 5;
// Of one core: 0.5% to 1.2% measured under taskset -c 0,1 on the loaded
// shared machine; a program that spins costs many times that.
const kIdleShare = 0.05;
// The cursor's blink changes 70 / 8 times a second, and the program wakes
// for each (some room for a wake that comes late); one woken on a timer of
// its own, or every frame, wakes many times more.
const kMostWakes = 1.5 * 70 / 8;
const kMostBytes = 400000;  // the page's size, the WebAssembly inside it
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
  console.error('usage: node page_test.js PAGE.html EXPECTED_TOOL [--screenshot PNG] [--report FILE] [--firefox FIREFOX]');
  process.exit(2);
}
Object.assign(h.suite, {pagePath, pageUrl: 'file://' + path.resolve(pagePath), expectedTool, firefox});
const {check, expectedScreens, waitForScreen, typeTokens, openPage, kStepTimeout, kPauseTimeout} = h;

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
  check(await page.evaluate(() => document.activeElement.id) === 'keys', 'the screen has the keys on load');
  const lostFocusShown = () => page.$eval('#lost-focus', (e) => getComputedStyle(e).display !== 'none');
  await page.evaluate(() => document.getElementById('keys').blur());
  check(await lostFocusShown(), 'a page without the keys says so');
  await page.click('#screen');
  check(!(await lostFocusShown()) && await page.evaluate(() => document.activeElement.id) === 'keys',
        'a click on the screen gives it the keys back');
  for (let i = 0; i < steps.length; i++) {
    const [name, step] = steps[i];
    await typeTokens(page, step.slice(step.indexOf('|') + 1));
    const differing = await waitForScreen(page, screens[i], name === 'the closing question' ? kPauseTimeout : kStepTimeout);
    check(differing === 0, `${name}: the canvas is the native picture` + (differing ? ` (${differing} pixels differ)` : ''));
    if (i === 1) {
      // Idle in a field: the program wakes for the cursor's blink alone, and
      // costs the page's thread next to nothing.
      const wakes = () => page.evaluate(() => SweatlyPage.record.wakes);
      const [before, wokeBefore] = [client ? await processorSeconds(client) : 0, await wakes()];
      await new Promise((resolve) => setTimeout(resolve, kIdleSeconds * 1000));
      const busy = client ? (await processorSeconds(client)) - before : 0;
      const perSecond = ((await wakes()) - wokeBefore) / kIdleSeconds;
      figures.idle = (client ? `${(busy / kIdleSeconds * 100).toFixed(2)}% of a core, ` : '') +
          `${perSecond.toFixed(1)} wake-ups a second over ${kIdleSeconds} s in the minutes field, cursor blinking`;
      check(busy < kIdleSeconds * kIdleShare && perSecond <= kMostWakes, `idle in a field: ${figures.idle}`);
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

// A whole pass on an upright phone by its keypad alone, and the system
// keyboard a tap on the screen brings up asked for digits.
async function touchPass(browser) {
  const screens = expectedScreens(['wait|150 Enter 30 Enter Down*19', 'pause|Enter', 'wait|', 'end|N']);
  const problems = [];
  const page = await h.openPhone(browser, problems, 390, 844);
  check(await page.evaluate(() => document.body.classList.contains('touch') &&
                                  getComputedStyle(document.getElementById('keypad')).display !== 'none'),
        'on a phone the keypad is there');
  const tapKey = (key) => page.tap(`#keypad [data-key="${key}"]`);
  for (const key of ['1', '5', '0', 'Enter', '3', '0', 'Enter']) await tapKey(key);
  for (let i = 0; i < 19; i++) await tapKey('ArrowDown');
  await h.checkScreen(page, screens[0], 'by the keypad: 150, 30, 19 Downs');
  await tapKey('Enter');
  await h.checkScreen(page, screens[1], 'by the keypad: the total');
  await page.evaluate(() => {
    navigator.clipboard.writeText = (text) => { window.copiedText = text; return Promise.resolve(); };
  });
  await page.tap('#copy');
  const copied = await page.evaluate(() => window.copiedText || '');
  check(copied.split('\n').length === 25 && /TOTAL CALORIES BURNT: 198/.test(copied), 'Copy screen puts the 25 rows on the clipboard');
  await h.checkScreen(page, screens[2], 'by the keypad: the closing question', kPauseTimeout);
  await tapKey('N');
  await page.waitForFunction(() => SweatlyPage.record.state === 'ended', {timeout: kStepTimeout});
  await h.checkScreen(page, screens[3], 'by the keypad: N ends it');
  await page.tap('#again');
  await page.waitForFunction(() => SweatlyPage.record.state === 'running');
  await page.tap('#screen');
  const field = await page.evaluate(() => ({id: document.activeElement.id, mode: document.activeElement.inputMode}));
  check(field.id === 'keys' && field.mode === 'numeric', `a tap on the screen focuses a field asking for digits (${JSON.stringify(field)})`);
  h.checkNoProblems(problems);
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
  await page.goto(h.suite.pageUrl);
  await page.waitForFunction(() => document.body.dataset.state !== 'loading', {timeout: 10000});
  let differing = await waitForScreen(page, screens[0]);
  await typeTokens(page, '150 Enter');
  differing += await waitForScreen(page, screens[1]);
  check(differing === 0, 'without a worker for the canvas: the weight and minutes fields' +
        (differing ? ` (${differing} pixels differ)` : ''));
  check(problems.length === 0, 'no JavaScript error or warning' + (problems.length ? ': ' + problems.join('; ') : ''));
  await page.close();
}

// The parts, in order; WEB_TEST_ONLY=name,name runs only those.
const kParts = [
  ['whole pass', (b, figures) => wholePass(b, figures)],
  ['touch', (b) => touchPass(b), 'chromium'],
  ['error stop', (b) => errorStop(b)],
  ['painted by the page', (b) => paintedByThePage(b)],
  ['sizes', (b, figures) => sizes(b, figures.sizes)],
  ['reading', (b) => reading(b), 'chromium'],
  ['keys', (b) => keys(b), 'chromium'],
  ['sound', (b) => sound(b)],
  ['failures', (b, figures, launch) => failures(b, launch)],
  ['offline', (b) => offline(b)],
  ['audit', (b) => audit(b)],
];

(async () => {
  const profiles = [];
  const launch = async (extra = []) => {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'web-browser-'));
    profiles.push(profile);
    const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                   '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
                   '--autoplay-policy=user-gesture-required', ...extra];
    if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
    return firefox
        ? puppeteer.launch({browser: 'firefox', executablePath: firefox, headless: true, userDataDir: profile})
        : puppeteer.launch({executablePath: chromium, headless: true, args: flags, ignoreDefaultArgs: ['--headless=new']});
  };
  const only = process.env.WEB_TEST_ONLY ? process.env.WEB_TEST_ONLY.split(',') : null;
  const browser = await launch();
  const figures = {sizes: []};
  try {
    for (const [name, part, needs] of kParts) {
      if ((only && !only.includes(name)) || (needs === 'chromium' && firefox)) continue;
      console.log(`-- ${name}`);
      await part(browser, figures, firefox ? null : launch);
    }
  } finally {
    await browser.close();
    for (const profile of profiles) fs.rmSync(profile, {recursive: true, force: true});
  }
  const raw = fs.statSync(pagePath).size;
  const gzipped = zlib.gzipSync(fs.readFileSync(pagePath), {level: 9}).length;
  check(raw < kMostBytes, `the page is under ${kMostBytes / 1000} kB (${raw} bytes)`);
  const keyToFrame = figures.keyToFrame || [];
  const emscripten = process.env.EMSCRIPTEN_VERSION || 'emscripten of unknown version';
  const lines = [
    `${childProcess.execFileSync(firefox || chromium, ['--version'], {stdio: ['ignore', 'pipe', 'ignore']}).toString().trim()}, ` +
        `headless${firefox ? '' : ', --disable-gpu'}, a 1600x1000 viewport at 1 device pixel per CSS pixel`,
    `sweatly.html (${emscripten}): ${raw} bytes, ${gzipped} gzipped (gzip -9)`,
    `load to first frame: ${figures.firstFrame !== undefined ? figures.firstFrame.toFixed(1) : '?'} ms`,
    `key event to canvas change: median ${keyToFrame.length ? keyToFrame[keyToFrame.length >> 1].toFixed(1) : '?'} ms, ` +
        `most ${keyToFrame.length ? keyToFrame[keyToFrame.length - 1].toFixed(1) : '?'} ms over ${keyToFrame.length} keys`,
    `idle: ${figures.idle || 'not measured'}`,
    ...figures.sizes.map((line) => `picture at ${line}`),
  ];
  console.log('\n' + lines.join('\n'));
  if (reportPath) fs.writeFileSync(reportPath, lines.join('\n') + '\n');
  console.log(h.suite.failures ? `\n${h.suite.failures} checks failed` : '\nall checks passed');
  process.exit(h.suite.failures ? 1 : 0);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
