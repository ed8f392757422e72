// The canvas's painter: rectangles of the program's picture painted on
// animation frames. The canvas goes to a worker that paints on frames of
// its own, so that a cursor blink costs the page's thread no frame; where
// a browser cannot hand a canvas to a worker, the page paints it itself.
var SweatlyPainter = (function () {
  'use strict';

  // The worker: paints the rectangles that came since its last frame, says
  // when a frame with one that asked for it was painted, and reads its
  // canvas back on request. Runs from its own source, so it uses nothing
  // outside itself.
  function worker() {
    var context = null, updates = [], requested = false, report = false;
    function paint() {
      requested = false;
      updates.forEach(function (u) {
        context.putImageData(new ImageData(new Uint8ClampedArray(u.pixels), u.width, u.height), u.x, u.y);
      });
      updates = [];
      if (report) postMessage({painted: performance.timeOrigin + performance.now()});
      report = false;
    }
    onmessage = function (event) {
      var m = event.data;
      if (m.canvas) {
        context = m.canvas.getContext('2d', {alpha: false, willReadFrequently: true});
      } else if (m.read) {
        postMessage({pixels: context.getImageData(0, 0, m.width, m.height).data.buffer});
      } else {
        updates.push(m);
        report = report || m.report;
        if (!requested) {
          requested = true;
          (self.requestAnimationFrame || function (f) { setTimeout(f, 16); })(paint);
        }
      }
    };
  }

  var canvas = null;
  var thread = null;     // the worker, if the canvas went to one
  var reads = [];        // pending reads of the worker's canvas
  var context = null;    // the canvas's context, if the page paints itself
  var updates = [];
  var onPainted = null;  // told when a frame asked for was painted, and when

  function start(target, painted) {
    canvas = target;
    onPainted = painted;
    try {
      if (!canvas.transferControlToOffscreen || typeof Worker !== 'function') throw new Error('no OffscreenCanvas');
      var source = '(' + worker.toString() + ')();';
      thread = new Worker(URL.createObjectURL(new Blob([source], {type: 'text/javascript'})));
      var offscreen = canvas.transferControlToOffscreen();
      thread.postMessage({canvas: offscreen}, [offscreen]);
      thread.onmessage = function (event) {
        if (event.data.painted) onPainted(event.data.painted - performance.timeOrigin);
        else reads.shift()(new Uint8Array(event.data.pixels));
      };
    } catch (error) {
      thread = null;
      context = canvas.getContext('2d', {alpha: false, willReadFrequently: true});
    }
  }

  function paintHere() {
    var report = false;
    updates.forEach(function (u) {
      context.putImageData(new ImageData(new Uint8ClampedArray(u.pixels), u.width, u.height), u.x, u.y);
      report = report || u.report;
    });
    updates = [];
    if (report) onPainted(performance.now());
  }

  // Paints width x height RGBA pixels at x, y on the next frame; report:
  // onPainted is to hear when.
  function paint(pixels, x, y, width, height, report) {
    var update = {pixels: pixels.buffer, x: x, y: y, width: width, height: height, report: report};
    if (thread) {
      thread.postMessage(update, [update.pixels]);
    } else {
      if (!updates.length) requestAnimationFrame(paintHere);
      updates.push(update);
    }
  }

  // The canvas's pixels, RGBA.
  function read() {
    if (!thread) return Promise.resolve(new Uint8Array(context.getImageData(0, 0, canvas.width, canvas.height).data.buffer));
    return new Promise(function (resolve) {
      reads.push(resolve);
      thread.postMessage({read: true, width: canvas.width, height: canvas.height});
    });
  }

  return {start: start, paint: paint, read: read};
})();
