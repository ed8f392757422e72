// A note in the window's title for a few seconds.
#include "host/sdl/title_note.h"

namespace sweatly {

void TitleNote::Show(const std::string& note, Time now) {
  SDL_SetWindowTitle(window_, note.c_str());
  until_ = now + kTitleNoteTime;
}

void TitleNote::Update(Time now) {
  if (!until_ || now < *until_) return;
  SDL_SetWindowTitle(window_, kWindowTitle);
  until_.reset();
}

}  // namespace sweatly
