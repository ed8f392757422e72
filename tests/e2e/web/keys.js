// Keys as other layouts, systems and hands give them: AltGr reported as
// Ctrl and Alt or as Alt alone, a dead key composed by the browser or
// followed by Space, paste (and the ways to ask for it), a click on the
// page's margin before typing.
'use strict';
const h = require('./helpers');

// CDP's modifier bits.
const kAlt = 1, kCtrl = 2, kShift = 8;

// Ways of typing ~ then ` into the weight field on a German layout.
const kTildeAndGrave = [
  ['AltGr as Ctrl and Alt, the grave composed', [['~', 'BracketRight', kCtrl | kAlt], ['Dead', 'Equal', kShift], ['`', 'Space', 0]]],
  ['AltGr as Alt alone, the dead key then Space', [['~', 'BracketRight', kAlt], ['Dead', 'Equal', kShift], [' ', 'Space', 0]]],
];

async function press(client, key, code, modifiers) {
  const text = key.length === 1 ? key : undefined;
  await client.send('Input.dispatchKeyEvent', {type: text ? 'keyDown' : 'rawKeyDown', key, code, modifiers, text});
  await client.send('Input.dispatchKeyEvent', {type: 'keyUp', key, code, modifiers});
}

async function otherLayouts(browser) {
  const [screen] = h.expectedScreens(['wait|~`']);
  for (const [what, presses] of kTildeAndGrave) {
    const problems = [];
    const page = await h.openPage(browser, problems);
    const client = await page.target().createCDPSession();
    for (const [key, code, modifiers] of presses) await press(client, key, code, modifiers);
    await h.checkScreen(page, screen, `German layout, ${what}: ~\` in the weight field`);
    h.checkNoProblems(problems);
    await page.close();
  }
}

async function paste(browser) {
  const screens = h.expectedScreens(['wait|150', 'wait|150 Enter 3']);
  const problems = [];
  const page = await h.openPage(browser, problems);
  const pasteText = (text) => page.$eval('#keys', (field, text) => {
    const data = new DataTransfer();
    data.setData('text/plain', text);
    field.dispatchEvent(new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true}));
  }, text);
  await pasteText('150');
  await h.checkScreen(page, screens[0], 'a paste of "150" types it into the weight field');
  // A line break is Enter; then more than the program keeps typed ahead (é, which a field ignores): one bell.
  const tones = await page.evaluate(() => SweatlyPage.record.tones.length);
  await pasteText('\n3' + '\u00e9'.repeat(40));
  await h.checkScreen(page, screens[1], 'a line break in a paste is Enter');
  await page.waitForFunction((tones) => SweatlyPage.record.tones.length > tones, {timeout: h.kStepTimeout}, tones).catch(() => {});
  await h.sleep(300);
  const bells = await page.evaluate((tones) => SweatlyPage.record.tones.length - tones, tones);
  h.check(bells === 1, `a paste beyond what the program keeps rings one bell (${bells})`);
  // The browser's own ways to paste are left to it.
  const prevented = await page.evaluate(() => {
    const field = document.getElementById('keys');
    const ways = [{key: 'v', code: 'KeyV', ctrlKey: true}, {key: 'Insert', code: 'Insert', shiftKey: true},
                  {key: 'v', code: 'KeyV', metaKey: true}];
    return ways.map((way) => {
      const event = new KeyboardEvent('keydown', Object.assign({bubbles: true, cancelable: true}, way));
      field.dispatchEvent(event);
      return event.defaultPrevented;
    });
  });
  h.check(prevented.every((p) => !p), `Ctrl+V, Shift+Insert and Meta+V are left to the browser to paste (${prevented})`);
  h.checkNoProblems(problems);
  await page.close();
}

// A click on the margin beside the screen, then keys.
async function marginClick(browser) {
  const [screen] = h.expectedScreens(['wait|42']);
  const problems = [];
  const page = await h.openPage(browser, problems);
  const box = await page.$eval('#screen', (e) => e.getBoundingClientRect().toJSON());
  await page.mouse.click(Math.max(2, box.left / 2), box.top + box.height / 2);
  await page.mouse.click(await page.evaluate(() => innerWidth - 3), 3);
  h.check(await page.evaluate(() => document.activeElement.id) === 'keys', 'clicks on the margins leave the keys with the screen');
  await page.keyboard.type('42');
  await h.checkScreen(page, screen, 'keys typed after the clicks reach the program');
  h.checkNoProblems(problems);
  await page.close();
}

async function keys(browser) {
  await otherLayouts(browser);
  await paste(browser);
  await marginClick(browser);
}

module.exports = {keys};
