// The web page's side of Sweatly: the canvas, the keys, the tones, the
// screen's text and the end of the program. The program calls the page
// through SweatlyPage (host/web/page_calls.cpp); the page calls the
// program's sweatly_run and sweatly_key.
var SweatlyPage = (function () {
  'use strict';
  var kWidth = 720, kHeight = 400;
  var kKeyBound = 32;  // key texts held for the program between its waits
  var kRamp = 0.004;   // seconds of the fade at both ends of a tone
  var kToneGain = 0.12;
  // The rows whose changes are read out: the total, the closing question, row 25.
  var kAnnouncedRows = [22, 24, 25];
  var kModifierBits = {ctrl: 1, alt: 2, meta: 4, altGraph: 8};

  var element = function (id) { return document.getElementById(id); };
  var canvas = element('screen');
  var keys = [];          // keys (their numbers) the program has not taken
  var wake = null;        // ends the program's present wait
  var running = false;
  var audio = null, master = null, nextToneStart = 0, muted = false;
  var rows = [];
  var keyBuffer = 0;      // the program's memory for sweatly_key's texts
  var pressedAt = null;   // when the key that awaits its frame was pressed
  var shownSincePress = false;

  // What the page has done, for its tests and figures.
  var record = {tones: [], firstFrame: null, keyToFrame: [], state: 'loading'};

  function setState(state) {
    record.state = state;
    document.body.dataset.state = state;
  }

  function message(text) {
    element('message').textContent = text;
    element('message').hidden = !text;
  }

  // The canvas at the largest whole number of device pixels per picture
  // pixel that fits, so that every picture pixel is a sharp square.
  function layout() {
    var ratio = window.devicePixelRatio || 1;
    var controls = element('controls').getBoundingClientRect().height;
    var width = window.innerWidth * ratio, height = (window.innerHeight - controls) * ratio;
    var scale = Math.max(1, Math.floor(Math.min(width / kWidth, height / kHeight)));
    canvas.style.width = kWidth * scale / ratio + 'px';
    canvas.style.height = kHeight * scale / ratio + 'px';
  }

  function painted(at) {
    if (record.firstFrame === null) record.firstFrame = at;
    if (pressedAt !== null) {
      record.keyToFrame.push(at - pressedAt);
      pressedAt = null;
    }
  }

  // The program's picture changed in a rectangle: its pixels are copied
  // out and painted on the next animation frame.
  function showPicture(pointer, x, y, width, height) {
    var pixels = new Uint8Array(width * height * 4);
    for (var row = 0; row < height; row++) {
      var from = pointer + ((y + row) * kWidth + x) * 4;
      pixels.set(HEAPU8.subarray(from, from + width * 4), row * width * 4);
    }
    shownSincePress = true;
    // The time of the frame is wanted for the first frame and a key's.
    SweatlyPainter.paint(pixels, x, y, width, height, pressedAt !== null || record.firstFrame === null);
  }

  function showText(text) {
    var now = text.split('\n');
    element('screen-text').textContent = text;
    kAnnouncedRows.forEach(function (row) {
      var line = now[row - 1] || '';
      if (line.trim() && line !== rows[row - 1]) element('announce').textContent = line.trim();
    });
    rows = now;
  }

  function wait(milliseconds) {
    // The program waits again: a key that changed nothing has no frame to wait for.
    if (pressedAt !== null && !shownSincePress) pressedAt = null;
    if (keys.length) return Promise.resolve();
    return new Promise(function (resolve) {
      var timer = milliseconds >= 0 ? setTimeout(done, milliseconds) : null;
      function done() {
        if (timer !== null) clearTimeout(timer);
        wake = null;
        resolve();
      }
      wake = done;
    });
  }

  function takeKey() {
    return keys.length ? keys.shift() : 0;
  }

  function pushKey(key) {
    if (!running || keys.length >= kKeyBound) return;
    keys.push(key);
    if (pressedAt === null) pressedAt = performance.now(), shownSincePress = false;
    if (wake) wake();
  }

  // The key the program makes of a press, as its number, or null.
  function keyText(key, code, modifiers) {
    if (!keyBuffer) keyBuffer = Module._malloc(256);
    stringToUTF8(key, keyBuffer, 100);
    stringToUTF8(code, keyBuffer + 100, 100);
    return Module._sweatly_key(keyBuffer, keyBuffer + 100, modifiers) || null;
  }

  function modifiersOf(event) {
    return (event.ctrlKey ? kModifierBits.ctrl : 0) | (event.altKey ? kModifierBits.alt : 0) |
           (event.metaKey ? kModifierBits.meta : 0) |
           (event.getModifierState && event.getModifierState('AltGraph') ? kModifierBits.altGraph : 0);
  }

  function onKeyDown(event) {
    startAudio();
    if (!running || event.isComposing) return;
    var text = keyText(event.key, event.code, modifiersOf(event));
    if (!text) return;
    event.preventDefault();
    pushKey(text);
  }

  // The on-screen keyboard types into a hidden field: each character it
  // types is a key, its delete is Backspace.
  function onSoftInput(event) {
    var field = event.target;
    if (event.inputType === 'deleteContentBackward') pushKey(keyText('Backspace', 'Backspace', 0));
    Array.from(event.data || '').forEach(function (character) {
      var text = keyText(character, '', 0);
      if (text) pushKey(text);
    });
    field.value = '';
  }

  // Web Audio may start only after a key or a tap.
  function startAudio() {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    if (!audio) {
      audio = new Context();
      master = audio.createGain();
      master.gain.value = muted ? 0 : 1;
      master.connect(audio.destination);
    }
    if (audio.state === 'suspended') audio.resume();
  }

  // A square wave at the tone's pitch for its length, after the tones
  // before it, faded in and out over a few milliseconds so that nothing clicks.
  function playTone(hertz, seconds) {
    var tone = {hertz: hertz, seconds: seconds, start: null};
    record.tones.push(tone);
    if (!audio) return;
    var start = Math.max(audio.currentTime, nextToneStart), end = start + seconds;
    var oscillator = audio.createOscillator(), gain = audio.createGain();
    oscillator.type = 'square';
    oscillator.frequency.setValueAtTime(hertz, start);
    gain.gain.setValueAtTime(0, start);
    gain.gain.linearRampToValueAtTime(kToneGain, start + kRamp);
    gain.gain.setValueAtTime(kToneGain, end - kRamp);
    gain.gain.linearRampToValueAtTime(0, end);
    oscillator.connect(gain).connect(master);
    oscillator.start(start);
    oscillator.stop(end);
    tone.start = start;
    nextToneStart = end;
  }

  function setMuted(value) {
    muted = value;
    if (master) master.gain.value = muted ? 0 : 1;
    element('mute').textContent = muted ? 'Sound on' : 'Mute';
    element('mute').setAttribute('aria-pressed', String(muted));
  }

  function copyScreen() {
    var text = element('screen-text').textContent;
    var done = function () { element('announce').textContent = 'Screen copied'; };
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).then(done, function () { copyByCommand(text) && done(); });
    } else if (copyByCommand(text)) {
      done();
    }
  }

  function copyByCommand(text) {
    var area = document.createElement('textarea');
    area.value = text;
    document.body.appendChild(area);
    area.select();
    var copied = document.execCommand('copy');
    area.remove();
    canvas.focus();
    return copied;
  }

  function ended(exitStatus, report) {
    running = false;
    keys = [];
    setState('ended');
    element('ended-text').textContent = exitStatus === 0
        ? 'The program has ended.'
        : 'The program has stopped: ' + report;
    element('ended').hidden = false;
    element('announce').textContent = element('ended-text').textContent;
    element('again').focus();
  }

  function run() {
    element('ended').hidden = true;
    keys = [];
    running = true;
    setState('running');
    canvas.focus();
    Promise.resolve(Module.ccall('sweatly_run', null, [], [], {async: true})).catch(function (error) {
      failed(String(error));
    });
  }

  // The first reason given is the one shown.
  function failed(what) {
    if (record.state === 'failed') return;
    running = false;
    setState('failed');
    message('Sweatly could not start: ' + what + '. Try opening the file again in an up-to-date browser.');
  }

  function connect() {
    SweatlyPainter.start(canvas, painted);
    layout();
    window.addEventListener('resize', layout);
    canvas.addEventListener('keydown', onKeyDown);
    canvas.addEventListener('click', function () { canvas.focus(); });
    canvas.addEventListener('focus', function () { document.body.classList.remove('unfocused'); });
    canvas.addEventListener('blur', function () { document.body.classList.add('unfocused'); });
    // A tap brings up the on-screen keyboard and the touch buttons.
    var soft = element('soft-keys');
    canvas.addEventListener('touchend', function (event) {
      event.preventDefault();
      startAudio();
      document.body.classList.add('touch');
      layout();
      soft.focus();
    });
    soft.addEventListener('keydown', onKeyDown);
    soft.addEventListener('input', onSoftInput);
    soft.addEventListener('blur', function () { document.body.classList.add('unfocused'); });
    soft.addEventListener('focus', function () { document.body.classList.remove('unfocused'); });
    Array.prototype.forEach.call(document.querySelectorAll('[data-key]'), function (button) {
      button.addEventListener('pointerdown', function (event) { event.preventDefault(); });
      button.addEventListener('click', function () {
        startAudio();
        // A button is the key its data-key and data-code name, as a keyboard sends it.
        pushKey(keyText(button.dataset.key, button.dataset.code, 0));
      });
    });
    if (window.matchMedia && window.matchMedia('(pointer: coarse)').matches) {
      document.body.classList.add('touch');
      layout();
    }
    element('mute').addEventListener('click', function () { setMuted(!muted); });
    element('copy').addEventListener('click', copyScreen);
    element('again').addEventListener('click', run);
  }

  Module.onRuntimeInitialized = function () {
    message('');
    run();
  };
  Module.onAbort = function (what) { failed(String(what)); };
  if (typeof WebAssembly !== 'object') failed('this browser has no WebAssembly');
  connect();

  return {
    wait: wait,
    takeKey: takeKey,
    showPicture: showPicture,
    showText: showText,
    playTone: playTone,
    ended: ended,
    record: record,
    readPixels: SweatlyPainter.read,
  };
})();
