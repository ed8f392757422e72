#include "calculator/start_up.h"

#include "calculator/banner.h"
#include "console/colors.h"
#include "windows/frame_message.h"
#include "windows/open_window.h"

namespace sweatly {

// The places this file raises errors from (console/error_places.h).
using enum ErrorPlace;

namespace {

// The main window covers every row but the last.
constexpr int16_t kMainWindowHeight = ScreenState::kRows - 1;

}  // namespace

void StartUp(Console& console, CalculatorState& state) {
  console.ClearScreen();
  console.SetColor(kLightGray, kBlack, kStartColors);
  console.WriteText(BannerLine());
  console.NewLine();
  console.WriteText("Standby....Loading Information");
  console.NewLine();
  LoadActivityTable(state.activities);
  state.windows.screen_save_top = 0;
  // Saves the two lines above with the rest of rows 1 to 24; the window is
  // never closed.
  OpenWindow(console, 1, 1, kMainWindowHeight, ScreenState::kColumns, kLightGray, kBlack,
             kSingleLine, state.windows);
  FrameMessage(console, kTopCentre, BannerMessage(), state.windows);
}

}  // namespace sweatly
