// A test host with a console on it, and readers of the console's screen:
// the fixture of the in-process tests.
//
//   TestConsole t;                      // a host and a console on it
//   t.host.TypeText("150\r");           // keys, in the order typed
//   RunProgram(t.console, body);        // or call console operations directly
//   EXPECT_EQ(t.Row(3).substr(0, 5), "Hello");
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "console/console.h"
#include "console/errors.h"
#include "host/test/test_host.h"

namespace sweatly {

// A test host with a console on it, and readers of the console's screen.
struct TestConsole {
  TestConsole() = default;
  TestConsole(const TestConsole&) = delete;
  TestConsole& operator=(const TestConsole&) = delete;

  TestHost host;
  Console console{host.Ports()};

  // Fills every row with a letter of its own (row 1 'A', row 25 'Y'); row 25
  // stops at column 79 so that no scroll is left pending.
  void FillRows();
  // Writes one cell through the console's own operations: its colours are
  // set from the attribute byte and the cursor is placed on it, and both
  // stay so. The code must show as a glyph, not act as a control code.
  void PutCell(int row, int column, Cell cell);

  // The 80 character codes of a row (1-25), as a text.
  std::string Row(int row) const;
  // length codes of a row from column on.
  std::string TextAt(int row, int column, int length) const;
  uint8_t AttributeAt(int row, int column) const;
};

// The 80 character codes of a row of any screen state, as a text.
std::string RowText(const ScreenState& screen, int row);

// Runs action and returns the error stop it ends with, if it ends with one.
std::optional<ErrorStop> CatchErrorStop(const std::function<void()>& action);

}  // namespace sweatly
