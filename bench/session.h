// A recorded session of real use: the program's own calculation loop run on
// the test host with a script of keys handed over one at a time, as a person
// types them, and every screen the console presented.
#pragma once

#include <string>
#include <vector>

#include "console/keys.h"
#include "console/screen_state.h"

namespace sweatly::bench {

// One key as the program sees it and as a terminal sends it.
struct ScriptKey {
  Key key;                     // what the keyboard queue holds
  std::string terminal_bytes;  // what an xterm sends for it
};

// A named stretch of use. Each key gives one frame or more; frame_names
// names them by their place among the frames of one key (the last name
// standing for any later ones).
struct Step {
  std::vector<std::string> frame_names;
  std::vector<ScriptKey> keys;
};

struct RecordedFrame {
  ScreenState screen;
  std::string sequence;  // the frame's name from its step
  int key = -1;          // index of the key it follows, -1 before the first
  int bells = 0;         // beeps sounded since the frame before
};

struct Recording {
  std::vector<RecordedFrame> frames;
  std::vector<std::string> sequences;  // names in the order they first appear
};

// Keys of the script, by what they are.
ScriptKey Character(char c);
ScriptKey Down();
ScriptKey Up();
ScriptKey Left();
ScriptKey Home();
ScriptKey PageUp();
ScriptKey F1();
ScriptKey Tab();
ScriptKey Enter();
ScriptKey Esc();

// The session the benchmark measures: first frame, typing, the whole pick
// list down and up, keys that change nothing, result, closing question,
// second pass, end.
std::vector<Step> RealUseScript();

// Runs the calculation loop through the script and records every frame.
Recording Record(const std::vector<Step>& script);

}  // namespace sweatly::bench
