// The window the picture is shown in, through SDL's window surface:
// titled "Sweatly", with the program's icon, resizable, high-DPI where the
// system scales windows, first as large as the picture's shape allows in 90%
// of the desktop's usable area; the picture as large as the window holds,
// centred on black.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "host/pixels/picture.h"
#include "host/pixels/picture_layout.h"

namespace sweatly {

class WindowView {
 public:
  // Opens the window; throws std::runtime_error when it cannot.
  explicit WindowView(PixelShape shape);
  ~WindowView();
  // The window was destroyed from outside: it is left to the process's end,
  // for SDL 3 would wait for ever for the end of a window already gone.
  void Abandon() { window_ = nullptr; }
  WindowView(const WindowView&) = delete;
  WindowView& operator=(const WindowView&) = delete;

  // Shows the whole picture, the border around it black.
  void ShowAll(const Picture& picture);
  // Shows only the given cells (row, column) of the picture.
  void ShowCells(const Picture& picture, const std::vector<std::pair<int, int>>& cells);
  // Full screen on and off: through the window manager where one runs;
  // with none, by covering the display with the window and back.
  void ToggleFullScreen(bool manager_runs);
  // The picture in another shape, shown at once.
  void SetShape(PixelShape shape, const Picture& picture);
  PixelShape Shape() const { return shape_; }
  // The window is on the screen: neither hidden nor minimised.
  bool Shown() const;
  Uint32 Id() const { return SDL_GetWindowID(window_); }
  SDL_Window* Sdl() const { return window_; }

 private:
  // The window surface and the layout at its present size; false if SDL
  // has none to give.
  bool TakeSurface();
  // Writes a region of the picture into the surface; returns the window's
  // rectangle that changed.
  SDL_Rect Draw(const Picture& picture, PictureRegion region);

  PixelShape shape_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // owned by the window
  PictureScaler scaler_;
  std::vector<uint32_t> scaled_;  // a region scaled, before its conversion
  // Where the window stood and how large it was before full screen.
  std::optional<SDL_Rect> windowed_;
};

}  // namespace sweatly
