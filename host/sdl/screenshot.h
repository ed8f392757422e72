// PrtScr: the 720x400 picture saved as a PNG file in the current directory,
// named by the local time it was taken.
#pragma once

#include <ctime>
#include <string>

#include "host/pixels/picture.h"

namespace sweatly {

// "sweatly-YYYYMMDD-HHMMSS.png"; a second shot in the same second gets
// "-2", "-3" ... before ".png" (copy is 1 for the first).
std::string ScreenshotName(const std::tm& local_time, int copy);

// Writes the picture as an 8-bit RGB PNG to a new file at path: an existing
// file (or a link) is never written over, and the file appears only once it
// is whole. False when it cannot be written (errno says why; EEXIST: a file
// of that name is there).
bool WritePng(const std::string& path, const Picture& picture);

// Saves the picture under a fresh name; returns the window title that
// says where it went, or why it did not.
std::string SaveScreenshot(const Picture& picture);

}  // namespace sweatly
