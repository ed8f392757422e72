// Checks of what the program leaves behind in the window, for tmux tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/tmux/tmux_session.h"

namespace sweatly::tmux {

// After the wrapper has seen the program end: the terminal's modes (stty -a)
// are those found before it started, the main screen is back, the cursor is
// visible, autowrap is on and the wrapper's closing line is written in the
// terminal's default colours. Waits for the closing line first.
::testing::AssertionResult TerminalRestored(const TmuxSession& tmux);

// The screen with every run of blanks made one blank and line ends removed,
// so a text can be found even where it was wrapped at a blank.
std::string Flattened(const std::string& screen);

}  // namespace sweatly::tmux
