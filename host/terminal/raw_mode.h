// The terminal modes the program runs in.
#pragma once

#include <termios.h>

namespace sweatly {

// The modes for reading keys one by one and drawing the screen byte for
// byte, made from the modes found at start-up. Signal keys stay on, so
// Ctrl-C, Ctrl-\ and Ctrl-Z act as in any other program.
termios RawModeFrom(termios found);

}  // namespace sweatly
