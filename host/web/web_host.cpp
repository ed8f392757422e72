// The machine underneath the console in a web page.
#include "host/web/web_host.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "host/web/page_calls.h"
#include "host/web/screen_text.h"

namespace sweatly {
namespace {

using SteadyClock = std::chrono::steady_clock;
using Cells = std::vector<std::pair<int, int>>;

// Milliseconds until due, none (below 0) when nothing is due.
double WaitMilliseconds(std::optional<SteadyTime> due, SteadyTime now) {
  const std::optional<std::chrono::nanoseconds> left = TimeLeft(due, now);
  if (!left) return -1;
  // Fractions are kept, so half a millisecond left is 0.5 and not 0, which Pump takes as already
  // due.
  return std::chrono::duration<double, std::milli>(*left).count();
}

Cells AllCells() {
  Cells cells;
  for (int row = 1; row <= ScreenState::kRows; ++row)
    for (int column = 1; column <= ScreenState::kColumns; ++column) cells.emplace_back(row, column);
  return cells;
}

}  // namespace

WebHost::WebHost(const Cp437Font& font)
    : pixels_(font, Start(), SteadyClock::now()),
      rgba_(size_t{Picture::kWidth} * Picture::kHeight * 4) {
  Show(AllCells());
  ShowScreen();
}

void WebHost::Present(const ScreenState& screen) {
  const PixelScreen::Changes changes = pixels_.Present(screen);
  Show(changes.cells);
  // A colour (the list's highlight) or a place changes what the page reads out too.
  if (!changes.cells.empty() || PlacesOf(pixels_.screen()) != places_) ShowScreen();
}

page::ScreenPlaces WebHost::PlacesOf(const ScreenState& screen) {
  return {.cursor_row = screen.display_row,
          .cursor_column = screen.display_column,
          .cursor_visible = screen.cursor_visible ? 1 : 0,
          .selection_row = screen.selection_row,
          .selection_column = screen.selection_column};
}

void WebHost::ShowScreen() {
  const ScreenState& screen = pixels_.screen();
  for (size_t cell = 0; cell < screen.cells.size(); ++cell)
    attributes_[cell] = screen.cells[cell].attribute;
  places_ = PlacesOf(screen);
  page::ShowScreen(ScreenText(screen).c_str(), attributes_.data(), places_);
}

Key WebHost::TakeKey() {
  // Keys come in only while the program waits: no need to yield to look.
  TakePageKeys();
  return Keys().Take();
}

void WebHost::ToneQueued(const Tone& tone) {
  page::PlayTone(tone.hertz, tone.seconds);
}

void WebHost::Pump(std::optional<SteadyTime> deadline) {
  ServiceTones();
  Earliest(deadline, NextToneEvent());
  Earliest(deadline, pixels_.NextBlink(SteadyClock::now()));
  const double milliseconds = WaitMilliseconds(deadline, SteadyClock::now());
  if (milliseconds != 0) page::Wait(milliseconds);
  TakePageKeys();
  ServiceTones();
  Show(pixels_.Blink(SteadyClock::now()));
}

void WebHost::TakePageKeys() {
  // The keys that came during one wait are one burst.
  for (Key key; !(key = Key::OfNumber(page::TakeKey())).IsNone();) Add(key);
  EndBurst();  // beyond the bound: one bell, the rest dropped
}

void WebHost::Show(const Cells& cells) {
  if (cells.empty()) return;
  int top = ScreenState::kRows, bottom = 1, left = ScreenState::kColumns, right = 1;
  for (const auto& [row, column] : cells) {
    top = std::min(top, row), bottom = std::max(bottom, row);
    left = std::min(left, column), right = std::max(right, column);
  }
  const int x = (left - 1) * Picture::kCellWidth, y = (top - 1) * Picture::kCellHeight;
  const int width = (right - left + 1) * Picture::kCellWidth;
  const int height = (bottom - top + 1) * Picture::kCellHeight;
  for (int py = y; py < y + height; ++py) {
    for (int px = x; px < x + width; ++px) {
      const uint32_t color = pixels_.picture().At(px, py);
      uint8_t* out = &rgba_[(size_t(py) * Picture::kWidth + px) * 4];
      out[0] = uint8_t(color >> 16), out[1] = uint8_t(color >> 8), out[2] = uint8_t(color);
      out[3] = 0xFF;
    }
  }
  page::ShowPicture(rgba_.data(), x, y, width, height);
}

}  // namespace sweatly
