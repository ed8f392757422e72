// The screen of a host that shows pixels.
#include "host/pixels/pixel_screen.h"

#include "host/pixels/pixel_renderer.h"

namespace sweatly {

PixelScreen::PixelScreen(const Cp437Font& font, SteadyTime start, SteadyTime now)
    : font_(font), start_(start) {
  DrawAll(now);
}

PixelScreen::Changes PixelScreen::Present(const ScreenState& screen) {
  Changes changes{.cells = ChangedCells(screen_, screen)};
  for (const auto& [row, column] : changes.cells)
    changes.text_changed |= screen.At(row, column).code != screen_.At(row, column).code;
  // The comparisons above need the old screen_, so it takes the new contents only now; the drawing
  // below reads the updated copy.
  screen_.TakeChanges(screen);
  // Drawn at the phase already shown: phase_ moves only in Blink and DrawAll, so cells drawn here
  // match the ones left alone.
  for (const auto& [row, column] : changes.cells)
    RenderCell(screen_, font_, phase_, row, column, picture_);
  return changes;
}

PixelScreen::Cells PixelScreen::Blink(SteadyTime now) {
  const BlinkPhase phase = PhaseAt(now);
  if (phase == phase_) return {};
  const bool text_changed = phase.text_on != phase_.text_on;
  phase_ = phase;
  Cells cells;
  for (int row = 1; row <= ScreenState::kRows; ++row) {
    for (int column = 1; column <= ScreenState::kColumns; ++column) {
      // Blinking characters are drawn again only when text_on flips; a phase change that leaves it
      // as it was touches just the cursor's cell.
      const bool blinks = text_changed && Blinks(screen_.At(row, column));
      if (!blinks && !CursorStandsAt(screen_, row, column)) continue;
      RenderCell(screen_, font_, phase_, row, column, picture_);
      cells.emplace_back(row, column);
    }
  }
  return cells;
}

std::optional<SteadyTime> PixelScreen::NextBlink(SteadyTime now) const {
  const auto change =
      NextBlinkChange(now - start_, screen_.cursor_visible, HasBlinkingCells(screen_));
  if (!change) return std::nullopt;
  // The change is counted from start_, as in PhaseAt, so start_ is added back to give a point in
  // time.
  return start_ + std::chrono::duration_cast<SteadyTime::duration>(*change);
}

void PixelScreen::DrawAll(SteadyTime now) {
  phase_ = PhaseAt(now);
  RenderScreen(screen_, font_, phase_, picture_);
}

}  // namespace sweatly
