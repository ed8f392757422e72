// The window the picture is shown in, through SDL's window surface:
// titled "Sweatly", resizable, at twice the picture's size where the
// desktop fits it, the picture at the largest whole scale, centred on black.
#pragma once

#include <SDL.h>

#include <vector>

#include "host/pixels/picture.h"
#include "host/pixels/picture_layout.h"

namespace sweatly {

class WindowView {
 public:
  // Opens the window; throws std::runtime_error when it cannot.
  WindowView();
  ~WindowView();
  WindowView(const WindowView&) = delete;
  WindowView& operator=(const WindowView&) = delete;

  // Shows the whole picture, the border around it black.
  void ShowAll(const Picture& picture);
  // Shows only the given cells (row, column) of the picture.
  void ShowCells(const Picture& picture, const std::vector<std::pair<int, int>>& cells);
  void ToggleFullScreen();
  Uint32 Id() const { return SDL_GetWindowID(window_); }

 private:
  // The window surface and the layout at its present size; false if SDL
  // has none to give.
  bool TakeSurface();
  // Writes a region of the picture into the surface; returns the window's
  // rectangle that changed.
  SDL_Rect Draw(const Picture& picture, PictureRegion region);

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // owned by the window
  PictureLayout layout_;
  std::vector<uint32_t> scaled_;  // a region scaled up, before its conversion
};

}  // namespace sweatly
