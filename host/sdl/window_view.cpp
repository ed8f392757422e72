// The window the picture is shown in.
#include "host/sdl/window_view.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "host/sdl/title_note.h"
#include "host/sdl/window_icon.h"

namespace sweatly {
namespace {

// Shows the picture through SDL's window surface, with the scaling done in memory here. ShowAll
// and ShowCells first call TakeSurface, which renews surface_ and the scaler's layout; Draw
// depends on both, scales one region into scaled_ and converts it into the surface. The result
// reaches the window only with the surface update that ends each of them.
constexpr int kStartingPercent = 90;  // of the usable desktop, at most

// The first window's size: its picture in 90% of the desktop's usable area
// (the picture's own size where SDL cannot say what that is).
PictureLayout StartingSize(PixelShape shape) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
    return StartingPicture(Picture::kWidth, Picture::kHeight, shape);
  // A usable area of 1920 by 1040 gives bounds of 1728 by 936.
  return StartingPicture(usable.w * kStartingPercent / 100, usable.h * kStartingPercent / 100,
                         shape);
}

}  // namespace

// The scaler starts with an empty layout; the first TakeSurface replaces it with one fitted to the
// real surface.
WindowView::WindowView(PixelShape shape) : shape_(shape), scaler_(PictureLayout{}) {
  const PictureLayout start = StartingSize(shape);
  window_ =
      SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, start.width,
                       start.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  SetWindowIcon(window_);
}

WindowView::~WindowView() {
  if (window_) SDL_DestroyWindow(window_);
}

bool WindowView::TakeSurface() {
  // Fetched anew for each drawing, because SDL invalidates the old surface when the window is
  // resized.
  surface_ = SDL_GetWindowSurface(window_);
  if (!surface_ || surface_->w <= 0 || surface_->h <= 0) return false;
  const PictureLayout layout = FitPicture(surface_->w, surface_->h, shape_);
  if (layout != scaler_.layout()) scaler_ = PictureScaler(layout);
  return true;
}

SDL_Rect WindowView::Draw(const Picture& picture, PictureRegion region) {
  const PictureRegion shown = scaler_.Touched(region);
  if (shown.width <= 0 || shown.height <= 0) return {0, 0, 0, 0};
  scaled_.resize(size_t(shown.width) * shown.height);
  scaler_.Draw(picture, shown, scaled_.data(), shown.width);
  const SDL_Rect target{scaler_.layout().left + shown.x, scaler_.layout().top + shown.y,
                        shown.width, shown.height};
  // Rows are pitch bytes apart, which may be more than width times pixel size. With a pitch of
  // 2560 and 4 bytes a pixel, the target (10, 2) starts at byte 5160.
  auto* destination = static_cast<uint8_t*>(surface_->pixels) + size_t(target.y) * surface_->pitch +
                      size_t(target.x) * surface_->format->BytesPerPixel;
  SDL_ConvertPixels(target.w, target.h, SDL_PIXELFORMAT_RGB888, scaled_.data(), shown.width * 4,
                    surface_->format->format, destination, surface_->pitch);
  return target;
}

void WindowView::ShowAll(const Picture& picture) {
  if (!TakeSurface()) return;
  // Blackens the borders around the picture, which Draw does not touch.
  SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
  Draw(picture, {});
  SDL_UpdateWindowSurface(window_);
}

void WindowView::ShowCells(const Picture& picture, const std::vector<std::pair<int, int>>& cells) {
  if (cells.empty()) return;
  // After a resize the surface is a new one: all of it must be drawn.
  const SDL_Surface* before = surface_;
  const PictureLayout layout_before = scaler_.layout();
  if (!TakeSurface()) return;
  // The old pointer is only compared, not followed, as SDL may have freed that surface.
  if (surface_ != before || scaler_.layout() != layout_before) return ShowAll(picture);
  std::vector<SDL_Rect> changed;
  // Rows and columns count from 1, so cell (1, 1) starts at pixel (0, 0).
  for (const auto& [row, column] : cells) {
    changed.push_back(
        Draw(picture, {(column - 1) * Picture::kCellWidth, (row - 1) * Picture::kCellHeight,
                       Picture::kCellWidth, Picture::kCellHeight}));
  }
  SDL_UpdateWindowSurfaceRects(window_, changed.data(), int(changed.size()));
}

void WindowView::ToggleFullScreen(bool manager_runs) {
  if (manager_runs) {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  // With no window manager, full screen is a borderless window the size of the display. windowed_
  // holds the former place and size meanwhile, and its having a value is what marks the window as
  // full screen.
  if (windowed_) {
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowed_->w, windowed_->h);
    SDL_SetWindowPosition(window_, windowed_->x, windowed_->y);
    windowed_.reset();
    return;
  }
  SDL_Rect display;
  // SDL gives a negative index when it cannot tell the display; the first one is used then.
  if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) != 0) return;
  SDL_Rect now;
  SDL_GetWindowPosition(window_, &now.x, &now.y);
  SDL_GetWindowSize(window_, &now.w, &now.h);
  // Saved before the border and size change, or switching back would restore the display's size.
  windowed_ = now;
  SDL_SetWindowBordered(window_, SDL_FALSE);
  SDL_SetWindowPosition(window_, display.x, display.y);
  SDL_SetWindowSize(window_, display.w, display.h);
}

void WindowView::SetShape(PixelShape shape, const Picture& picture) {
  shape_ = shape;
  ShowAll(picture);
}

bool WindowView::Shown() const {
  return !(SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED));
}

}  // namespace sweatly
