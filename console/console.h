// The console: the text screen, keyboard, delay and beep services that the
// program's logic uses. It owns the screen state and reaches the machine
// only through the ports it is given. The text screen's operations are in
// console.cpp, but for SetCursor and WriteText, which a list's repaint calls
// for every row, here; the keyboard, delay, beep and end, the operations
// that reach the ports, in keyboard_delay_beep.cpp.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "console/error_places.h"
#include "console/errors.h"
#include "console/ports.h"
#include "console/screen_state.h"
#include "console/screen_writer.h"
#include "console/values.h"

namespace sweatly {

class Console {
 public:
  explicit Console(ConsolePorts ports);

  // Text screen. Operations that can refuse an argument take the caller's
  // source location as the place of the error report.
  void ClearScreen();
  void SetColor(int foreground, int background, ErrorPlace where = ErrorPlace::kNone);
  void SetColor(int foreground, int background, int border, ErrorPlace where = ErrorPlace::kNone);
  void SetCursor(int row, int column, ErrorPlace where = ErrorPlace::kNone) {
    if (!OnScreen(row, column)) RaiseError(kErrorIllegalArgument, where);
    screen_.row = row;
    screen_.column = column;
    screen::FollowCursor(screen_);
  }
  void ShowCursor(int on);
  // Where the hidden cursor rests: on the first cell of what the user is
  // choosing, so that screen readers following the cursor find it; row 0
  // when nothing is being chosen. Changes nothing the program sees;
  // ClearScreen forgets it.
  void MarkSelection(int row, int column);
  int CursorColumn() const;
  // Takes any run of characters, so that callers need not build a Text.
  void WriteText(std::string_view text) {
    screen::PreWrap(screen_, text.size());
    Ring(screen::WriteStraight(screen_, text));
    screen::FollowCursor(screen_);
  }
  void NewLine();
  void WriteNumber(double value, ErrorPlace where = ErrorPlace::kNone);
  int CharAt(int row, int column, ErrorPlace where = ErrorPlace::kNone);
  int16_t ReadCell(int row, int column);

  // Keyboard, delay and beep.
  Text PollKey();
  void Delay(double seconds, ErrorPlace where = ErrorPlace::kNone);
  void Beep();

  // The error stop's report line: starts the line below the output cursor
  // in light gray on black and writes each piece straight on, with no
  // pre-wrap test and no line end after it.
  void WriteReport(std::span<const Text> pieces);

  // The host side of the end: waits for the tones, shows the last frame.
  void Finish();

  // The screen as the program's operations left it; only they change it.
  const ScreenState& Screen() const { return screen_; }

 private:
  static bool OnScreen(int row, int column) {
    return row >= 1 && row <= ScreenState::kRows && column >= 1 && column <= ScreenState::kColumns;
  }
  void Ring(int bells) {
    for (; bells > 0; --bells) Beep();
  }
  // Shows the screen and forgets its change marks: the display has them.
  void Present();

  ScreenState screen_;
  ConsolePorts ports_;
};

}  // namespace sweatly
