// The page's tones: square waves through Web Audio, queued back to back on
// the audio clock. The audio context runs only while a tone is due and is
// suspended after the last one, so an idle page costs the browser's audio
// nothing; muted, it does not run at all. Mute is remembered.
var SweatlySound = (function () {
  'use strict';
  var kRamp = 0.004;    // seconds of the fade at both ends of a tone
  var kToneGain = 0.12;
  var kRest = 0.05;     // seconds after the last tone's end before the suspension
  var kMutedKey = 'sweatly.muted';

  var audio = null, nextToneStart = 0, restTimer = null;
  var muted = SweatlyStore.get(kMutedKey) === 'true';
  var record = [];      // every tone asked for: hertz, seconds, start on the audio clock or null

  // Web Audio may start only after a key or a tap.
  function start() {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (audio || !Context) return;
    audio = new Context();
    rest();
  }

  // Suspends the context once the queued tones have played.
  function rest() {
    if (restTimer !== null) clearTimeout(restTimer);
    restTimer = null;
    var left = nextToneStart - audio.currentTime;
    if (left > 0 && !muted) {
      restTimer = setTimeout(rest, (left + kRest) * 1000);
    } else if (audio.state === 'running') {
      audio.suspend();
    }
  }

  // A square wave at the tone's pitch for its length, after the tones
  // before it, faded in and out over a few milliseconds so that nothing clicks.
  function play(hertz, seconds) {
    var tone = {hertz: hertz, seconds: seconds, start: null};
    record.push(tone);
    if (!audio || muted) return;
    if (audio.state !== 'running') audio.resume();
    var begin = Math.max(audio.currentTime, nextToneStart), end = begin + seconds;
    var oscillator = audio.createOscillator(), gain = audio.createGain();
    oscillator.type = 'square';
    oscillator.frequency.setValueAtTime(hertz, begin);
    gain.gain.setValueAtTime(0, begin);
    gain.gain.linearRampToValueAtTime(kToneGain, begin + kRamp);
    gain.gain.setValueAtTime(kToneGain, end - kRamp);
    gain.gain.linearRampToValueAtTime(0, end);
    oscillator.connect(gain).connect(audio.destination);
    oscillator.start(begin);
    oscillator.stop(end);
    tone.start = begin;
    nextToneStart = end;
    rest();
  }

  function setMuted(value) {
    muted = value;
    SweatlyStore.set(kMutedKey, String(muted));
    if (audio) {
      // The tones already queued play on silently: the audio clock keeps no gap for them.
      nextToneStart = Math.min(nextToneStart, audio.currentTime);
      rest();
    }
  }

  return {
    start: start,
    play: play,
    setMuted: setMuted,
    muted: function () { return muted; },
    state: function () { return audio ? audio.state : 'none'; },
    record: record,
  };
})();
