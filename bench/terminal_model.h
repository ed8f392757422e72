// A terminal emulator (libvterm) that the benchmark feeds a renderer's bytes
// to check that they really show the frames: counting bytes of a wrong
// picture would measure nothing.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "bench/cell_look.h"
#include "console/screen_state.h"

struct VTerm;

namespace sweatly::bench {

class TerminalModel {
 public:
  TerminalModel();
  ~TerminalModel();
  TerminalModel(const TerminalModel&) = delete;
  TerminalModel& operator=(const TerminalModel&) = delete;

  void Feed(std::string_view bytes);

  // Where the emulator sends its answers to queries (cursor position and
  // the like); dropped when not set.
  void OnAnswer(std::function<void(std::string_view)> answer) { answer_ = std::move(answer); }

  // Empty when the terminal shows the screen's rows 1-24 as the looks of
  // the colour mode, and its cursor as the screen's display cursor;
  // otherwise the first difference.
  std::string Difference(const ScreenState& screen, ColorMode mode) const;

 private:
  static void Output(const char* bytes, size_t length, void* user);
  static int SetProperty(int property, void* value, void* user);

  VTerm* vterm_;
  bool cursor_visible_ = true;
  std::function<void(std::string_view)> answer_;
};

}  // namespace sweatly::bench
