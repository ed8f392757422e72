// axe-core's audit (the WCAG 2.0, 2.1 and 2.2 A and AA rules and its best
// practices) finds nothing at the start, in the activity list, at the
// closing question and after the end, on a laptop's window and on a phone.
'use strict';
const path = require('path');
const h = require('./helpers');

const kTags = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22a', 'wcag22aa', 'best-practice'];
const kAxe = path.join(__dirname, 'node_modules', 'axe-core', 'axe.min.js');

// Keys to each state, and how to know it has come.
const kStates = [
  ['at the start', '', () => /Your Current Weight: empty/.test(document.getElementById('announce').textContent)],
  ['in the list', '150 Enter 30 Enter Down', () => /Basketball, 2 of 20/.test(document.getElementById('announce').textContent)],
  ['at the closing question', 'Enter', () => /Do Another Calculation/.test(document.getElementById('announce').textContent)],
  ['after the end', 'N', () => document.body.dataset.state === 'ended'],
];

async function violations(page) {
  return page.evaluate((tags) => axe.run(document, {runOnly: {type: 'tag', values: tags}, resultTypes: ['violations']})
      .then((r) => r.violations.map((v) => `${v.id} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`)), kTags);
}

async function auditAt(browser, where, open) {
  const problems = [];
  const page = await open(problems);
  await page.addScriptTag({path: kAxe});
  for (const [state, keys, arrived] of kStates) {
    await h.typeTokens(page, keys);
    await page.waitForFunction(arrived, {timeout: h.kPauseTimeout});
    const found = await violations(page);
    h.check(found.length === 0, `axe-core at ${where}, ${state}: no violation` + (found.length ? ': ' + found.join('; ') : ''));
  }
  h.checkNoProblems(problems);
  await page.close();
}

async function audit(browser) {
  await auditAt(browser, '1280x800', (problems) =>
    h.openPage(browser, problems, undefined, {width: 1280, height: 800, deviceScaleFactor: 1}));
  if (!h.suite.firefox) await auditAt(browser, '390x844 (phone)', (problems) => h.openPhone(browser, problems, 390, 844));
}

module.exports = {audit};
