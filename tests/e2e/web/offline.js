// The page from a web server (on WEB_TEST_PORT): it runs, its manifest
// has no fault, its service worker takes it in, and with the server gone it
// loads and runs again. Opened from disk it asks for nothing beside itself.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const h = require('./helpers');

const kTypes = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.webmanifest': 'application/manifest+json',
                '.svg': 'image/svg+xml'};

// Serves the page's folder; returns a function that stops it, open connections and all.
async function serve(dir, port) {
  const sockets = new Set();
  const server = http.createServer((request, response) => {
    const file = path.join(dir, path.basename(new URL(request.url, 'http://x').pathname));
    if (!fs.existsSync(file) || !kTypes[path.extname(file)]) {
      response.writeHead(404);
      return response.end();
    }
    response.writeHead(200, {'Content-Type': kTypes[path.extname(file)]});
    response.end(fs.readFileSync(file));
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
  return () => new Promise((resolve) => {
    server.close(resolve);
    sockets.forEach((socket) => socket.destroy());
  });
}

async function offline(browser) {
  const [screen] = h.expectedScreens(['wait|']);
  const port = Number(process.env.WEB_TEST_PORT || 18629);
  const stop = await serve(path.dirname(path.resolve(h.suite.pagePath)), port);
  const problems = [];
  const url = `http://127.0.0.1:${port}/${path.basename(h.suite.pagePath)}`;
  const page = await h.openPage(browser, problems, url);
  await h.checkScreen(page, screen, 'from a web server: the weight field');
  if (!h.suite.firefox) {
    const client = await page.target().createCDPSession();
    const manifest = await client.send('Page.getAppManifest');
    h.check(manifest.errors.length === 0 && /"short_name": "Sweatly"/.test(manifest.data || ''),
            'its manifest is read without a fault' + (manifest.errors.length ? ': ' + JSON.stringify(manifest.errors) : ''));
  }
  const controlled = await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  h.check(controlled, 'its service worker is ready');
  await stop();
  await page.reload().then(() => h.waitForStart(page), () => {});
  const again = await page.evaluate(() => document.body.dataset.state).catch(() => null);
  if (h.check(again === 'running', `with the server stopped it loads again (${again})`)) {
    await h.checkScreen(page, screen, 'and runs');
  }
  h.checkNoProblems(problems);
  await page.close();

  // From disk: no manifest, no worker, no request but the file itself.
  const requests = [];
  const disk = await h.newPage(browser, problems);
  // Its painter's worker comes from the page itself, as a blob.
  disk.on('request', (request) => { if (!/^(data|blob):/.test(request.url())) requests.push(request.url()); });
  await disk.goto(h.suite.pageUrl);
  await h.waitForStart(disk);
  const linked = await disk.evaluate(() => document.querySelector('link[rel=manifest]') !== null);
  const others = requests.filter((url) => url !== h.suite.pageUrl);
  h.check(!linked && others.length === 0, `from disk the page asks for nothing but itself (${others.join(', ')})`);
  await disk.close();
}

module.exports = {offline};
