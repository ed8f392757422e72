/*
 * Plays a renderer's bytes into libvterm and compares the resulting picture with the screen that
 * was meant. Feed drives the emulator, which calls back during that call with its answers to
 * queries and with changes of cursor visibility. Difference then reads cells and cursor position
 * from the emulator, and visibility from the flag kept by the callback.
 */
#include "bench/terminal_model.h"

#include <vterm.h>

#include <string>

#include "host/common/cp437.h"

namespace sweatly::bench {
namespace {

// Gives -1 for the default colour, otherwise the palette index. The default is tested first
// because libvterm marks it with flags beside the colour's type, so it would otherwise pass for an
// indexed or exact colour.
int ColorNumber(const VTermColor& color) {
  if (VTERM_COLOR_IS_DEFAULT_FG(&color) || VTERM_COLOR_IS_DEFAULT_BG(&color)) return -1;
  if (VTERM_COLOR_IS_INDEXED(&color)) return color.indexed.idx;
  return -2;  // an exact colour: not what either supported mode sends
}

std::string Place(int row, int column) {
  return "row " + std::to_string(row) + " column " + std::to_string(column);
}

}  // namespace

TerminalModel::TerminalModel() : vterm_(vterm_new(kTerminalRows, kTerminalColumns)) {
  vterm_set_utf8(vterm_, 1);
  vterm_output_set_callback(vterm_, &TerminalModel::Output, this);
  VTermScreen* screen = vterm_obtain_screen(vterm_);
  // Static because libvterm keeps the pointer, not a copy, for as long as it runs.
  static const VTermScreenCallbacks kCallbacks = {
      .damage = nullptr,
      .moverect = nullptr,
      .movecursor = nullptr,
      .settermprop = [](VTermProp property, VTermValue* value,
                        void* user) { return SetProperty(property, value, user); },
      .bell = nullptr,
      .resize = nullptr,
      .sb_pushline = nullptr,
      .sb_popline = nullptr,
  };
  vterm_screen_set_callbacks(screen, &kCallbacks, this);
  vterm_screen_enable_altscreen(screen, 1);
  // Comes after the callbacks are set, so that the properties the reset announces reach
  // SetProperty.
  vterm_screen_reset(screen, 1);
}

TerminalModel::~TerminalModel() {
  vterm_free(vterm_);
}

void TerminalModel::Feed(std::string_view bytes) {
  vterm_input_write(vterm_, bytes.data(), bytes.size());
  vterm_screen_flush_damage(vterm_obtain_screen(vterm_));
}

// The view is good only during the call, so a receiver that needs the bytes later must copy them.
void TerminalModel::Output(const char* bytes, size_t length, void* user) {
  auto* self = static_cast<TerminalModel*>(user);
  if (self->answer_) self->answer_(std::string_view(bytes, length));
}

int TerminalModel::SetProperty(int property, void* value, void* user) {
  if (property == VTERM_PROP_CURSORVISIBLE) {
    static_cast<TerminalModel*>(user)->cursor_visible_ = static_cast<VTermValue*>(value)->boolean;
  }
  return 1;
}

std::string TerminalModel::Difference(const ScreenState& screen, ColorMode mode) const {
  VTermScreen* vscreen = vterm_obtain_screen(vterm_);
  for (int row = 1; row <= kTerminalRows; ++row) {
    for (int column = 1; column <= kTerminalColumns; ++column) {
      VTermScreenCell cell{};
      vterm_screen_get_cell(vscreen, VTermPos{row - 1, column - 1}, &cell);
      // libvterm reports 0 for a cell nothing was written to, which looks the same as a space.
      const char32_t shown = cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
      const Cell& wanted = screen.At(row, column);
      const char32_t glyph = Cp437ToUnicode(wanted.code);
      if (shown != glyph) {
        return Place(row, column) + ": glyph U+" + std::to_string(uint32_t(shown)) +
               " instead of U+" + std::to_string(uint32_t(glyph));
      }
      const Look look = LookOf(mode, wanted);
      // Reverse video shows the two colours swapped.
      const VTermColor& foreground = cell.attrs.reverse ? cell.bg : cell.fg;
      const VTermColor& background = cell.attrs.reverse ? cell.fg : cell.bg;
      const Look seen{shown, static_cast<int16_t>(ColorNumber(foreground)),
                      static_cast<int16_t>(ColorNumber(background)), cell.attrs.blink != 0};
      // Bold is tested by itself because seen is built without it; a bold cell differs even when
      // its colours match.
      if (!LooksAlike(seen, look) || cell.attrs.bold) {
        return Place(row, column) + ": colours " + std::to_string(seen.foreground) + " on " +
               std::to_string(seen.background) + " instead of " + std::to_string(look.foreground) +
               " on " + std::to_string(look.background);
      }
    }
  }
  // A cursor below the last terminal row can't be shown, so the terminal is then expected to hide
  // it.
  const bool visible = screen.cursor_visible && screen.display_row <= kTerminalRows;
  if (visible != cursor_visible_) return visible ? "cursor hidden" : "cursor shown";
  // A hidden cursor may stand anywhere. libvterm counts from 0, so display row 3, column 5 must
  // match row 2, col 4.
  if (visible) {
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
    if (position.row != screen.display_row - 1 || position.col != screen.display_column - 1) {
      return "cursor at " + Place(position.row + 1, position.col + 1) + " instead of " +
             Place(screen.display_row, screen.display_column);
    }
  }
  return {};
}

}  // namespace sweatly::bench
