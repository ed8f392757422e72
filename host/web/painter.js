// The canvas's painter: rectangles of the program's 720x400 picture kept
// in a picture of their own and drawn, on animation frames, onto the
// canvas at the size the layout asks for in device pixels. The canvas goes
// to a worker that paints on frames of its own, so that a cursor blink
// costs the page's thread no frame; where a browser cannot hand a canvas
// to a worker, the page paints it itself.
var SweatlyPainter = (function () {
  'use strict';

  // The drawing, the same in the worker and on the page: made from its own
  // source, it uses nothing outside itself. makeCanvas(width, height) gives
  // an off-screen canvas.
  function Drawing(target, makeCanvas) {
    var kWidth = 720, kHeight = 400;
    var picture = makeCanvas(kWidth, kHeight);
    var pictureContext = picture.getContext('2d', {alpha: false, willReadFrequently: true});
    var context = target.getContext('2d', {alpha: false});
    // At a size of no whole number of device pixels per picture pixel, the
    // picture is first enlarged by a whole number (sharp) and that drawn
    // smoothly at the size: every row as tall as the next, give or take
    // a device pixel, and no row dropped.
    var sharp = null, sharpContext = null, whole = true;

    function resize(width, height) {
      target.width = width;
      target.height = height;
      var across = width / kWidth, down = height / kHeight;
      whole = across === Math.round(across) && down === Math.round(down);
      var times = Math.max(1, Math.ceil(Math.max(across, down)));
      sharp = whole ? null : makeCanvas(kWidth * times, kHeight * times);
      sharpContext = sharp && sharp.getContext('2d', {alpha: false});
      draw(0, 0, kWidth, kHeight);
    }

    function put(update) {
      var image = new ImageData(new Uint8ClampedArray(update.pixels), update.width, update.height);
      pictureContext.putImageData(image, update.x, update.y);
    }

    // Draws the picture's rectangle x, y, width, height onto the canvas.
    function draw(x, y, width, height) {
      var across = target.width / kWidth, down = target.height / kHeight;
      context.imageSmoothingEnabled = false;
      if (whole) {
        context.drawImage(picture, x, y, width, height, x * across, y * down, width * across, height * down);
        return;
      }
      var times = sharp.width / kWidth;
      sharpContext.imageSmoothingEnabled = false;
      sharpContext.drawImage(picture, x, y, width, height, x * times, y * times, width * times, height * times);
      // Smoothing reaches a pixel beyond the rectangle: those pixels are drawn again too.
      var left = Math.max(0, Math.floor((x - 1) * across)), top = Math.max(0, Math.floor((y - 1) * down));
      var right = Math.min(target.width, Math.ceil((x + width + 1) * across));
      var bottom = Math.min(target.height, Math.ceil((y + height + 1) * down));
      context.save();
      context.beginPath();
      context.rect(left, top, right - left, bottom - top);
      context.clip();
      context.imageSmoothingEnabled = true;
      context.imageSmoothingQuality = 'low';
      context.drawImage(sharp, 0, 0, target.width, target.height);
      context.restore();
    }

    function read() {
      return pictureContext.getImageData(0, 0, kWidth, kHeight).data;
    }

    return {resize: resize, put: put, draw: draw, read: read};
  }

  // The worker: paints the rectangles that came since its last frame, says
  // when a frame with one that asked for it was painted, and reads its
  // picture back on request.
  function worker(Drawing) {
    var drawing = null, updates = [], requested = false, report = false;
    var makeCanvas = function (width, height) { return new OffscreenCanvas(width, height); };
    function paint() {
      requested = false;
      updates.forEach(function (u) { drawing.put(u); });
      updates.forEach(function (u) { drawing.draw(u.x, u.y, u.width, u.height); });
      updates = [];
      if (report) postMessage({painted: performance.timeOrigin + performance.now()});
      report = false;
    }
    onmessage = function (event) {
      var m = event.data;
      if (m.canvas) {
        drawing = Drawing(m.canvas, makeCanvas);
      } else if (m.size) {
        drawing.resize(m.size.width, m.size.height);
      } else if (m.read) {
        var pixels = drawing.read();
        postMessage({pixels: pixels.buffer}, [pixels.buffer]);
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

  var thread = null;     // the worker, if the canvas went to one
  var reads = [];        // pending reads of the worker's picture
  var drawing = null;    // the drawing, if the page paints itself
  var updates = [];
  var onPainted = null;  // told when a frame asked for was painted, and when

  function start(canvas, painted) {
    onPainted = painted;
    try {
      if (!canvas.transferControlToOffscreen || typeof Worker !== 'function' || typeof OffscreenCanvas !== 'function')
        throw new Error('no OffscreenCanvas');
      var source = '(' + worker.toString() + ')(' + Drawing.toString() + ');';
      thread = new Worker(URL.createObjectURL(new Blob([source], {type: 'text/javascript'})));
      var offscreen = canvas.transferControlToOffscreen();
      thread.postMessage({canvas: offscreen}, [offscreen]);
      thread.onmessage = function (event) {
        if (event.data.painted) onPainted(event.data.painted - performance.timeOrigin);
        else reads.shift()(new Uint8Array(event.data.pixels));
      };
    } catch (error) {
      thread = null;
      drawing = Drawing(canvas, function (width, height) {
        var made = document.createElement('canvas');
        made.width = width;
        made.height = height;
        return made;
      });
    }
  }

  function paintHere() {
    var report = false;
    updates.forEach(function (u) { drawing.put(u); });
    updates.forEach(function (u) {
      drawing.draw(u.x, u.y, u.width, u.height);
      report = report || u.report;
    });
    updates = [];
    if (report) onPainted(performance.now());
  }

  // Paints width x height RGBA pixels at x, y of the picture on the next
  // frame; report: onPainted is to hear when.
  function paint(pixels, x, y, width, height, report) {
    var update = {pixels: pixels.buffer, x: x, y: y, width: width, height: height, report: report};
    if (thread) {
      thread.postMessage(update, [update.pixels]);
    } else {
      if (!updates.length) requestAnimationFrame(paintHere);
      updates.push(update);
    }
  }

  // The canvas's size in device pixels; the picture is drawn again at it.
  function resize(width, height) {
    if (thread) thread.postMessage({size: {width: width, height: height}});
    else drawing.resize(width, height);
  }

  // The picture's 720x400 pixels, RGBA.
  function read() {
    if (!thread) return Promise.resolve(new Uint8Array(drawing.read().buffer));
    return new Promise(function (resolve) {
      reads.push(resolve);
      thread.postMessage({read: true});
    });
  }

  return {start: start, paint: paint, resize: resize, read: read};
})();
