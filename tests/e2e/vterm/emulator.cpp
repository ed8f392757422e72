/*
 * Runs each byte stream through two libvterm instances in step. The cell, glyph and cursor queries
 * read terminal_, whose screen layer also reports cursor visibility. probe_ has no screen layer;
 * its state layer reports where glyphs land. Feed and Resize must reach both, or their positions
 * drift apart.
 */
#include "tests/e2e/vterm/emulator.h"

namespace sweatly::testing {

Emulator::Emulator(int rows, int columns, bool utf8)
    : terminal_(vterm_new(rows, columns)),
      probe_(vterm_new(rows, columns)),
      rows_(rows),
      columns_(columns) {
  vterm_set_utf8(terminal_, utf8 ? 1 : 0);
  screen_ = vterm_obtain_screen(terminal_);
  callbacks_.settermprop = &Emulator::SetTermProp;
  vterm_screen_set_callbacks(screen_, &callbacks_, this);
  // The callbacks are set before the reset, so the properties it sets already reach SetTermProp.
  vterm_screen_reset(screen_, 1);
  vterm_set_utf8(probe_, utf8 ? 1 : 0);
  VTermState* probe_state = vterm_obtain_state(probe_);
  // The screen layer occupies terminal_'s own state callbacks, so glyph positions need a second
  // instance.
  probe_callbacks_.putglyph = &Emulator::PutGlyph;
  // Without a scroll handler the state would move cells through callbacks it lacks.
  probe_callbacks_.scrollrect = &Emulator::IgnoreScroll;
  vterm_state_set_callbacks(probe_state, &probe_callbacks_, this);
  vterm_state_reset(probe_state, 1);
}

Emulator::~Emulator() {
  vterm_free(probe_);
  vterm_free(terminal_);
}

void Emulator::Feed(std::string_view bytes) {
  vterm_input_write(terminal_, bytes.data(), bytes.size());
  vterm_input_write(probe_, bytes.data(), bytes.size());
}

void Emulator::Resize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  vterm_set_size(terminal_, rows, columns);
  vterm_set_size(probe_, rows, columns);
}

VTermScreenCell Emulator::CellAt(int row, int column) const {
  VTermScreenCell cell{};
  // libvterm counts from 0: row 25, column 80 is read as {24, 79}.
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
  return cell;
}

char32_t Emulator::GlyphAt(int row, int column) const {
  char32_t glyph = CellAt(row, column).chars[0];
  return glyph == 0 ? U' ' : glyph;
}

int Emulator::CursorRow() const {
  VTermPos position;
  vterm_state_get_cursorpos(vterm_obtain_state(terminal_), &position);
  return position.row + 1;
}

int Emulator::CursorColumn() const {
  VTermPos position;
  vterm_state_get_cursorpos(vterm_obtain_state(terminal_), &position);
  return position.col + 1;
}

int Emulator::SetTermProp(VTermProp prop, VTermValue* value, void* user) {
  if (prop == VTERM_PROP_CURSORVISIBLE)
    static_cast<Emulator*>(user)->cursor_visible_ = value->boolean;
  // Nonzero accepts the property; 0 would make libvterm refuse the change.
  return 1;
}

int Emulator::PutGlyph(VTermGlyphInfo*, VTermPos position, void* user) {
  auto* emulator = static_cast<Emulator*>(user);
  // With 25 rows and 80 columns only {24, 79} matches; once set, the flag stays set, even across
  // Resize.
  if (position.row == emulator->rows_ - 1 && position.col == emulator->columns_ - 1) {
    emulator->wrote_bottom_right_ = true;
  }
  return 1;
}

int Emulator::IgnoreScroll(VTermRect, int, int, void*) {
  // Nonzero marks the scroll as handled, which stops libvterm's cell-by-cell fallback.
  return 1;
}

}  // namespace sweatly::testing
