#include "bench/ncurses_reference.h"

#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <system_error>

// After the standard headers: curses.h defines macros with common names.
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

namespace sweatly::bench {
namespace {

// Written to the pseudo-terminal after ncurses has sent a frame; ncurses
// writes UTF-8 only, where this byte never occurs.
constexpr char kFrameEnd = '\xff';

[[noreturn]] void Fail(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

}  // namespace

struct NcursesReference::Terminal {
  FILE* output = nullptr;
  FILE* input = nullptr;
  SCREEN* screen = nullptr;
};

NcursesReference::NcursesReference(const NcursesOptions& options) : options_(options) {
  termios raw{};
  cfmakeraw(&raw);  // so the bytes arrive exactly as ncurses writes them
  winsize size{};
  size.ws_row = kTerminalRows;
  size.ws_col = kTerminalColumns;
  if (openpty(&master_, &slave_, nullptr, &raw, &size) != 0) Fail("openpty");
  terminal_ = new Terminal;
  terminal_->output = fdopen(dup(slave_), "w");
  terminal_->input = fdopen(dup(slave_), "r");
  if (terminal_->output == nullptr || terminal_->input == nullptr) Fail("fdopen");
  terminal_->screen = newterm(options_.term.c_str(), terminal_->output, terminal_->input);
  if (terminal_->screen == nullptr) throw std::runtime_error("newterm refused " + options_.term);
  set_term(terminal_->screen);
  nonl();         // lets ncurses move down with a line feed
  typeahead(-1);  // never cut a refresh short for input
  start_color();
  idlok(stdscr, options_.line_moves ? TRUE : FALSE);
  // The set-up (alternate screen, modes) goes out with the first refresh; it
  // is not a frame. The first frame then clears the terminal again, as the
  // program's first frame does.
  wrefresh(stdscr);
  Collect();
  clearok(stdscr, TRUE);
}

NcursesReference::~NcursesReference() {
  if (terminal_ != nullptr) {
    if (terminal_->screen != nullptr) {
      set_term(terminal_->screen);
      endwin();
      Collect();
      delscreen(terminal_->screen);
    }
    if (terminal_->output != nullptr) fclose(terminal_->output);
    if (terminal_->input != nullptr) fclose(terminal_->input);
    delete terminal_;
  }
  if (slave_ >= 0) close(slave_);
  if (master_ >= 0) close(master_);
}

short NcursesReference::PairOf(const Look& look) {
  const std::pair<int, int> colors{look.foreground, look.background};
  const auto found = pairs_.find(colors);
  if (found != pairs_.end()) return found->second;
  const auto pair = static_cast<short>(pairs_.size() + 1);
  init_pair(pair, static_cast<short>(look.foreground), static_cast<short>(look.background));
  pairs_.emplace(colors, pair);
  return pair;
}

std::string NcursesReference::Frame(const ScreenState& screen) {
  set_term(terminal_->screen);
  for (int row = 1; row <= kTerminalRows; ++row) {
    cchar_t cells[kTerminalColumns + 1];
    for (int column = 1; column <= kTerminalColumns; ++column) {
      const Look look = LookOf(options_.colors, screen.At(row, column));
      const wchar_t glyph[2] = {static_cast<wchar_t>(look.glyph), L'\0'};
      setcchar(&cells[column - 1], glyph, look.blink ? A_BLINK : A_NORMAL, PairOf(look), nullptr);
    }
    mvwadd_wchnstr(stdscr, row - 1, 0, cells, kTerminalColumns);
  }
  const bool visible = screen.cursor_visible && screen.display_row <= kTerminalRows;
  if (cursor_ != int(visible)) {
    curs_set(visible ? 1 : 0);
    cursor_ = visible;
  }
  leaveok(stdscr, visible ? FALSE : TRUE);
  if (visible) wmove(stdscr, screen.display_row - 1, screen.display_column - 1);
  wrefresh(stdscr);
  return Collect();
}

std::string NcursesReference::Collect() {
  if (write(slave_, &kFrameEnd, 1) != 1) Fail("write");
  std::string bytes;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Fail("read");
    bytes.append(buffer, static_cast<size_t>(n));
    if (!bytes.empty() && bytes.back() == kFrameEnd) break;
  }
  bytes.pop_back();
  return bytes;
}

}  // namespace sweatly::bench
