// Where the page puts the picture and its controls. The picture fills the
// room it has: at the largest whole number of device pixels per picture
// pixel where that fills most of the room, otherwise at the largest size
// that fits, drawn smoothly; in the PC monitor's 4:3 shape or with square
// pixels (720x400), as chosen and remembered. The page keeps to the
// visible part of the window, above a phone's keyboard, and lays the
// keypad beside the picture where the window is wide and low.
var SweatlyLayout = (function () {
  'use strict';
  var kWidth = 720, kHeight = 400;
  var kFilled = 0.8;          // of the room's width or height, for a whole-number size
  var kShapeKey = 'sweatly.shape';
  var kSmallOnPhone = 0.45;   // of the window's height: below it, an upright phone suggests turning
  // Device pixels per picture pixel at the whole-number sizes of each
  // shape, across and down: square pixels, and the 4:3 monitor's (3:4).
  var kSteps = {square: [1, 1], pc: [3, 4]};

  var element = function (id) { return document.getElementById(id); };
  var shape = SweatlyStore.get(kShapeKey) === 'square' ? 'square' : 'pc';
  var onResize = null;        // told the canvas's size in device pixels
  var shown = null;           // the size and place last given the canvas

  // The picture's size in device pixels for a room of width x height
  // device pixels, a whole number of grains across and down.
  function pictureSize(width, height, pictureShape, grain) {
    var step = kSteps[pictureShape];
    var times = Math.floor(Math.min(width / (kWidth * step[0]), height / (kHeight * step[1])));
    var across = kWidth * step[0] * times, down = kHeight * step[1] * times;
    var fills = across >= kFilled * width || down >= kFilled * height;
    if (times >= 1 && fills && across % grain === 0 && down % grain === 0) return {width: across, height: down};
    var aspect = pictureShape === 'square' ? kWidth / kHeight : 4 / 3;
    var grains = function (length) { return Math.floor(length / grain) * grain; };
    if (width / aspect <= height) return {width: grains(width), height: grains(width / aspect)};
    return {width: grains(height * aspect), height: grains(height)};
  }

  // The fewest device pixels that are a whole number of 1/64 CSS pixels.
  function placeGrain(ratio) {
    for (var grain = 1; grain < 64; grain++) {
      var units = grain * 64 / ratio;
      if (Math.abs(units - Math.round(units)) < 1e-6) return grain;
    }
    return 64;
  }

  // The visible part of the window, unless the page is pinch-zoomed: then
  // the layout stays as it was.
  function visibleHeight() {
    var view = window.visualViewport;
    if (view && Math.abs(view.scale - 1) > 0.01) return null;
    return view ? view.height : window.innerHeight;
  }

  function layout() {
    var height = visibleHeight();
    if (height === null) return;
    var body = document.body;
    body.style.setProperty('--page-height', height + 'px');
    body.classList.toggle('beside', body.classList.contains('touch') && window.innerWidth > height * 1.3);
    var stage = element('stage').getBoundingClientRect();
    var ratio = window.devicePixelRatio || 1;
    // The room in whole device pixels, and the picture at whole device
    // pixels in its middle, so that no row falls between two.
    // The browser places boxes at 1/64 of a CSS pixel: the picture's
    // corner goes where that is a whole device pixel too.
    var grain = placeGrain(ratio);
    var up = function (at) { return Math.ceil(at * ratio / grain) * grain; };
    var down = function (at) { return Math.floor(at * ratio / grain) * grain; };
    var room = {left: up(stage.left), top: up(stage.top), right: down(stage.right), bottom: down(stage.bottom)};
    var size = pictureSize(room.right - room.left, room.bottom - room.top, shape, grain);
    var left = (room.left + down((room.right - room.left - size.width) / 2 / ratio)) / ratio - stage.left;
    var top = (room.top + down((room.bottom - room.top - size.height) / 2 / ratio)) / ratio - stage.top;
    var canvas = element('screen');
    canvas.style.width = size.width / ratio + 'px';
    canvas.style.height = size.height / ratio + 'px';
    canvas.style.left = left + 'px';
    canvas.style.top = top + 'px';
    var upright = body.classList.contains('touch') && height > window.innerWidth;
    var turn = upright && size.height / ratio < kSmallOnPhone * height;
    if (turn !== body.classList.contains('turn')) {
      body.classList.toggle('turn', turn);
      return layout();  // the hint takes room
    }
    if (!shown || shown.width !== size.width || shown.height !== size.height) onResize(size.width, size.height);
    shown = {width: size.width, height: size.height, left: left, top: top, ratio: ratio};
  }

  function setShape(value) {
    shape = value;
    SweatlyStore.set(kShapeKey, shape);
    element('square').setAttribute('aria-pressed', String(shape === 'square'));
    layout();
  }

  function fullScreenChanged() {
    element('full').textContent = document.fullscreenElement ? 'Leave full screen' : 'Full screen';
    layout();
  }

  function start(resized) {
    onResize = resized;
    element('square').setAttribute('aria-pressed', String(shape === 'square'));
    element('square').addEventListener('click', function () { setShape(shape === 'square' ? 'pc' : 'square'); });
    if (document.fullscreenEnabled) {
      element('full').hidden = false;
      element('full').addEventListener('click', function () {
        if (document.fullscreenElement) document.exitFullscreen();
        else document.documentElement.requestFullscreen().catch(function () {});
      });
      document.addEventListener('fullscreenchange', fullScreenChanged);
    }
    window.addEventListener('resize', layout);
    if (window.visualViewport) window.visualViewport.addEventListener('resize', layout);
    layout();
  }

  return {
    start: start,
    layout: layout,
    pictureSize: pictureSize,
    shown: function () { return shown; },
  };
})();
