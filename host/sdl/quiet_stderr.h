// Keeps a library's own messages off standard error for a while: the audio
// library's back end writes lines of its own when there is no sound card,
// which are no messages of this program's. Standard error points to
// /dev/null while an object lives and is restored when it goes; nothing of
// the program's is written in between. Where that cannot be done, standard
// error stays as it is.
#pragma once

namespace sweatly {

class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;  // a copy of standard error while it is quiet
};

}  // namespace sweatly
