// The notice shown instead of the screen on a terminal too small for it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sweatly {

// The smallest terminal that shows the screen: rows 1-24 of it.
constexpr int kMinimumRows = 24;
constexpr int kMinimumColumns = 80;

// The notice for a terminal of the given size, e.g. "Sweatly needs a terminal
// of at least 80x24; this one is 70x20."
std::string SizeNotice(int rows, int columns);

// Splits text into lines of at most width characters, breaking at blanks
// where it can and inside a word only when the word is wider than a line.
std::vector<std::string> WrapText(std::string_view text, int width);

}  // namespace sweatly
