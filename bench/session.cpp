/*
 * Plays a scripted session through the real calculation loop and keeps a copy of each screen
 * presented, labelled with its key and step. Record queues the whole script on the host, then runs
 * the program, whose waits release the keys one at a time. Each wait moves the key index on, and
 * each frame takes its name from that index.
 */
#include "bench/session.h"

#include <utility>

#include "calculator/calculation_loop.h"
#include "console/keys.h"
#include "console/run_program.h"
#include "host/test/test_host.h"

namespace sweatly::bench {
namespace {

// The test host with keys handed over one per wait: the program sees each
// key only after it has presented the screen of the key before, so every
// key gives its own frame, as it does when a person types.
class KeyByKeyHost : public TestHost {
 public:
  explicit KeyByKeyHost(Recording& recording) : recording_(recording) {}

  // The step and frame names of each key of the script, in order.
  std::vector<const Step*> key_steps;

  // Gives no key until AwaitKey has run, and then just one, even with more queued.
  Key TakeKey() override {
    if (!handed_over_) return {};
    handed_over_ = false;
    return TestHost::TakeKey();
  }

  void AwaitKey() override {
    // An empty queue throws before the key index moves, so key_ stays within key_steps.
    if (KeysWaiting() == 0) throw ScriptExhausted();
    handed_over_ = true;
    ++key_;
    frames_of_key_ = 0;
  }

  void Present(const ScreenState& screen) override {
    TestHost::Present(screen);
    RecordedFrame frame;
    frame.screen = screen;
    frame.key = key_;
    frame.sequence = NameOfFrame();
    // The tone list is taken as a running total: 2 counted before and 3 now give this frame 1.
    frame.bells = static_cast<int>(tones().size()) - bells_;
    bells_ = static_cast<int>(tones().size());
    recording_.frames.push_back(std::move(frame));
    ++frames_of_key_;
  }

 private:
  std::string NameOfFrame() const {
    if (key_ < 0) return "first frame";
    const std::vector<std::string>& names = key_steps[key_]->frame_names;
    // Frames past the last name reuse it: with two names, frames 0, 1 and 2 take names 0, 1 and 1.
    // A step needs at least one name, as size() - 1 would wrap on none.
    return names[std::min<size_t>(frames_of_key_, names.size() - 1)];
  }

  Recording& recording_;
  bool handed_over_ = false;
  int key_ = -1;
  size_t frames_of_key_ = 0;
  int bells_ = 0;
};

ScriptKey Extended(uint8_t scan_code, std::string bytes) {
  return {Key::Extended(scan_code), std::move(bytes)};
}

std::vector<ScriptKey> Repeated(const ScriptKey& key, int count) {
  return std::vector<ScriptKey>(count, key);
}

}  // namespace

ScriptKey Character(char c) {
  return {Key::Character(uint8_t(c)), std::string(1, c)};
}
ScriptKey Down() {
  return Extended(scan::kDown, "\x1b[B");
}
ScriptKey Up() {
  return Extended(scan::kUp, "\x1b[A");
}
ScriptKey Left() {
  return Extended(scan::kLeft, "\x1b[D");
}
ScriptKey Home() {
  return Extended(scan::kHome, "\x1b[H");
}
ScriptKey PageUp() {
  return Extended(scan::kPageUp, "\x1b[5~");
}
ScriptKey F1() {
  return Extended(scan::kF1, "\x1bOP");
}
ScriptKey Tab() {
  return Character('\t');
}
ScriptKey Enter() {
  return Character('\r');
}
ScriptKey Esc() {
  return Character('\x1b');
}

// The counts fit 20 activities in 10 visible rows: 9 Downs go from item 1 to 10 and 10 more reach
// 20. The Ups return to 1, so the result is 6.6 * 45 = 297.
std::vector<Step> RealUseScript() {
  const ScriptKey control_a = Character('\x01');
  return {
      {{"typing three digits"}, {Character('1'), Character('5'), Character('0')}},
      {{"Enter: next field"}, {Enter()}},
      {{"typing the minutes"}, {Character('0'), Character('4'), Character('5')}},
      {{"Enter: pick list drawn"}, {Enter()}},
      {{"Down, highlight moves (9)"}, Repeated(Down(), 9)},
      {{"Down, list scrolls (10)"}, Repeated(Down(), 10)},
      {{"Down on the last item"}, {Down()}},
      {{"Up, highlight moves (9)"}, Repeated(Up(), 9)},
      {{"Up, list scrolls (10)"}, Repeated(Up(), 10)},
      {{"Up on the first item"}, {Up()}},
      {{"list, keys that change nothing (4)"}, {Left(), Home(), PageUp(), Character('x')}},
      {{"result line", "closing question"}, {Enter()}},
      {{"question, another key"}, {Character('x')}},
      {{"Y: second pass"}, {Character('Y')}},
      {{"field, keys that change nothing (4)"}, {Tab(), F1(), PageUp(), control_a}},
      {{"Esc: the end"}, {Esc()}},
  };
}

Recording Record(const std::vector<Step>& script) {
  Recording recording;
  KeyByKeyHost host(recording);
  for (const Step& step : script) {
    for (const ScriptKey& key : step.keys) {
      host.PushKey(key.key);
      // One entry per queued key lets key_ index this list: the three digits take 0 to 2, the
      // first Enter 3. The pointers refer into script, which must outlive the run.
      host.key_steps.push_back(&step);
    }
  }
  Console console(host.Ports());
  RunProgram(console, [](Console& c) { RunCalculator(c); });
  for (const RecordedFrame& frame : recording.frames) {
    bool known = false;
    // A repeated name is listed once, at its first place.
    for (const std::string& name : recording.sequences) known = known || name == frame.sequence;
    if (!known) recording.sequences.push_back(frame.sequence);
  }
  return recording;
}

}  // namespace sweatly::bench
