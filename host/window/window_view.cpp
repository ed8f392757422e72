// The window the picture is shown in.
#include "host/window/window_view.h"

#include <stdexcept>
#include <string>

namespace sweatly {
namespace {

constexpr int kDefaultScale = 2;
constexpr const char* kTitle = "Sweatly";

// Twice the picture's size if the desktop's usable area holds it, else once.
int StartingScale() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  const bool fits =
      usable.w >= Picture::kWidth * kDefaultScale && usable.h >= Picture::kHeight * kDefaultScale;
  return fits ? kDefaultScale : 1;
}

}  // namespace

WindowView::WindowView() {
  const int scale = StartingScale();
  window_ =
      SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       Picture::kWidth * scale, Picture::kHeight * scale, SDL_WINDOW_RESIZABLE);
  // The destructor does not run after a throw here, but there is no window to destroy.
  if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(window_, Picture::kWidth, Picture::kHeight);
}

WindowView::~WindowView() {
  SDL_DestroyWindow(window_);
}

// Must run before each drawing: a resize makes SDL's earlier surface invalid, and the layout
// follows from the new surface's size.
bool WindowView::TakeSurface() {
  surface_ = SDL_GetWindowSurface(window_);
  if (!surface_) return false;
  layout_ = FitPicture(surface_->w, surface_->h);
  return true;
}

// Scales the region into scaled_, clips it to the surface and converts what is left to the
// surface's pixel format. Relies on surface_ and layout_ from a TakeSurface that succeeded.
SDL_Rect WindowView::Draw(const Picture& picture, PictureRegion region) {
  const int scale = layout_.scale;
  SDL_Rect target{layout_.left + region.x * scale, layout_.top + region.y * scale,
                  region.width * scale, region.height * scale};
  // A window smaller than the picture shows its top left part.
  SDL_Rect shown;
  const SDL_Rect whole{0, 0, surface_->w, surface_->h};
  if (!SDL_IntersectRect(&target, &whole, &shown)) return {0, 0, 0, 0};
  scaled_.resize(size_t(target.w) * target.h);
  ScaleRegion(picture, region, scale, scaled_.data(), target.w);
  // Skips the rows and columns cut off at the top and left: with target.x at -8 and shown.x at 0,
  // copying starts 8 pixels into each scaled row.
  const uint32_t* first =
      scaled_.data() + size_t(shown.y - target.y) * target.w + (shown.x - target.x);
  auto* destination = static_cast<uint8_t*>(surface_->pixels) + size_t(shown.y) * surface_->pitch +
                      size_t(shown.x) * surface_->format->BytesPerPixel;
  // Pitches are in bytes: a scaled row has target.w pixels of 4 bytes, even when fewer are shown.
  SDL_ConvertPixels(shown.w, shown.h, SDL_PIXELFORMAT_RGB888, first, target.w * 4,
                    surface_->format->format, destination, surface_->pitch);
  return shown;
}

void WindowView::ShowAll(const Picture& picture) {
  if (!TakeSurface()) return;
  SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
  Draw(picture, {});
  SDL_UpdateWindowSurface(window_);
}

void WindowView::ShowCells(const Picture& picture, const std::vector<std::pair<int, int>>& cells) {
  if (cells.empty()) return;
  // After a resize the surface is a new one: all of it must be drawn.
  const SDL_Surface* before = surface_;
  // Copied now because TakeSurface overwrites both members.
  const PictureLayout layout_before = layout_;
  if (!TakeSurface()) return;
  // The layout is compared too, since a new surface may lie at the old one's address.
  if (surface_ != before || layout_ != layout_before) return ShowAll(picture);
  std::vector<SDL_Rect> changed;
  for (const auto& [row, column] : cells) {
    // Cells count from 1, so row 3, column 5 starts 4 cell widths across and 2 cell heights down.
    changed.push_back(
        Draw(picture, {(column - 1) * Picture::kCellWidth, (row - 1) * Picture::kCellHeight,
                       Picture::kCellWidth, Picture::kCellHeight}));
  }
  // One update for all the cells; their rectangles are already clipped to the surface.
  SDL_UpdateWindowSurfaceRects(window_, changed.data(), int(changed.size()));
}

// Draws nothing itself: the size change arrives as a window event, on which WindowHost shows
// everything again.
void WindowView::ToggleFullScreen() {
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void WindowView::SetTitle(const std::string& title) {
  SDL_SetWindowTitle(window_, title.c_str());
}

}  // namespace sweatly
