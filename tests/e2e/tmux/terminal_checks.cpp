// Checks of what the program leaves behind in the window, for tmux tests.
#include "tests/e2e/tmux/terminal_checks.h"

namespace sweatly::tmux {
namespace {

// The cells that show text on the first row that has it, or nothing.
std::vector<StyledCell> CellsShowing(const TmuxSession& tmux, const std::string& text) {
  for (const auto& row : tmux.StyledCells()) {
    // Adding to start, not subtracting from the unsigned row.size(), makes a row shorter than text
    // skip the loop instead of wrapping to a huge bound.
    for (size_t start = 0; start + text.size() <= row.size(); ++start) {
      // Compares one byte of text with one cell, so only ASCII text can match; a multi-byte glyph
      // never equals a single char.
      size_t k = 0;
      while (k < text.size() && row[start + k].glyph == std::string(1, text[k])) ++k;
      if (k == text.size())
        return {row.begin() + static_cast<long>(start), row.begin() + static_cast<long>(start + k)};
    }
  }
  return {};
}

// Color{} is what ApplySgr sets for codes 0, 39 and 49. The glyph is not looked at.
bool InDefaultRendition(const StyledCell& cell) {
  return cell.foreground == Color{} && cell.background == Color{} && !cell.bold && !cell.blink &&
         !cell.reverse;
}

}  // namespace

::testing::AssertionResult TerminalRestored(const TmuxSession& tmux) {
  // RecordEndLine echoes this line last, so the modes after the program are already on file when
  // it shows.
  if (!tmux.WaitForText(TmuxSession::kEndedLine))
    return ::testing::AssertionFailure() << "the wrapper never ended; screen:\n" << tmux.Screen();
  if (tmux.SttyAfter() != tmux.SttyBefore())
    return ::testing::AssertionFailure() << "modes before:\n"
                                         << tmux.SttyBefore() << "modes after:\n"
                                         << tmux.SttyAfter();
  if (tmux.AlternateScreen())
    return ::testing::AssertionFailure() << "still on the alternate screen";
  if (!tmux.CursorVisible()) return ::testing::AssertionFailure() << "the cursor is hidden";
  if (!tmux.Autowrap()) return ::testing::AssertionFailure() << "autowrap is off";
  // The shell's echo sets no colours itself, so these cells carry any rendition the program left
  // switched on.
  const std::vector<StyledCell> ended = CellsShowing(tmux, TmuxSession::kEndedLine);
  if (ended.empty()) return ::testing::AssertionFailure() << "no closing line";
  for (const StyledCell& cell : ended)
    if (!InDefaultRendition(cell))
      return ::testing::AssertionFailure() << "text after the end is not in default colours";
  return ::testing::AssertionSuccess();
}

std::string Flattened(const std::string& screen) {
  std::string flat;
  for (char c : screen) {
    const char shown = c == '\n' ? ' ' : c;
    // "a \n b" becomes "a b"; a leading or trailing run still leaves one blank.
    if (shown == ' ' && !flat.empty() && flat.back() == ' ') continue;
    flat += shown;
  }
  return flat;
}

}  // namespace sweatly::tmux
