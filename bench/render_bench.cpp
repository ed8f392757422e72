// Replays the frames of a recorded session of real use through the
// program's renderer, ncurses and the lower bound (in the sequences the
// renderer may use on the terminal: without REP, and with it as on a
// terminal that confirmed it), checks on a terminal emulator that each
// renderer's bytes show the frames, and prints the bytes and writes of each
// sequence of frames with the goals they meet.
//
//   sweatly_render_bench               the tables
//   sweatly_render_bench --show NAME   also the bytes of that sequence's frames
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/cell_look.h"
#include "bench/lower_bound.h"
#include "bench/ncurses_reference.h"
#include "bench/session.h"
#include "bench/terminal_model.h"
#include "host/terminal/render/renderer.h"
#include "host/terminal/terminal_capabilities.h"

namespace sweatly::bench {
namespace {

constexpr double kSessionAllowance = 1.05;   // goal: the session at most this times the bound
constexpr double kSequenceAllowance = 1.25;  // goal: no sequence above this times the bound

struct Tally {
  int frames = 0;
  int changing = 0;  // frames whose picture or cursor differs from the one before
  int writes = 0;    // frames for which the renderer sends bytes: one write each
  int bells = 0;
  long ours = 0;
  long ncurses = 0;
  long ncurses_lines = 0;  // ncurses allowed to scroll lines
  long bound = 0;          // in the renderer's vocabulary on the terminal
  long bound_repeat = 0;   // the same with REP, or without it when the renderer has it
  long bound_glyphs = 0;   // glyphs, moves and pens only

  void Add(const Tally& other) {
    frames += other.frames;
    changing += other.changing;
    writes += other.writes;
    bells += other.bells;
    ours += other.ours;
    ncurses += other.ncurses;
    ncurses_lines += other.ncurses_lines;
    bound += other.bound;
    bound_repeat += other.bound_repeat;
    bound_glyphs += other.bound_glyphs;
  }
};

struct ModeRun {
  ColorMode mode;
  bool repeats;  // the terminal has confirmed REP
  std::string term;
  std::map<std::string, Tally> sequences;
  Tally total;
  std::vector<std::string> wrong_pictures;  // frames a renderer did not show
  double renderer_microseconds = 0;         // per frame
};

// The options the program picks for the terminal in a UTF-8 locale, in the
// colour mode measured, with REP once the terminal has confirmed it.
RenderOptions ProgramOptions(ColorMode mode, bool repeats, const std::string& term) {
  RenderOptions options = ChooseRenderOptions(
      {.term = term.c_str(), .colorterm = nullptr, .no_color = nullptr, .codeset = "UTF-8"});
  options.colors = mode;
  options.repeats_characters = repeats;
  return options;
}

std::string RunName(const ModeRun& run) {
  return std::string(ColorModeName(run.mode)) + (run.repeats ? ", REP confirmed" : "");
}

std::string Printable(const std::string& bytes) {
  std::string text;
  for (unsigned char c : bytes) {
    if (c == 0x1b) {
      text += "\\e";
    } else if (c < 0x20 || c == 0x7f) {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02x", c);
      text += code;
    } else {
      text += static_cast<char>(c);
    }
  }
  return text;
}

void CheckPicture(TerminalModel& model, const std::string& bytes, const RecordedFrame& frame,
                  ColorMode mode, const char* who, int index, ModeRun& run) {
  model.Feed(bytes);
  const std::string difference = model.Difference(frame.screen, mode);
  if (!difference.empty()) {
    run.wrong_pictures.push_back(std::string(who) + ", frame " + std::to_string(index) + " (" +
                                 frame.sequence + "): " + difference);
  }
}

double RendererMicroseconds(const Recording& recording, const RenderOptions& options) {
  constexpr int kRounds = 200;
  std::string out;
  const auto start = std::chrono::steady_clock::now();
  for (int round = 0; round < kRounds; ++round) {
    Renderer renderer(options);
    renderer.Resize(kTerminalRows, kTerminalColumns);
    for (const RecordedFrame& frame : recording.frames) {
      out.clear();
      renderer.Frame(frame.screen, out);
    }
  }
  const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / (kRounds * double(recording.frames.size()));
}

ModeRun Replay(const Recording& recording, ColorMode mode, bool repeats, const std::string& term,
               const std::string& show) {
  ModeRun run{mode, repeats, term, {}, {}, {}, 0};
  const RenderOptions options = ProgramOptions(mode, repeats, term);
  Renderer renderer(options);
  renderer.Resize(kTerminalRows, kTerminalColumns);
  NcursesReference ncurses({term, mode, false});
  NcursesReference ncurses_lines({term, mode, true});
  std::vector<const ScreenState*> screens;
  for (const RecordedFrame& frame : recording.frames) screens.push_back(&frame.screen);
  const Vocabulary used = repeats ? Vocabulary::kWithRepeat : Vocabulary::kWithErase;
  const Vocabulary other = repeats ? Vocabulary::kWithErase : Vocabulary::kWithRepeat;
  const std::vector<long> bound = LowerBound(screens, mode, used);
  const std::vector<long> bound_repeat = LowerBound(screens, mode, other);
  const std::vector<long> bound_glyphs = LowerBound(screens, mode, Vocabulary::kCells);
  TerminalModel ours_shown;
  TerminalModel ncurses_shown;
  const ScreenState* before = nullptr;
  int index = 0;
  for (const RecordedFrame& frame : recording.frames) {
    std::string ours;
    renderer.Frame(frame.screen, ours);
    const std::string theirs = ncurses.Frame(frame.screen);
    Tally tally;
    tally.frames = 1;
    tally.changing = PictureChanges(before, frame.screen, mode);
    tally.writes = !ours.empty();
    tally.bells = frame.bells;
    tally.ours = long(ours.size());
    tally.ncurses = long(theirs.size());
    tally.ncurses_lines = long(ncurses_lines.Frame(frame.screen).size());
    tally.bound = bound[index];
    tally.bound_repeat = bound_repeat[index];
    tally.bound_glyphs = bound_glyphs[index];
    run.sequences[frame.sequence].Add(tally);
    run.total.Add(tally);
    CheckPicture(ours_shown, ours, frame, mode, "renderer", index, run);
    CheckPicture(ncurses_shown, theirs, frame, mode, "ncurses", index, run);
    if (frame.sequence == show) {
      std::printf(
          "frame %d (%s), %s, bound %ld (without ECH/EL/REP %ld):\n  renderer %zu: %s\n"
          "  ncurses  %zu: %s\n",
          index, frame.sequence.c_str(), RunName(run).c_str(), tally.bound, tally.bound_glyphs,
          ours.size(), Printable(ours).c_str(), theirs.size(), Printable(theirs).c_str());
    }
    before = &frame.screen;
    ++index;
  }
  run.renderer_microseconds = RendererMicroseconds(recording, options);
  return run;
}

std::string Ratio(long a, long b) {
  if (b == 0) return a == 0 ? "-" : "inf";
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", double(a) / double(b));
  return text;
}

// The "fewest" columns are the fewest bytes in the renderer's own
// vocabulary, cells visited in its fixed order (lower_bound.h): scrolling
// regions, inserting and deleting lines and the DEC line-drawing set are not
// in it, so fewer bytes are possible.
void PrintRun(const Recording& recording, const ModeRun& run) {
  std::printf("\n### %s, TERM=%s, %dx%d\n\n", RunName(run).c_str(), run.term.c_str(),
              kTerminalColumns, kTerminalRows);
  std::printf(
      "| sequence | frames | changing | writes | bells | renderer bytes | ncurses bytes | "
      "renderer/ncurses | fewest in its vocabulary | renderer/fewest | fewest %s REP | fewest "
      "without ECH/EL/REP | ncurses with idlok |\n",
      run.repeats ? "without" : "with");
  std::printf("|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|\n");
  const auto row = [](const std::string& name, const Tally& t) {
    std::printf("| %s | %d | %d | %d | %d | %ld | %ld | %s | %ld | %s | %ld | %ld | %ld |\n",
                name.c_str(), t.frames, t.changing, t.writes, t.bells, t.ours, t.ncurses,
                Ratio(t.ours, t.ncurses).c_str(), t.bound, Ratio(t.ours, t.bound).c_str(),
                t.bound_repeat, t.bound_glyphs, t.ncurses_lines);
  };
  for (const std::string& name : recording.sequences) row(name, run.sequences.at(name));
  row("**total**", run.total);
  std::printf("\nRenderer time: %.2f microseconds per frame (in process, %zu frames).\n",
              run.renderer_microseconds, recording.frames.size());
}

// Prints each goal with whether it is met; returns the number missed.
int PrintGoals(const Recording& recording, const std::vector<ModeRun>& runs) {
  std::printf("\n### Goals\n\n| goal | mode | measured | met |\n|---|---|---|---|\n");
  int missed = 0;
  const auto goal = [&missed](const std::string& what, const ModeRun& run,
                              const std::string& measured, bool met) {
    std::printf("| %s | %s | %s | %s |\n", what.c_str(), RunName(run).c_str(), measured.c_str(),
                met ? "yes" : "**no**");
    missed += !met;
  };
  for (const ModeRun& run : runs) {
    std::string over;
    for (const std::string& name : recording.sequences) {
      const Tally& t = run.sequences.at(name);
      if (t.ours > t.ncurses) {
        over += (over.empty() ? "" : "; ") + name + " " + std::to_string(t.ours) + " > " +
                std::to_string(t.ncurses);
      }
    }
    goal("bytes <= ncurses on every sequence", run, over.empty() ? "all sequences" : over,
         over.empty());
    goal("bytes <= ncurses in total", run,
         std::to_string(run.total.ours) + " vs " + std::to_string(run.total.ncurses) + " (" +
             Ratio(run.total.ours, run.total.ncurses) + "x)",
         run.total.ours <= run.total.ncurses);
    goal("bytes <= 1.05x the fewest in its vocabulary, the session", run,
         std::to_string(run.total.ours) + " vs " + std::to_string(run.total.bound) + " (" +
             Ratio(run.total.ours, run.total.bound) + "x)",
         double(run.total.ours) <= kSessionAllowance * double(run.total.bound));
    std::string above;
    for (const std::string& name : recording.sequences) {
      const Tally& t = run.sequences.at(name);
      if (double(t.ours) > kSequenceAllowance * double(t.bound)) {
        above += (above.empty() ? "" : "; ") + name + " " + Ratio(t.ours, t.bound) + "x";
      }
    }
    goal("bytes <= 1.25x the fewest in its vocabulary, every sequence", run,
         above.empty() ? "all sequences" : above, above.empty());
    std::string off;
    for (const std::string& name : recording.sequences) {
      const Tally& t = run.sequences.at(name);
      if (t.writes != t.changing) {
        off += (off.empty() ? "" : "; ") + name + " " + std::to_string(t.writes) + " writes for " +
               std::to_string(t.changing) + " changing frames";
      }
    }
    goal("one write per changing frame, none otherwise", run,
         off.empty() ? std::to_string(run.total.writes) + " writes for " +
                           std::to_string(run.total.changing) + " changing of " +
                           std::to_string(run.total.frames) + " frames"
                     : off,
         off.empty());
    goal("frames shown right on a terminal emulator", run,
         run.wrong_pictures.empty() ? "all, by renderer and ncurses"
                                    : std::to_string(run.wrong_pictures.size()) + " wrong",
         run.wrong_pictures.empty());
  }
  return missed;
}

int Main(int argc, char** argv) {
  std::string show;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--show") == 0 && i + 1 < argc) show = argv[++i];
  }
  std::setlocale(LC_ALL, "C.UTF-8");  // ncursesw writes UTF-8 in a UTF-8 locale
  unsetenv("LINES");                  // the pseudo-terminal's size counts
  unsetenv("COLUMNS");

  const Recording recording = Record(RealUseScript());
  // REP only as a terminal that confirmed it would get it.
  std::vector<ModeRun> runs;
  runs.push_back(Replay(recording, ColorMode::kPalette256, false, "xterm-256color", show));
  runs.push_back(Replay(recording, ColorMode::kBasic16, false, "xterm-256color", show));
  runs.push_back(Replay(recording, ColorMode::kPalette256, true, "xterm-256color", show));
  std::printf("## Rendering: bytes per sequence of frames\n");
  for (const ModeRun& run : runs) PrintRun(recording, run);
  const int missed = PrintGoals(recording, runs);
  for (const ModeRun& run : runs) {
    for (const std::string& wrong : run.wrong_pictures) {
      std::printf("wrong picture, %s: %s\n", RunName(run).c_str(), wrong.c_str());
    }
  }
  std::printf("\n%d goal(s) missed.\n", missed);
  return 0;
}

}  // namespace
}  // namespace sweatly::bench

int main(int argc, char** argv) {
  return sweatly::bench::Main(argc, argv);
}
