// The web page's side of Sweatly: the keys, the picture, the screen's text
// and the end of the program. The program calls the page through
// SweatlyPage (host/web/page_calls.cpp); the page calls the program's
// sweatly_run, sweatly_key and sweatly_activities.
var SweatlyPage = (function () {
  'use strict';
  var kWidth = 720;
  // Keys held for the program between its waits: one more than it
  // keeps, so that it hears of an overflow and rings its bell once.
  var kKeyBound = 33;
  var kModifierBits = {ctrl: 1, alt: 2, meta: 4, altGraph: 8};
  var kScreenCells = 2000;
  // The characters of dead keys followed by Space, by where the key sits
  // and Shift, for the layouts whose browsers pass them on uncomposed:
  // those code page 437 has.
  var kDeadKeys = {
    'Equal+shift': '`',     // German, Swiss, Nordic: the key left of Backspace
    'Backquote': '^',       // German, Swiss: the key left of 1
    'BracketRight+shift': '^',  // Nordic
    'BracketLeft': '^',     // French
    'Quote': '\'',          // US International
    'Quote+shift': '"',     // US International
    'Backquote+shift': '~', // US International
  };

  var element = function (id) { return document.getElementById(id); };
  var canvas = element('screen'), field = element('keys');
  var keys = [];          // keys (their numbers) the program has not taken
  var wake = null;        // ends the program's present wait
  var running = false;
  var dead = null;        // the dead key pressed last, until the next key
  var keyBuffer = 0;      // the program's memory for sweatly_key's arguments
  var pressedAt = null;   // when the key that awaits its frame was pressed
  var shownSincePress = false;
  var screenText = '';

  // What the page has done, for its tests and figures.
  var record = {tones: SweatlySound.record, announcements: SweatlyReading.record, firstFrame: null,
                keyToFrame: [], state: 'loading', wakes: 0, framesAskedFor: 0};

  function setState(state) {
    record.state = state;
    document.body.dataset.state = state;
  }

  function message(text) {
    element('message').textContent = text;
    element('message').hidden = !text;
  }

  // A frame that was to be reported has been painted.
  function painted(at) {
    record.framesAskedFor++;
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

  // The screen changed: its text, its cells' attributes, and five numbers:
  // the cursor's row, column and visibility, the list selection's row and column.
  function showScreen(text, attributes, places) {
    screenText = text;
    var at = places >> 2;
    SweatlyReading.show(text, HEAPU8.slice(attributes, attributes + kScreenCells),
                        {row: HEAP32[at], column: HEAP32[at + 1], visible: HEAP32[at + 2] !== 0},
                        {row: HEAP32[at + 3], column: HEAP32[at + 4]});
  }

  function wait(milliseconds) {
    // The program waits again: a key that changed nothing has no frame to wait for.
    if (pressedAt !== null && !shownSincePress) pressedAt = null;
    if (keys.length) return Promise.resolve();
    return new Promise(function (resolve) {
      // Whole milliseconds, rounded up: a timer a fraction early would wake
      // the program once more to find nothing due yet.
      var timer = milliseconds >= 0 ? setTimeout(done, Math.ceil(milliseconds)) : null;
      function done() {
        record.wakes++;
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
    if (!running || !key || keys.length >= kKeyBound) return;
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

  // Characters typed as they are, a line break as Enter.
  function typeCharacters(text) {
    Array.from(text.replace(/\r\n?/g, '\n')).forEach(function (character) {
      pushKey(character === '\n' ? keyText('Enter', 'Enter', 0) : keyText(character, '', 0));
    });
  }

  function modifiersOf(event) {
    return (event.ctrlKey ? kModifierBits.ctrl : 0) | (event.altKey ? kModifierBits.alt : 0) |
           (event.metaKey ? kModifierBits.meta : 0) |
           (event.getModifierState && event.getModifierState('AltGraph') ? kModifierBits.altGraph : 0);
  }

  function onKeyDown(event) {
    SweatlySound.start();
    if (!running) return;
    // The browser composes a character (a dead key's, an input method's): the field hears it.
    if (event.isComposing || event.keyCode === 229) {
      dead = null;
      return;
    }
    // The program has no use for Tab: it leaves the screen for the page's controls.
    if (event.key === 'Tab') return;
    // The browser's own paste: the paste event that follows types it.
    var paste = ((event.ctrlKey || event.metaKey) && /^v$/i.test(event.key)) || (event.shiftKey && event.key === 'Insert');
    if (paste) return;
    if (event.key === 'Dead') {
      dead = event.code + (event.shiftKey ? '+shift' : '');
      return;
    }
    var composed = dead !== null && event.key === ' ' ? kDeadKeys[dead] : null;
    dead = null;
    var text = composed ? keyText(composed, '', 0) : keyText(event.key, event.code, modifiersOf(event));
    if (!text) return;
    event.preventDefault();
    pushKey(text);
  }

  // What arrives in the field as text (an on-screen keyboard's, a composed
  // character) is typed; its delete is Backspace.
  function onInput(event) {
    if (event.isComposing) return;
    if (event.inputType === 'deleteContentBackward') pushKey(keyText('Backspace', 'Backspace', 0));
    else typeCharacters(event.data || '');
    field.value = '';
  }

  function onCompositionEnd(event) {
    typeCharacters(event.data || '');
    field.value = '';
  }

  function onPaste(event) {
    var data = event.clipboardData || window.clipboardData;
    if (!data || !running) return;
    event.preventDefault();
    typeCharacters(data.getData('text') || '');
  }

  function setMuted(value) {
    SweatlySound.setMuted(value);
    element('mute').setAttribute('aria-pressed', String(value));
  }

  function copyScreen() {
    var done = function () { SweatlyReading.announce('Screen copied'); };
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(screenText).then(done, function () { copyByCommand(screenText) && done(); });
    } else if (copyByCommand(screenText)) {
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
    focusScreen();
    return copied;
  }

  function focusScreen() {
    field.focus({preventScroll: true});
  }

  function ended(exitStatus, report) {
    running = false;
    keys = [];
    setState('ended');
    element('ended-text').textContent = exitStatus === 0
        ? 'The program has ended.'
        : 'The program has stopped: ' + report;
    element('ended').hidden = false;
    SweatlyReading.announce(element('ended-text').textContent);
    element('again').focus();
  }

  function run() {
    element('ended').hidden = true;
    keys = [];
    running = true;
    setState('running');
    focusScreen();
    Promise.resolve(Module.ccall('sweatly_run', null, [], [], {async: true})).catch(function (error) {
      failed('it stopped with ' + String(error) + '. Try an up-to-date browser.');
    });
  }

  // The first reason given is the one shown.
  function failed(what) {
    if (record.state === 'failed') return;
    running = false;
    setState('failed');
    message('Sweatly could not start: ' + what);
  }

  // A press anywhere leaves the keys with the program: a button's click
  // does not take them either.
  function keepFocus(event) {
    if (event.target.closest('button')) return event.preventDefault();
    if (event.target.closest('a, input, textarea, select')) return;
    if (event.target.closest('#help')) return;  // its text can be selected
    event.preventDefault();
    focusScreen();
  }

  function connectKeys() {
    field.addEventListener('keydown', onKeyDown);
    field.addEventListener('input', onInput);
    field.addEventListener('compositionend', onCompositionEnd);
    field.addEventListener('paste', onPaste);
    field.addEventListener('focus', function () { document.body.classList.remove('unfocused'); });
    field.addEventListener('blur', function () { document.body.classList.add('unfocused'); });
    document.addEventListener('mousedown', keepFocus);
    element('help').addEventListener('click', function () {
      if (String(window.getSelection()) === '') focusScreen();
    });
    Array.prototype.forEach.call(document.querySelectorAll('[data-key]'), function (button) {
      // The keypad leaves the focus (and a phone's keyboard) where it is.
      button.addEventListener('pointerdown', function (event) { event.preventDefault(); });
      button.addEventListener('click', function () {
        SweatlySound.start();
        // A key of the keypad is the key its data-key and data-code name, as a keyboard sends it.
        pushKey(keyText(button.dataset.key, button.dataset.code, 0));
      });
    });
  }

  function connect() {
    SweatlyPainter.start(canvas, painted);
    var touch = function () {
      if (document.body.classList.contains('touch')) return;
      document.body.classList.add('touch');
      SweatlyLayout.layout();
    };
    if (window.matchMedia && window.matchMedia('(pointer: coarse)').matches) document.body.classList.add('touch');
    document.addEventListener('touchstart', touch, {passive: true});
    SweatlyLayout.start(SweatlyPainter.resize);
    connectKeys();
    setMuted(SweatlySound.muted());
    element('mute').addEventListener('click', function () { setMuted(!SweatlySound.muted()); });
    element('copy').addEventListener('click', copyScreen);
    element('again').addEventListener('click', run);
    // From a web server the page can be installed and used offline.
    if (/^https?:$/.test(location.protocol) && navigator.serviceWorker) {
      var manifest = document.createElement('link');
      manifest.rel = 'manifest';
      manifest.href = 'sweatly.webmanifest';
      document.head.appendChild(manifest);
      navigator.serviceWorker.register('sweatly-offline.js').catch(function () {});
    }
  }

  Module.onRuntimeInitialized = function () {
    message('');
    SweatlyReading.setActivities(UTF8ToString(Module._sweatly_activities()).split('\n'));
    run();
  };
  Module.onAbort = function () {
    failed('this browser could not run its WebAssembly. Try an up-to-date browser.');
  };
  connect();

  return {
    wait: wait,
    takeKey: takeKey,
    showPicture: showPicture,
    showScreen: showScreen,
    playTone: SweatlySound.play,
    ended: ended,
    record: record,
    readPixels: SweatlyPainter.read,
    audioState: SweatlySound.state,
  };
})();
