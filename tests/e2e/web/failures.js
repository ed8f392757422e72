// A page that cannot run says why within a few seconds, with no
// JavaScript error: a file cut short at half, at nine tenths or by its
// last 300 bytes, one with a byte of its program changed, and a browser
// without WebAssembly (taken away, or with the JIT switched off).
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const h = require('./helpers');

const kMessageWithin = 5000;
const kDamaged = /could not start: the file is damaged: download it again/;
const kNoWebAssembly = /could not start: this browser has no WebAssembly/;

function damagedCopies(html) {
  const program = html.indexOf('id="sweatly-program"');
  const middle = program + Math.floor((html.length - program) / 2);
  // A base64 letter of the WebAssembly changed for another.
  const payload = html.indexOf('base64,', program) + 5000;
  const changed = html.slice(0, payload) + (html[payload] === 'A' ? 'B' : 'A') + html.slice(payload + 1);
  return [
    ['cut at half', html.slice(0, html.length >> 1)],
    ['cut at nine tenths', html.slice(0, Math.floor(html.length * 0.9))],
    ['without its last 300 bytes', html.slice(0, html.length - 300)],
    ['with a byte of its program changed', changed],
    ['cut in the middle of its program', html.slice(0, middle)],
  ];
}

async function saysWithin(page, url, pattern, what) {
  const problems = [];
  page.on('console', (message) => {
    if (['error', 'warn', 'warning'].includes(message.type())) problems.push(`console ${message.type()}: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push('page error: ' + error.message));
  const started = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.state === 'failed', {timeout: kMessageWithin}).catch(() => {});
  const took = Date.now() - started;
  const text = await page.$eval('#message', (e) => (e.hidden ? '' : e.textContent));
  h.check(pattern.test(text) && took <= kMessageWithin, `${what}: "${text}" after ${took} ms`);
  h.check(problems.length === 0, `${what}: no JavaScript error` + (problems.length ? ': ' + problems.join('; ') : ''));
}

async function failures(browser, launch) {
  const html = fs.readFileSync(h.suite.pagePath, 'utf8');
  for (const [what, copy] of damagedCopies(html)) {
    const file = path.join(os.tmpdir(), `web-damaged-${process.pid}.html`);
    fs.writeFileSync(file, copy);
    const page = await browser.newPage();
    await saysWithin(page, 'file://' + file, kDamaged, `a file ${what}`);
    await page.close();
    fs.rmSync(file);
  }
  const bare = await browser.newPage();
  await bare.evaluateOnNewDocument(() => { delete window.WebAssembly; });
  await saysWithin(bare, h.suite.pageUrl, kNoWebAssembly, 'a browser without WebAssembly');
  await bare.close();
  if (launch) {
    const jitless = await launch(['--js-flags=--jitless']);
    await saysWithin(await jitless.newPage(), h.suite.pageUrl, kNoWebAssembly, 'a browser without its JIT');
    await jitless.close();
  }
}

module.exports = {failures};
