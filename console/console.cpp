// The console's text screen operations: argument tests and the display
// cursor around the writer, and the number format of WriteNumber.
#include "console/console.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "console/colors.h"
#include "console/errors.h"
#include "console/screen_writer.h"

namespace sweatly {
namespace {

void TestColor(int color, int highest, ErrorPlace where) {
  if (color < 0 || color > highest) RaiseError(kErrorIllegalArgument, where);
}

// Foreground 0-15, or 16-31 for the same colour blinking; replaces the blink bit.
uint8_t WithForeground(uint8_t attribute, int foreground) {
  const int blink = foreground >= kBlink ? 0x80 : 0;
  return static_cast<uint8_t>((attribute & 0x70) | (foreground & 0x0F) | blink);
}

// The error report's colours: light gray on black, without blinking.
constexpr uint8_t kReportAttribute = kBlack * 16 + kLightGray;

// Only the low three bits of the background count.
uint8_t WithBackground(uint8_t attribute, int background) {
  return static_cast<uint8_t>((attribute & 0x8F) | ((background * 16) & 0x70));
}

}  // namespace

Console::Console(ConsolePorts ports) : ports_(ports) {}

void Console::ClearScreen() {
  screen::Clear(screen_);
  screen_.selection_row = screen_.selection_column = 0;
  screen::FollowCursor(screen_);
}

void Console::SetColor(int foreground, int background, ErrorPlace where) {
  TestColor(foreground, kBlink + kWhite, where);
  screen_.attribute = WithForeground(screen_.attribute, foreground);
  TestColor(background, kWhite, where);
  screen_.attribute = WithBackground(screen_.attribute, background);
  screen::FollowCursor(screen_);
}

void Console::SetColor(int foreground, int background, int border, ErrorPlace where) {
  SetColor(foreground, background, where);
  TestColor(border, kWhite, where);
  screen_.border = static_cast<uint8_t>(border);
}

void Console::ShowCursor(int on) {
  screen_.cursor_visible = on != 0;
  screen::FollowCursor(screen_);
}

void Console::MarkSelection(int row, int column) {
  const bool on_screen = OnScreen(row, column);
  screen_.selection_row = on_screen ? row : 0;
  screen_.selection_column = on_screen ? column : 0;
}

int Console::CursorColumn() const {
  return screen_.Pending() ? 1 : screen_.column;
}

void Console::NewLine() {
  screen::NewLine(screen_);
  screen::FollowCursor(screen_);
}

void Console::WriteReport(std::span<const Text> pieces) {
  screen_.attribute = kReportAttribute;
  screen::NewLine(screen_);
  for (const Text& piece : pieces) Ring(screen::WriteStraight(screen_, piece));
}

// A sign character, the digits and a trailing blank, written as one text.
void Console::WriteNumber(double value, ErrorPlace where) {
  if (!std::isfinite(value)) RaiseError(kErrorOverflow, where);
  // Seven significant digits, as printf's %.7G writes them in the C locale
  // (a point, a capital E), in every locale; whole numbers of 16 bits come
  // out unchanged.
  char digits[32];
#ifdef SWEATLY_FLOAT_TO_CHARS
  const auto written = std::to_chars(std::begin(digits), std::end(digits), std::fabs(value),
                                     std::chars_format::general, 7);
  std::replace(std::begin(digits), written.ptr, 'e', 'E');
  char* end = written.ptr;
#else
  // Without it: printf, in the C locale the program keeps for numbers.
  char* end = digits + std::snprintf(digits, sizeof digits, "%.7G", std::fabs(value));
#endif
  // Built by appending: g++ 12 warns of an overflow that cannot happen in
  // the insertion a leading "-" + text makes, once it sees it across files.
  Text text(1, value < 0 ? '-' : ' ');
  text.append(digits, end);
  text += ' ';
  WriteText(text);
}

int Console::CharAt(int row, int column, ErrorPlace where) {
  if (!OnScreen(row, column)) RaiseError(kErrorIllegalArgument, where);
  return screen_.At(row, column).code;
}

int16_t Console::ReadCell(int row, int column) {
  // The program reads only cells of the screen; anything else reads as 0
  // rather than memory beside the screen, and leaves the display cursor.
  if (!OnScreen(row, column)) return 0;
  screen_.display_row = row;
  screen_.display_column = column;
  const Cell& cell = screen_.At(row, column);
  return static_cast<int16_t>(static_cast<uint16_t>(cell.attribute << 8 | cell.code));
}

}  // namespace sweatly
