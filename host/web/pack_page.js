// Finishes the page the compiler wrote: puts in the loader and the icon,
// turns the program's script into one that the loader checks and starts,
// and writes beside the page what a web server needs to make it
// installable and usable offline: its manifest, its icon and its service
// worker. Opened from disk, the page needs none of them.
//
//   node pack_page.js PAGE.html LOADER.js ICON.svg OFFLINE.js
'use strict';
const fs = require('fs');
const path = require('path');

const [pagePath, loaderPath, iconPath, offlinePath] = process.argv.slice(2);
const read = (file) => fs.readFileSync(file, 'utf8');

// The same hash as the loader's.
function hash(text) {
  let value = 0x811c9dc5;
  for (let i = 0; i < text.length; i++) value = Math.imul(value ^ text.charCodeAt(i), 0x01000193);
  return (value >>> 0).toString(16);
}

function replaceOnce(text, marker, by) {
  const at = text.indexOf(marker);
  if (at < 0 || text.indexOf(marker, at + 1) >= 0) throw new Error(`${pagePath}: not one ${marker}`);
  return text.slice(0, at) + by + text.slice(at + marker.length);
}

let page = read(pagePath);
const icon = read(iconPath).trim();
page = replaceOnce(page, '{{{ ICON }}}', 'data:image/svg+xml,' + encodeURIComponent(icon).replace(/%20/g, ' '));
page = replaceOnce(page, '{{{ LOADER }}}', read(loaderPath).trim());
// The compiler's script is the last one: everything after the loader's.
const start = page.lastIndexOf('<script>'), end = page.lastIndexOf('</script>');
if (start < 0 || end < start || page.lastIndexOf('{{{') >= 0) throw new Error(`${pagePath}: not as the compiler writes it`);
const program = page.slice(start + '<script>'.length, end);
page = page.slice(0, start) +
    `<script type="text/plain" id="sweatly-program" data-length="${program.length}" data-hash="${hash(program)}">` +
    program + page.slice(end);
fs.writeFileSync(pagePath, page);

const dir = path.dirname(pagePath), name = path.basename(pagePath);
const manifest = {
  name: 'Sweatly: a calorie calculator',
  short_name: 'Sweatly',
  description: 'A calorie calculator from the PC era',
  start_url: './' + name,
  scope: './',
  display: 'standalone',
  background_color: '#000000',
  theme_color: '#0000aa',
  icons: [{src: 'sweatly-icon.svg', sizes: 'any', type: 'image/svg+xml'}],
};
fs.writeFileSync(path.join(dir, 'sweatly.webmanifest'), JSON.stringify(manifest, null, 2) + '\n');
fs.writeFileSync(path.join(dir, 'sweatly-icon.svg'), icon + '\n');
const offline = read(offlinePath).replace('PAGE_NAME', name).replace('PAGE_HASH', hash(page));
fs.writeFileSync(path.join(dir, 'sweatly-offline.js'), offline);
