// The audio context runs only while a tone is due: suspended while idle
// after the first key, running for a bell and suspended again after it,
// never running while muted; Mute and the picture's shape are remembered
// over a reload.
'use strict';
const h = require('./helpers');

const state = (page) => page.evaluate(() => SweatlyPage.audioState());
const waitForState = (page, wanted, timeout = h.kStepTimeout) =>
  page.waitForFunction((wanted) => SweatlyPage.audioState() === wanted, {timeout}, wanted).then(() => true, () => false);

async function sound(browser) {
  const problems = [];
  const page = await h.openPage(browser, problems);
  await h.typeTokens(page, '150 Enter 30 Enter');
  h.check(await waitForState(page, 'suspended'), `idle after keys that ring nothing: ${await state(page)}`);
  const tones = await page.evaluate(() => SweatlyPage.record.tones.length);
  await page.keyboard.press('ArrowUp');  // on the first activity: the bell
  await page.waitForFunction((tones) => SweatlyPage.record.tones.length > tones, {timeout: h.kStepTimeout}, tones);
  // Resumed as the bell is queued; a browser may take a moment to say so.
  // (Firefox without a sound device never runs a context.)
  if (!h.suite.firefox) {
    h.check(await waitForState(page, 'running', 200), `running for the bell: ${await state(page)}`);
    h.check(await waitForState(page, 'suspended', 1500), `suspended again after it: ${await state(page)}`);
  }
  await page.click('#mute');
  await page.keyboard.press('ArrowUp');
  await h.sleep(100);
  const last = await page.evaluate(() => SweatlyPage.record.tones[SweatlyPage.record.tones.length - 1]);
  h.check(await state(page) === 'suspended' && last.start === null, `muted, a bell leaves it suspended: ${await state(page)}`);
  const square = () => page.$eval('#square', (e) => e.getAttribute('aria-pressed'));
  if ((await square()) !== 'true') await page.click('#square');
  await page.reload();
  await h.waitForStart(page);
  h.check(await page.$eval('#mute', (e) => e.getAttribute('aria-pressed')) === 'true', 'Mute is still pressed after a reload');
  h.check(await square() === 'true', 'and so is Square pixels');
  await page.click('#square');
  await page.click('#mute');
  await page.reload();
  await h.waitForStart(page);
  h.check(await page.$eval('#mute', (e) => e.getAttribute('aria-pressed')) === 'false', 'and sound on after one more');
  h.checkNoProblems(problems);
  await page.close();
}

module.exports = {sound};
