// The page at the sizes people open it at, phones included: the picture
// fills its room (a whole number of device pixels per picture pixel where
// that fills most of it, the largest size that fits otherwise), the
// screen and every control inside the window, and in a screenshot every
// one of the 400 picture rows drawn, each as tall as the others.
'use strict';
const h = require('./helpers');

const kSizes = [
  // width, height, phone (3 device pixels a CSS pixel, touch)
  [390, 844, true],
  [844, 390, true],
  [1280, 720, false],
  [1366, 768, false],
  [1920, 1080, false],
  [640, 480, false],
];

// Stripes, a picture row light and the next dark, for the screenshot, once
// the painter says it has painted them and the page has shown a frame more.
async function paintStripes(page) {
  const before = await page.evaluate((width, height) => {
    const pixels = new Uint8Array(width * height * 4);
    for (let i = 0; i < pixels.length; i += 4) pixels.fill(Math.floor(i / 4 / width) % 2 ? 0 : 255, i, i + 3), pixels[i + 3] = 255;
    const frames = SweatlyPage.record.framesAskedFor;
    SweatlyPainter.paint(pixels, 0, 0, width, height, true);
    return frames;
  }, h.kWidth, h.kHeight);
  await page.waitForFunction((before) => SweatlyPage.record.framesAskedFor > before, {timeout: h.kStepTimeout}, before);
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

// The runs of light and dark device pixels down the screenshot's column x
// from top to bottom (device pixels): their lengths.
function runsDown(shot, x, top, bottom) {
  const runs = [];
  let light = null;
  for (let y = top; y < bottom; y++) {
    const at = (y * shot.width + x) * 4;
    const now = shot.pixels[at] + shot.pixels[at + 1] + shot.pixels[at + 2] > 3 * 127;
    if (now === light) runs[runs.length - 1]++;
    else runs.push(1), light = now;
  }
  return runs;
}

async function geometry(page) {
  return page.evaluate(() => {
    const inside = (r) => r.left >= -0.01 && r.top >= -0.01 && r.right <= innerWidth + 0.01 && r.bottom <= innerHeight + 0.01;
    const rect = (e) => e.getBoundingClientRect();
    const controls = Array.from(document.querySelectorAll('button')).filter((b) => b.offsetParent !== null);
    const outside = controls.filter((b) => !inside(rect(b))).map((b) => b.textContent.trim() || b.getAttribute('aria-label'));
    const canvas = rect(document.getElementById('screen')), stage = rect(document.getElementById('stage'));
    return {canvas: {left: canvas.left, top: canvas.top, width: canvas.width, height: canvas.height},
            stage: {width: stage.width, height: stage.height}, screenInside: inside(canvas), outside,
            controls: controls.length, ratio: devicePixelRatio, shown: SweatlyLayout.shown()};
  });
}

// Whether the size keeps to the rule, in device pixels.
// grain: the picture's sizes are a whole number of these device pixels.
function sizeFollowsTheRule(size, room, square, grain) {
  const [across, down] = square ? [1, 1] : [3, 4];
  const times = size.width / (720 * across);
  const whole = Number.isInteger(times) && size.height === 400 * down * times;
  if (size.width > room.width || size.height > room.height) return false;
  if (whole) return size.width >= 0.8 * room.width || size.height >= 0.8 * room.height;
  const aspect = square ? 1.8 : 4 / 3;
  const wholeFits = Math.floor(Math.min(room.width / (720 * across), room.height / (400 * down)));
  const wholeFills = wholeFits >= 1 &&
      (720 * across * wholeFits >= 0.8 * room.width || 400 * down * wholeFits >= 0.8 * room.height);
  return !wholeFills && Math.abs(size.width / size.height - aspect) < 0.01 &&
      (room.width - size.width < 2 * grain || room.height - size.height < 2 * grain);
}

async function oneSize(browser, [width, height, phone], square, figures) {
  const problems = [];
  const page = phone ? await h.openPhone(browser, problems, width, height)
                     : await h.openPage(browser, problems, undefined, {width, height, deviceScaleFactor: 1});
  // The shape is remembered: set as this check wants it.
  const pressed = async () => (await page.$eval('#square', (e) => e.getAttribute('aria-pressed'))) === 'true';
  if ((await pressed()) !== square) await page.click('#square');
  await page.waitForFunction((square) => SweatlyLayout.shown() &&
      document.getElementById('square').getAttribute('aria-pressed') === String(square), {}, square);
  const where = `${width}x${height}${phone ? ' (phone)' : ''}${square ? ', square pixels' : ''}`;
  const g = await geometry(page);
  const size = {width: g.shown.width, height: g.shown.height};
  const room = {width: Math.floor(g.stage.width * g.ratio), height: Math.floor(g.stage.height * g.ratio)};
  figures.push(`${where}: ${size.width}x${size.height} device pixels (${(size.width / g.ratio).toFixed(0)}x` +
               `${(size.height / g.ratio).toFixed(0)} CSS) in a room of ${room.width}x${room.height}`);
  h.check(sizeFollowsTheRule(size, room, square, Math.round(g.ratio)), `${where}: the picture is ${size.width}x${size.height} in ${room.width}x${room.height}`);
  h.check(g.screenInside && g.outside.length === 0 && g.controls >= 4,
          `${where}: the screen and all ${g.controls} controls inside the window` + (g.outside.length ? ` (outside: ${g.outside})` : ''));
  if (phone && !h.suite.firefox) {  // Firefox emulates no touch
    const hint = await page.$eval('#turn-hint', (e) => getComputedStyle(e).display !== 'none');
    h.check(hint === height > width, `${where}: ${hint ? 'a' : 'no'} hint to turn the phone`);
  }
  await paintStripes(page);
  const shot = h.decodePng(Buffer.from(await page.screenshot({encoding: 'base64'}), 'base64'));
  const top = Math.round(g.canvas.top * g.ratio), left = Math.round(g.canvas.left * g.ratio);
  // The picture's first row is light, the page around it black: where it starts.
  const x = left + Math.round(4.5 * size.width / 720);
  let start = Math.max(0, top - 2);
  while (start < top + 2 && shot.pixels[(start * shot.width + x) * 4] < 128) start++;
  const runs = runsDown(shot, x, start, start + size.height);
  if (process.env.WEB_TEST_DEBUG) console.log(top, start, g.canvas.top, [...Array(8).keys()].map((i) => shot.pixels[((top - 2 + i) * shot.width + x) * 4]).join(" "), [...Array(8).keys()].map((i) => shot.pixels[((start + size.height - 4 + i) * shot.width + x) * 4]).join(" "));
  const whole = size.height % 400 === 0;
  const spread = Math.max(...runs) - Math.min(...runs);
  if (process.env.WEB_TEST_DEBUG) console.log(JSON.stringify(runs));
  h.check(runs.length === 400 && spread <= (whole ? 0 : 1),
          `${where}: all 400 rows drawn, ${whole ? 'each' : 'within a device pixel of'} ${size.height / 400} device pixels tall ` +
          `(${runs.length} rows of ${Math.min(...runs)} to ${Math.max(...runs)})`);
  h.checkNoProblems(problems, ` at ${where}`);
  if (square) await page.click('#square');  // back to the 4:3 shape, for the pages after
  await page.close();
}

// Full screen and back: the picture takes the whole screen while it lasts.
async function fullScreen(browser) {
  const problems = [];
  const page = await h.openPage(browser, problems, undefined, {width: 1280, height: 720, deviceScaleFactor: 1});
  const before = await page.evaluate(() => SweatlyLayout.shown().height);
  await page.click('#full');
  const entered = await page.waitForFunction(() => document.fullscreenElement !== null &&
      document.getElementById('full').textContent === 'Leave full screen', {timeout: h.kStepTimeout}).then(() => true, () => false);
  h.check(entered, 'Full screen puts the page in full screen, and its button says how to leave');
  await page.click('#full');
  const left = await page.waitForFunction(() => document.fullscreenElement === null, {timeout: h.kStepTimeout})
      .then(() => true, () => false);
  const after = await page.evaluate(() => SweatlyLayout.shown().height);
  h.check(left && after === before, `and leaves it again, the picture as it was (${before}, ${after})`);
  h.checkNoProblems(problems);
  await page.close();
}

// A phone's keyboard takes the lower part of the window (the visible part,
// visualViewport, shrinks; a stand-in here): the screen and every control
// move above it.
async function aboveTheKeyboard(browser) {
  const problems = [];
  const page = await h.newPage(browser, problems);
  await page.evaluateOnNewDocument(() => {
    const view = new EventTarget();
    let height = null;
    Object.defineProperties(view, {
      width: {get: () => innerWidth}, height: {get: () => (height === null ? innerHeight : height)},
      scale: {value: 1}, offsetTop: {value: 0}, offsetLeft: {value: 0},
    });
    Object.defineProperty(window, 'visualViewport', {get: () => view});
    window.showKeyboard = (covered) => {
      height = innerHeight - covered;
      view.dispatchEvent(new Event('resize'));
    };
  });
  await page.emulate({viewport: {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
                      userAgent: await browser.userAgent()});
  await page.goto(h.suite.pageUrl);
  await h.waitForStart(page);
  const lowest = await page.evaluate(() => {
    window.showKeyboard(330);
    const shown = Array.from(document.querySelectorAll('button, canvas')).filter((e) => e.offsetParent !== null);
    return {bottom: Math.max(...shown.map((e) => e.getBoundingClientRect().bottom)), visible: innerHeight - 330};
  });
  h.check(lowest.bottom <= lowest.visible + 0.01,
          `with a keyboard over the lower 330 of 844 CSS pixels, all is above it (lowest at ${lowest.bottom})`);
  h.checkNoProblems(problems);
  await page.close();
}

async function sizes(browser, figures) {
  await fullScreen(browser);
  await aboveTheKeyboard(browser);
  for (const size of kSizes) await oneSize(browser, size, false, figures);
  await oneSize(browser, [1280, 720, false], true, figures);
  await oneSize(browser, [1920, 1080, false], true, figures);
}

module.exports = {sizes};
