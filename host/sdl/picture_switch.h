// Ctrl+Shift+P switches the picture's shape in turn: smooth 4:3, sharp
// (every scan line whole), square pixels, and smooth again.
#pragma once

#include "host/pixels/picture_layout.h"
#include "host/sdl/key_map.h"

namespace sweatly {

bool SwitchesPicture(const KeyPress& press);
PixelShape NextPixelShape(PixelShape shape);

}  // namespace sweatly
