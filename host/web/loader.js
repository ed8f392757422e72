// Starts the page's program once the whole file has been read, if it came
// whole and the browser can run it; says so otherwise. The program (the
// page's scripts and its WebAssembly) waits in a script element that is
// not run, with its length and a hash: a file cut short or damaged in
// transit runs nothing and is told apart from a browser without
// WebAssembly.
(function () {
  'use strict';
  function say(text) {
    var message = document.getElementById('message');
    message.textContent = 'Sweatly could not start: ' + text;
    message.hidden = false;
    document.body.dataset.state = 'failed';
  }

  // FNV-1a over the text's UTF-16 code units, as the build computes it.
  function hash(text) {
    var value = 0x811c9dc5;
    for (var i = 0; i < text.length; i++) value = Math.imul(value ^ text.charCodeAt(i), 0x01000193);
    return (value >>> 0).toString(16);
  }

  document.addEventListener('DOMContentLoaded', function () {
    var program = document.getElementById('sweatly-program');
    var text = program ? program.text : '';
    if (!program || text.length !== Number(program.dataset.length) || hash(text) !== program.dataset.hash) {
      say('the file is damaged: download it again.');
    } else if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      say('this browser has no WebAssembly, or has it switched off. Open the page in one that has it.');
    } else {
      var script = document.createElement('script');
      script.text = text;
      document.body.appendChild(script);
    }
  });
})();
