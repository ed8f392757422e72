// Drives the real sweatly-window on a virtual X display of its own (Xvfb,
// 1600x1000 unless told otherwise, no window manager unless openbox is asked for; on a display
// number from SWEATLY_TEST_X_DISPLAYS, "FIRST-LAST", where that is set): starts the program with
// SDL's disk audio driver recording what it plays, types keys with xdotool, takes the window's
// pixels with XGetImage, closes the window as a desktop would, and reads the exit status.
// Everything is stopped when the session ends.
//
//   XSession x;
//   x.StartProgram();
//   ASSERT_TRUE(x.WaitForWindow());
//   x.Type("150");
//   x.Keys({"Return"});
//   EXPECT_EQ(x.WaitForExit(), 0);
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sweatly::xtest {

// How long a wait for what the program shows or does gives it: only a test
// that fails waits so long, and a loaded machine (CI's suites side by side on
// two processors) can take many seconds to start a window.
inline constexpr std::chrono::milliseconds kDefaultTimeout{60000};

// The window's pixels as packed 0xRRGGBB values, row by row.
struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

class XSession {
 public:
  // Starts Xvfb with a screen of this size, and openbox as its window
  // manager if asked; throws std::runtime_error when they do not come up.
  explicit XSession(int width = 1600, int height = 1000, bool window_manager = false);
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  // Starts sweatly-window on the display with these arguments, in the
  // directory Scratch(), its audio through SDL's driver of that name (the
  // disk driver records it to AudioFile()), and the environment's entries
  // ("NAME=VALUE" sets, "NAME" unsets).
  void StartProgram(const std::vector<std::string>& arguments = {},
                    const std::string& audio_driver = "disk",
                    const std::vector<std::string>& environment = {});
  // Sets the display's keyboard layout (setxkbmap's name: "de", "fr").
  bool SetLayout(const std::string& layout);
  // The window's title.
  std::string WindowTitle();
  // The clipboard's text, as xclip reads it.
  std::string Clipboard();
  const std::string& Scratch() const { return scratch_; }
  // Waits until the program's window is mapped and has the keyboard focus.
  bool WaitForWindow(std::chrono::milliseconds timeout = kDefaultTimeout);

  // Types text, one key a character; presses keys by their X names.
  void Type(const std::string& text);
  void Keys(const std::vector<std::string>& names, int repeat = 1);

  std::optional<Screenshot> Capture();
  // Polls the window until matches holds for a screenshot; the last one
  // taken is kept in last.
  bool WaitForPicture(const std::function<bool(const Screenshot&)>& matches, Screenshot& last,
                      std::chrono::milliseconds timeout = kDefaultTimeout);

  // Makes the window this size, as a desktop's window frame does.
  void Resize(int width, int height);
  // Unmaps the window and maps it again, as a desktop hides and shows it.
  void HideWindow();
  void ShowWindow();
  // Asks the window manager to minimise the window, and to bring it back.
  void MinimiseWindow();
  void RestoreWindow();
  // The window's icon as the desktop reads it (_NET_WM_ICON): its width,
  // height and pixels (0xAARRGGBB); empty when it has none.
  std::vector<unsigned long> Icon();
  // Asks the window to close, as a desktop's close button does.
  void CloseWindow();
  // Destroys the window from outside, as xdotool windowclose does.
  void DestroyWindow();
  // Kills the program's connection to the display, as xkill or a window
  // manager's force-quit does (xdotool windowkill).
  void KillConnection();
  void Signal(int signal);
  // The program is still running after this long.
  bool RunsFor(std::chrono::milliseconds time);
  // The exit status (128 + N after signal N), or -1 if it did not end in time (it is then killed).
  int WaitForExit(std::chrono::milliseconds timeout = kDefaultTimeout);
  // The times the program's threads have slept and woken so far (their
  // voluntary context switches, summed).
  int64_t WakeUps() const;
  // Processor time the program has used so far (user and system).
  std::chrono::milliseconds ProcessorTime() const;

  const std::string& AudioFile() const { return audio_file_; }
  std::string ProgramErrors() const;  // what it wrote on standard error

 private:
  std::string RunXdotool(const std::vector<std::string>& arguments);
  void StartWindowManager();

  std::string scratch_;
  std::string display_;
  pid_t xvfb_ = -1;
  pid_t manager_ = -1;
  pid_t program_ = -1;
  std::string window_;  // its X id in decimal, once found
  std::string audio_file_;
  void* connection_ = nullptr;  // Display*
};

}  // namespace sweatly::xtest
