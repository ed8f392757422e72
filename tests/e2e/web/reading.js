// The page as a screen reader has it, from the browser's accessibility
// tree: a whole pass where the polite live region says, at each step, the
// field being typed in and what it holds, the highlighted activity with its
// place at each move, the total, the closing question and the end, never a
// frame's character; the text mirror without them, the highlight marked;
// the page's controls named and reached with Tab, which the program leaves
// to the page.
'use strict';
const h = require('./helpers');

const kFrame = /[\u2500-\u257f\u2591-\u2593\u2191\u2193]/;
const kWeight = 'Your Current Weight:', kMinutes = 'Length Of Time Your Performed Exersize (mins.):';
const kActivities = ['Badminton', 'Basketball', 'Bicycling (5mph)', 'Bicycling (10mph)', 'Climbing (5% incline+)',
  'Dancing (Aerobic)', 'Dancing (Slow)', 'Football', 'Golf (carrying clubs)', 'Gymnastics', 'Rowing machine',
  'Running (6mph)', 'Running (8mph)', 'Running (10mph)', 'Skiing', 'Swimming (medium pace)', 'Tennis', 'Volleyball',
  'Walking (3mph)', 'Walking (4mph)'];

// Keys, and what the live region says after them.
const kPass = [
  ['', `Sweatly V.1.0 - Your Exercise Calorie Counter. ${kWeight} empty`],
  ['1', `${kWeight} 1`],
  ['5', `${kWeight} 15`],
  ['0', `${kWeight} 150`],
  ['Enter', `${kMinutes} empty`],
  ['3', `${kMinutes} 3`],
  ['0', `${kMinutes} 30`],
  ['Enter', 'Badminton, 1 of 20'],
  ...kActivities.slice(1).map((name, n) => ['Down', `${name}, ${n + 2} of 20`]),
  ['Up', 'Walking (3mph), 19 of 20'],
  ['Up', 'Volleyball, 18 of 20'],
  ['Enter', 'TOTAL CALORIES BURNT: 102'],
  ['', 'Do Another Calculation? <Y/N>'],
  ['N', 'The program has ended.'],
];

// The texts under an accessibility node, depth first.
function textUnder(nodes, node) {
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const texts = [];
  const walk = (n) => {
    if (n.role && n.role.value === 'StaticText') texts.push(n.name.value);
    for (const child of n.childIds || []) if (byId.has(child)) walk(byId.get(child));
  };
  walk(node);
  return texts.join('');
}

async function liveRegions(client) {
  const {nodes} = await client.send('Accessibility.getFullAXTree');
  const polite = (n) => (n.properties || []).some((p) => p.name === 'live' && p.value.value === 'polite');
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  // The regions' roots: polite nodes whose parent is not.
  const roots = nodes.filter((n) => polite(n) && !(n.parentId && byId.has(n.parentId) && polite(byId.get(n.parentId))));
  return roots.map((n) => textUnder(nodes, n));
}

async function announcedPass(browser) {
  const problems = [];
  const page = await h.openPage(browser, problems);
  const client = await page.target().createCDPSession();
  await client.send('Accessibility.enable');
  const wrong = [], framed = [];
  let regions = 0, count = 0;
  for (const [keys, expected] of kPass) {
    for (const key of h.pressesOf(keys)) await page.keyboard.press(key);
    await page.waitForFunction((count) => SweatlyPage.record.announcements.length > count, {timeout: h.kPauseTimeout}, count)
        .catch(() => {});
    count = await page.evaluate(() => SweatlyPage.record.announcements.length);
    const said = await liveRegions(client);
    regions = Math.max(regions, said.length);
    if (said[0] !== expected) wrong.push(`after ${keys || 'nothing'}: "${said[0]}", not "${expected}"`);
    if (kFrame.test(said.join(''))) framed.push(said.join(''));
  }
  h.check(regions === 1, `one polite live region in the accessibility tree (${regions})`);
  h.check(wrong.length === 0, `the live region says each step of a whole pass (${kPass.length} steps)` +
          (wrong.length ? ': ' + wrong.slice(0, 4).join('; ') : ''));
  const all = await page.evaluate(() => SweatlyPage.record.announcements);
  h.check(all.length === kPass.length, `one announcement a step (${all.length})`);
  h.check(!all.some((text) => kFrame.test(text)) && framed.length === 0, 'no announcement holds a frame\'s character');
  h.checkNoProblems(problems);
  await page.close();
}

// The text mirror in the list, as the tree has it.
async function mirror(browser) {
  const problems = [];
  const page = await h.openPage(browser, problems);
  await h.typeTokens(page, '150 Enter 30 Enter Down');
  await page.waitForFunction(() => /Basketball, 2 of 20/.test(document.getElementById('screen-text').textContent));
  const client = await page.target().createCDPSession();
  const {root} = await client.send('DOM.getDocument');
  const {nodeId} = await client.send('DOM.querySelector', {nodeId: root.nodeId, selector: '#screen-text'});
  const {node} = await client.send('DOM.describeNode', {nodeId});
  const {nodes} = await client.send('Accessibility.getFullAXTree');
  const pre = nodes.find((n) => n.backendDOMNodeId === node.backendNodeId);
  const text = pre ? textUnder(nodes, pre) : '';
  const lines = text.split('\n');
  h.check(text && !kFrame.test(text) && lines.some((line) => /Basketball +\(highlighted: Basketball, 2 of 20\)/.test(line)) &&
          lines.some((line) => line.trim() === 'Badminton'),
          'the text mirror has the rows without frame characters, the highlighted activity marked');
  h.checkNoProblems(problems);
  await page.close();
}

// The controls by keyboard: Tab leaves the screen, and Mute and Copy
// screen are reached, named, and work with the keyboard.
async function controlsByKeyboard(browser) {
  const problems = [];
  const page = await h.openPage(browser, problems);
  const focused = () => page.evaluate(() => {
    const e = document.activeElement;
    return {id: e.id, name: e.getAttribute('aria-label') || e.textContent.trim()};
  });
  const start = await focused();
  h.check(start.id === 'keys' && /screen/.test(start.name), `the screen has the keys on load, named "${start.name}"`);
  const reached = [];
  for (let i = 0; i < 4; i++) {
    await page.keyboard.press('Tab');
    reached.push(await focused());
  }
  const names = reached.map((e) => e.name);
  h.check(names.slice(0, 3).join(', ') === 'Mute, Copy screen, Square pixels',
          `Tab from the screen reaches the page's controls in order: ${names.join(', ')}`);
  await page.keyboard.down('Shift');
  for (let i = 0; i < 4; i++) await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  h.check((await focused()).id === 'keys', 'Shift+Tab comes back to the screen');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Enter');
  h.check(await page.$eval('#mute', (e) => e.getAttribute('aria-pressed')) === 'true', 'Enter on Mute mutes');
  await page.keyboard.press(' ');
  h.check(await page.$eval('#mute', (e) => e.getAttribute('aria-pressed')) === 'false', 'Space on it again unmutes');
  await page.evaluate(() => {
    navigator.clipboard.writeText = (text) => { window.copiedText = text; return Promise.resolve(); };
  });
  await page.keyboard.press('Tab');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.copiedText !== undefined, {timeout: h.kStepTimeout}).catch(() => {});
  const copied = await page.evaluate(() => window.copiedText || '');
  h.check(copied.split('\n').length === 25 && /Your Current Weight:/.test(copied), 'Copy screen by keyboard puts the 25 rows on the clipboard');
  h.checkNoProblems(problems);
  await page.close();
}

async function reading(browser) {
  await announcedPass(browser);
  await mirror(browser);
  await controlsByKeyboard(browser);
}

module.exports = {reading};
