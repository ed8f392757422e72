// The reference renderer: ncurses (wide-character build) drawing the same
// screens on a pseudo-terminal opened with newterm for a given TERM, every
// cell as its CP437 glyph with a colour pair of its look. Counts the bytes
// ncurses writes for each frame.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "bench/cell_look.h"
#include "console/screen_state.h"

namespace sweatly::bench {

struct NcursesOptions {
  std::string term = "xterm-256color";
  ColorMode colors = ColorMode::kPalette256;
  // Let ncurses scroll lines with the terminal's insert/delete-line and
  // scrolling-region sequences (idlok); ncurses does not by default.
  bool line_moves = false;
};

class NcursesReference {
 public:
  explicit NcursesReference(const NcursesOptions& options);
  ~NcursesReference();
  NcursesReference(const NcursesReference&) = delete;
  NcursesReference& operator=(const NcursesReference&) = delete;

  // Draws the screen with one refresh; returns the bytes ncurses sent.
  std::string Frame(const ScreenState& screen);

 private:
  short PairOf(const Look& look);
  std::string Collect();

  NcursesOptions options_;
  int master_ = -1;
  int slave_ = -1;
  struct Terminal;
  Terminal* terminal_ = nullptr;
  std::map<std::pair<int, int>, short> pairs_;
  int cursor_ = -1;  // curs_set state last asked for
};

}  // namespace sweatly::bench
