// The terminal modes the program runs in.
#include "host/terminal/raw_mode.h"

namespace sweatly {

termios RawModeFrom(termios found) {
  termios raw = found;
  raw.c_lflag &= ~ICANON;  // keys arrive as typed, not a line at a time
  raw.c_lflag &= ~ECHO;    // typed keys are not shown: the program draws the screen
  raw.c_lflag &= ~ECHONL;  // not even a typed line feed
  raw.c_lflag &= ~IEXTEN;  // Ctrl-V and Ctrl-O are keys, not line-editing commands
  raw.c_lflag |= NOFLSH;   // Ctrl-C, Ctrl-\, Ctrl-Z flush nothing: the leave sequence gets out
  raw.c_iflag &= ~ICRNL;   // Enter arrives as CR (13), not as a line feed
  raw.c_iflag &= ~INLCR;   // a line feed arrives as itself
  raw.c_iflag &= ~IGNCR;   // CR is not thrown away
  raw.c_iflag &= ~ISTRIP;  // all 8 bits of every byte arrive (UTF-8)
  raw.c_iflag &= ~IXON;    // Ctrl-S and Ctrl-Q are keys, not output flow control
  raw.c_iflag &= ~IXOFF;   // the terminal is never asked to pause its input
  raw.c_oflag &= ~OPOST;   // output goes out as written: no line feed to CR LF
  raw.c_cflag = (raw.c_cflag & ~CSIZE) | CS8;  // 8-bit characters
  raw.c_cc[VMIN] = 0;                          // a read takes what is there and never waits:
  raw.c_cc[VTIME] = 0;                         // the host waits in select(2) instead
  return raw;  // ISIG stays as found: Ctrl-C, Ctrl-\ and Ctrl-Z raise their signals
}

}  // namespace sweatly
