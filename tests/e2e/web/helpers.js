// What the browser suite's parts share: the checks and their count, the
// native screens to compare with, pages opened with their problems
// watched, keys typed, the canvas's picture, screenshots' pixels.
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

const kWidth = 720, kHeight = 400;
const kStepTimeout = 3000;
const kPauseTimeout = 12000;  // the five seconds' pause and more

const suite = {failures: 0, pagePath: null, pageUrl: null, expectedTool: null, firefox: null};

function check(ok, what) {
  console.log((ok ? 'ok     ' : 'FAILED ') + what);
  if (!ok) suite.failures++;
  return ok;
}

const sleep = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

// The native screens for steps of MODE|KEYS (see expected_screens.cpp):
// for each step the four blink phases' pictures, and the report of an end.
function expectedScreens(steps) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'web-expected-'));
  childProcess.execFileSync(suite.expectedTool, [dir, ...steps]);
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
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) count++;
  return count;
}

// Waits until the picture is the screen at one of its blink phases; the
// fewest differing pixels seen when it does not become that.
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
    await sleep(40);
  } while (Date.now() < until);
  return fewest;
}

async function checkScreen(page, screen, what, timeout) {
  const differing = await waitForScreen(page, screen, timeout);
  return check(differing === 0, what + (differing ? ` (${differing} pixels differ)` : ''));
}

// Presses keys as a US keyboard sends them: tokens as expected_screens takes them.
const kNamedKeys = {Enter: 'Enter', Esc: 'Escape', Backspace: 'Backspace', Up: 'ArrowUp', Down: 'ArrowDown'};
function pressesOf(keys) {
  const presses = [];
  for (let token of keys.split(' ').filter(Boolean)) {
    let count = 1;
    const star = token.indexOf('*');
    if (star >= 0) [token, count] = [token.slice(0, star), Number(token.slice(star + 1))];
    for (let i = 0; i < count; i++) {
      if (kNamedKeys[token]) presses.push(kNamedKeys[token]);
      else presses.push(...token);
    }
  }
  return presses;
}

async function typeTokens(page, keys) {
  for (const key of pressesOf(keys)) await page.keyboard.press(key);
}

// A new page whose JavaScript errors and warnings go to problems.
async function newPage(browser, problems) {
  const page = await browser.newPage();
  page.on('console', (message) => {
    if (['error', 'warn', 'warning'].includes(message.type())) problems.push(`console ${message.type()}: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push('page error: ' + error.message));
  return page;
}

async function waitForStart(page) {
  await page.waitForFunction(() => document.body.dataset.state !== 'loading', {timeout: 10000});
}

async function openPage(browser, problems, url = suite.pageUrl, viewport = {width: 1600, height: 1000, deviceScaleFactor: 1}) {
  const page = await newPage(browser, problems);
  await page.setViewport(viewport);
  await page.goto(url);
  await waitForStart(page);
  return page;
}

// A phone, touch and all.
async function openPhone(browser, problems, width, height) {
  const page = await newPage(browser, problems);
  await page.emulate({viewport: {width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
                      userAgent: await browser.userAgent()});
  await page.goto(suite.pageUrl);
  await waitForStart(page);
  return page;
}

function checkNoProblems(problems, what = '') {
  check(problems.length === 0, `no JavaScript error or warning${what}` + (problems.length ? ': ' + problems.join('; ') : ''));
}

// The pixels of a PNG as RGBA rows: 8 bits a channel, RGB or RGBA, not
// interlaced, as browsers' screenshots are.
function decodePng(buffer) {
  let at = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at), type = buffer.toString('latin1', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      [width, height] = [body.readUInt32BE(0), body.readUInt32BE(4)];
      if (body[8] !== 8 || body[12] !== 0 || ![2, 6].includes(body[9])) throw new Error('a PNG of another kind');
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data)), stride = width * channels;
  const pixels = Buffer.alloc(width * height * 4);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)], line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let x = 0; x < stride; x++) {
      const left = x >= channels ? line[x - channels] : 0, up = previous[x], corner = x >= channels ? previous[x - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - corner, pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - corner);
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
      }
      line[x] = (line[x] + predicted) & 0xFF;
    }
    for (let x = 0; x < width; x++) {
      for (let c = 0; c < 3; c++) pixels[(y * width + x) * 4 + c] = line[x * channels + c];
      pixels[(y * width + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    previous = line;
  }
  return {width, height, pixels};
}

module.exports = {
  kWidth, kHeight, kStepTimeout, kPauseTimeout, suite, check, sleep, expectedScreens, canvasPixels,
  waitForScreen, checkScreen, pressesOf, typeTokens, newPage, waitForStart, openPage, openPhone, checkNoProblems,
  decodePng,
};
