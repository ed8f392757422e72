// Placing a message in a window's frame line.
#include "windows/frame_message.h"

#include "console/colors.h"
#include "console/values.h"
#include "windows/open_window.h"

namespace sweatly {

// The places this file raises errors from (console/error_places.h).
using enum ErrorPlace;

namespace {

// The frame's colours from the attribute byte of its top-left corner: the
// low nibble is the foreground, bits 6-4 the background, and a set blink
// bit gives the blinking form of the foreground.
void SetFrameColors(Console& console, const WindowGeometry& window) {
  const int16_t cell = ReadScreenCell(console, window.top, window.left);
  const int attribute = (static_cast<uint16_t>(cell) >> 8) & 0xFF;
  const int blink = (attribute & 0x80) != 0 ? kBlink : 0;
  console.SetColor((attribute & 0x0F) + blink, (attribute >> 4) & 0x07, kBlack, kMessageColors);
}

int MessageRow(int16_t position, const WindowGeometry& window) {
  const bool bottom = position >= kBottomLeft && position <= kBottomRight;
  return bottom ? window.top + window.height - 1 : window.top;
}

int MessageColumn(int16_t position, const WindowGeometry& window, int length) {
  switch (position) {
    case kTopCentre:
    case kBottomCentre:
      return window.left + static_cast<int>(Floor((window.width - length) / 2.0));
    case kTopRight:
    case kBottomRight:
      return window.left + window.width - 1 - length;
    default:
      return window.left + 1;
  }
}

}  // namespace

void FrameMessage(Console& console, int16_t position, const Text& text,
                  const WindowStack& windows) {
  const WindowGeometry window = windows.Last();
  SetFrameColors(console, window);
  const int length = TextLength(text);
  console.SetCursor(MessageRow(position, window), MessageColumn(position, window, length),
                    kMessageCursor);
  console.WriteText(text);
}

}  // namespace sweatly
