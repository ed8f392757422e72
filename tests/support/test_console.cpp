/*
 * Writes to a test console's screen and reads it back as plain text or attribute bytes. Writes go
 * through the console's own cursor, colour and text calls, so they move its cursor as a program's
 * would; reads take Screen() and change nothing. Rows and columns count from 1.
 */
#include "tests/support/test_console.h"

#include <stdexcept>

#include "console/colors.h"

namespace sweatly {

std::string RowText(const ScreenState& screen, int row) {
  std::string text;
  for (int column = 1; column <= ScreenState::kColumns; ++column) {
    text += static_cast<char>(screen.At(row, column).code);
  }
  return text;
}

void TestConsole::FillRows() {
  for (int row = 1; row <= ScreenState::kRows; ++row) {
    console.SetCursor(row, 1);
    console.WriteText(std::string(row == 25 ? 79 : 80, static_cast<char>('A' + row - 1)));
  }
}

void TestConsole::PutCell(int row, int column, Cell cell) {
  const bool blink = (cell.attribute & 0x80) != 0;
  // SetColor takes blink with the foreground, so bit 7 moves there: 0x9E becomes 14 + kBlink on
  // background 1.
  console.SetColor((cell.attribute & 0x0F) + (blink ? kBlink : 0), (cell.attribute >> 4) & 0x07);
  console.SetCursor(row, column);
  console.WriteText(std::string(1, static_cast<char>(cell.code)));
  // Reading the cell back catches a code that acted as a control instead of printing.
  if (console.Screen().At(row, column) != cell) {
    throw std::logic_error("PutCell: code " + std::to_string(cell.code) + " is not a glyph");
  }
}

std::string TestConsole::Row(int row) const {
  return RowText(console.Screen(), row);
}

std::string TestConsole::TextAt(int row, int column, int length) const {
  return Row(row).substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(length));
}

uint8_t TestConsole::AttributeAt(int row, int column) const {
  return console.Screen().At(row, column).attribute;
}

std::optional<ErrorStop> CatchErrorStop(const std::function<void()>& action) {
  try {
    action();
  } catch (const ErrorStop& stop) {
    return stop;
  }
  return std::nullopt;
}

}  // namespace sweatly
