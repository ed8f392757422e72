// Ctrl+Shift+P switches the picture's shape.
#include "host/sdl/picture_switch.h"

namespace sweatly {

bool SwitchesPicture(const KeyPress& press) {
  // Each mask covers the left and the right key, so either one counts.
  return press.key == SDLK_p && (press.modifiers & KMOD_CTRL) && (press.modifiers & KMOD_SHIFT) &&
         !(press.modifiers & KMOD_ALT);
}

PixelShape NextPixelShape(PixelShape shape) {
  switch (shape) {
    case PixelShape::kMonitor:
      return PixelShape::kSharp;
    case PixelShape::kSharp:
      return PixelShape::kSquare;
    case PixelShape::kSquare:
      // Leaves the switch for the return below, which closes the cycle and also serves a value
      // outside the enumerators.
      break;
  }
  return PixelShape::kMonitor;
}

}  // namespace sweatly
