// The window's icon.
#include "host/sdl/window_icon.h"

namespace sweatly {
namespace {

constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kLightGrey = 0xFFAAAAAA;

// A rectangle of the icon filled with one colour; later ones paint over
// earlier ones.
struct Patch {
  int x, y, width, height;
  uint32_t colour;
};

constexpr Patch kPatches[] = {
    {0, 0, 64, 64, kBlack},        // the ground
    {6, 6, 52, 52, kLightGrey},    // the double frame's outer line ...
    {8, 8, 48, 48, kBlack},        // ... two pixels wide
    {10, 10, 44, 44, kLightGrey},  // its inner line ...
    {12, 12, 40, 40, kBlack},      // ... two pixels wide
    {22, 5, 20, 8, kBlack},        // the gap for the title at the top
    {24, 8, 16, 2, kLightGrey},    // the title
    {16, 18, 26, 4, kLightGrey},   // an activity
    {14, 27, 36, 8, kLightGrey},   // the highlight bar ...
    {17, 29, 24, 4, kBlack},       // ... and the activity on it, dark on light
    {16, 40, 30, 4, kLightGrey},   // another activity
};

}  // namespace

std::vector<uint32_t> IconPixels() {
  std::vector<uint32_t> pixels(size_t(kIconSize) * kIconSize);
  for (const Patch& patch : kPatches)
    for (int y = patch.y; y < patch.y + patch.height; ++y)
      for (int x = patch.x; x < patch.x + patch.width; ++x)
        pixels[size_t(y) * kIconSize + x] = patch.colour;
  return pixels;
}

void SetWindowIcon(SDL_Window* window) {
  std::vector<uint32_t> pixels = IconPixels();
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kIconSize, kIconSize, 32,
                                                         kIconSize * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!icon) return;  // no icon: the desktop shows its own
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace sweatly
