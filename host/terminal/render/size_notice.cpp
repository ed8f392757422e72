/*
 * Words the notice for a too-small terminal and wraps it greedily into lines for the renderer to
 * centre.
 */
#include "host/terminal/render/size_notice.h"

namespace sweatly {

std::string SizeNotice(int rows, int columns) {
  return "Sweatly needs a terminal of at least " + std::to_string(kMinimumColumns) + "x" +
         std::to_string(kMinimumRows) + "; this one is " + std::to_string(columns) + "x" +
         std::to_string(rows) + ".";
}

std::vector<std::string> WrapText(std::string_view text, int width) {
  std::vector<std::string> lines;
  // A limit of 0 would keep the splitting loop below from ever ending.
  if (width <= 0) return lines;
  const size_t limit = size_t(width);
  std::string line;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view word = text.substr(start, end - start);
    start = end + 1;
    // Leading, trailing and repeated blanks give empty words, so they vanish.
    if (word.empty()) continue;
    if (!line.empty() && line.size() + 1 + word.size() > limit) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
    // Only an overlong word gets here: at width 4, abcdefghij leaves ij, which a short next word
    // may join.
    while (line.size() > limit) {
      lines.push_back(line.substr(0, limit));
      line.erase(0, limit);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace sweatly
