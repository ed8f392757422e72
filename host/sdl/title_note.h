// A note in the window's title for a few seconds (where PrtScr saved the
// picture), after which the title is the program's name again.
#pragma once

#include <SDL.h>

#include <chrono>
#include <optional>
#include <string>

namespace sweatly {

inline constexpr const char* kWindowTitle = "Sweatly";
inline constexpr std::chrono::seconds kTitleNoteTime{4};

class TitleNote {
 public:
  using Time = std::chrono::steady_clock::time_point;

  explicit TitleNote(SDL_Window* window) : window_(window) {}

  // Shows the note as the title, until kTitleNoteTime from now.
  void Show(const std::string& note, Time now);
  // When the title is to be the name again; none while it is.
  std::optional<Time> Due() const { return until_; }
  // Puts the name back once the note's time is over.
  void Update(Time now);

 private:
  SDL_Window* window_;
  std::optional<Time> until_;
};

}  // namespace sweatly
