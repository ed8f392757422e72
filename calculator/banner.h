// The program's name line, shown at start-up and again in the main window's
// top frame line.
#pragma once

#include <string>
#include <string_view>

namespace sweatly {

inline constexpr std::string_view kProgramName = "Sweatly V.1.0 - ";
inline constexpr std::string_view kMakerLine = "Your Exercise Calorie Counter.";
static_assert(kMakerLine.size() == 30, "the banner line is 46 characters");

// "Sweatly V.1.0 - " and the maker's line: row 1 of the start-up screen.
inline std::string BannerLine() {
  return std::string(kProgramName) + std::string(kMakerLine);
}

// The banner line in brackets, 50 characters, centred in the top frame line.
inline std::string BannerMessage() {
  return "[ " + BannerLine() + " ]";
}

}  // namespace sweatly
