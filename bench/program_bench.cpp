// Runs the real program on a pseudo-terminal (TERM=xterm-256color, 80x25)
// through the session of real use and measures, from outside: start-up to
// the first complete frame, peak resident memory, CPU time while it sits at
// a prompt, CPU time, waits, reads and writes per key with keys 30 ms and
// 2 ms apart, and latency from writing a key to reading its frame's last
// byte.
// A terminal emulator reads its output; every frame is checked against the
// one the program's logic produced for the same key in process.
//
//   sweatly_program_bench [--quick] [--binary PATH]
//     --quick  1 s idle periods and fewer keys, for a fast look
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "bench/cell_look.h"
#include "bench/pty_program.h"
#include "bench/session.h"
#include "bench/syscall_count.h"
#include "host/terminal/render/renderer.h"
#include "host/terminal/terminal_capabilities.h"

namespace sweatly::bench {
namespace {

using std::chrono::duration;
using std::chrono::duration_cast;
using Micro = duration<double, std::micro>;
using Milli = duration<double, std::milli>;

constexpr const char* kTerm = "xterm-256color";
constexpr double kStartUpGoalMs = 5;
constexpr double kIdleGoalMs = 10;
constexpr double kPeakGoalKiB = 4096;
constexpr double kKeyGoalUs = 30;  // at typing pace, keys 30 ms apart
// One wait per key; the count of waits (voluntary context switches) also
// takes in the rare switch the kernel makes inside a call.
constexpr double kMostWaitsPerKey = 1.05;
// Key spacings measured: typing pace, and keys held down or pasted.
constexpr int kSpacingsMs[] = {30, 2};

// One key of the session: what it sends and what the terminal shows after it.
struct KeyPlan {
  ScriptKey key;
  std::string sequence;
  const ScreenState* screen = nullptr;  // the last frame it gives
  int frames = 0;
  bool changes = false;     // the picture after it differs from the one before
  int changing_frames = 0;  // its frames that differ from the frame before each
  int bells = 0;
};

struct Options {
  std::string binary = SWEATLY_BINARY;
  bool quick = false;
};

struct Figures {
  std::vector<double> startup_ms;
  long peak_kib = 0;
  long exit_maxrss_kib = 0;
  std::vector<std::pair<std::string, double>> idle_ms;  // where, CPU ms
  std::vector<std::pair<std::string, long>> idle_writes;
  // Pick-list moves with keys a fixed time apart.
  struct Pacing {
    int spacing_ms = 0;
    long keys = 0;
    double cpu_us = 0;  // per key, and the calls below per key too
    double waits = 0;
    double reads = 0;
    double writes = 0;
    std::vector<double> latency_us;
  };
  std::vector<Pacing> pacings;
  // System calls per move 30 ms apart, by name, counted by strace (empty
  // when strace is not there).
  std::map<std::string, double> calls_per_key;
  std::vector<std::string> problems;
  struct Sequence {
    int keys = 0;
    int changing = 0;
    long bytes = 0;
    long writes = 0;
    int bells = 0;
  };
  std::map<std::string, Sequence> sequences;
  std::vector<std::string> order;
  long setup_bytes = 0;  // before and with the first frame
  int exit_status = -1;
  double user_cpu_ms = 0;
  double system_cpu_ms = 0;
  double logic_us = 0;     // in process: the program's logic and console per move
  double renderer_us = 0;  // in process: the renderer per move
};

ColorMode ProgramColors() {
  return ChooseRenderOptions(
             {.term = kTerm, .colorterm = nullptr, .no_color = nullptr, .codeset = "UTF-8"})
      .colors;
}

std::vector<KeyPlan> PlanKeys(const std::vector<Step>& script, const Recording& recording) {
  std::vector<KeyPlan> plan;
  for (const Step& step : script) {
    for (const ScriptKey& key : step.keys) plan.push_back({key, "", nullptr, 0, false, 0, 0});
  }
  const ColorMode mode = ProgramColors();
  const ScreenState* before = &recording.frames.front().screen;
  for (const RecordedFrame& frame : recording.frames) {
    if (frame.key < 0) continue;
    KeyPlan& key = plan[frame.key];
    if (key.frames++ > 0) key.sequence += " + ";
    key.sequence += frame.sequence;
    key.changing_frames += PictureChanges(before, frame.screen, mode);
    key.screen = &frame.screen;
    key.bells += frame.bells;
    before = &frame.screen;
  }
  before = &recording.frames.front().screen;
  for (KeyPlan& key : plan) {
    key.changes = PictureChanges(before, *key.screen, mode);
    before = key.screen;
  }
  return plan;
}

auto Shows(const ScreenState& screen) {
  const ColorMode mode = ProgramColors();
  return [&screen, mode](const TerminalModel& model) {
    return model.Difference(screen, mode).empty();
  };
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, size_t(fraction * double(values.size())))];
}

void MeasureStartUp(const Options& options, const Recording& recording, Figures& figures) {
  const int runs = options.quick ? 5 : 20;
  for (int run = 0; run < runs; ++run) {
    PtyProgram program(options.binary, kTerm);
    Steady::time_point shown;
    if (!program.WaitFor(Shows(recording.frames.front().screen), std::chrono::seconds(5), &shown)) {
      figures.problems.push_back(
          "start-up: the first frame did not appear: " +
          program.model().Difference(recording.frames.front().screen, ProgramColors()));
      return;
    }
    figures.startup_ms.push_back(Milli(shown - program.started()).count());
  }
}

void SitIdle(PtyProgram& program, const std::string& where, const Options& options,
             Figures& figures) {
  program.Drain(std::chrono::milliseconds(50));
  const auto cpu = program.CpuTime();
  const long writes = program.WriteCalls();
  program.Drain(std::chrono::seconds(options.quick ? 1 : 10));
  figures.idle_ms.emplace_back(where, Milli(program.CpuTime() - cpu).count());
  figures.idle_writes.emplace_back(where, program.WriteCalls() - writes);
}

// Sends one key and waits for its frame (or, for a key that changes
// nothing, for whatever comes within a short while). Returns the latency of
// a key with one frame that changes the picture, or a negative value.
double PressKey(PtyProgram& program, const KeyPlan& key, Figures& figures) {
  const long before = program.bytes_read();
  const Steady::time_point sent = Steady::now();
  program.Send(key.key.terminal_bytes);
  if (!key.changes) {
    program.Drain(std::chrono::milliseconds(150));
  } else {
    Steady::time_point shown;
    const auto limit = std::chrono::seconds(key.frames > 1 ? 10 : 3);
    if (!program.WaitFor(Shows(*key.screen), limit, &shown, before)) {
      figures.problems.push_back("after a key of \"" + key.sequence +
                                 "\": " + program.model().Difference(*key.screen, ProgramColors()));
      return -1;
    }
    if (key.frames == 1) return Micro(shown - sent).count();
    return -1;
  }
  const std::string difference = program.model().Difference(*key.screen, ProgramColors());
  if (!difference.empty()) {
    figures.problems.push_back("after a key of \"" + key.sequence + "\": " + difference);
  }
  return -1;
}

void PressScripted(PtyProgram& program, const KeyPlan& key, Figures& figures) {
  const long bytes = program.bytes_read();
  const long writes = program.WriteCalls();
  PressKey(program, key, figures);
  if (figures.sequences.find(key.sequence) == figures.sequences.end()) {
    figures.order.push_back(key.sequence);
  }
  Figures::Sequence& sequence = figures.sequences[key.sequence];
  sequence.keys += 1;
  sequence.changing += key.changing_frames;
  sequence.bytes += program.bytes_read() - bytes;
  sequence.writes += program.WriteCalls() - writes;
  sequence.bells += key.bells;
}

// The moves Down and Up through the whole list that each give one frame.
std::vector<const KeyPlan*> MoveCycle(const std::vector<KeyPlan>& plan) {
  std::vector<const KeyPlan*> cycle;
  for (const KeyPlan& key : plan) {
    if (key.changes && key.frames == 1 &&
        (key.sequence.rfind("Down, ", 0) == 0 || key.sequence.rfind("Up, ", 0) == 0)) {
      cycle.push_back(&key);
    }
  }
  return cycle;
}

// The moves once more, 30 ms apart, with the system calls counted.
void CountCalls(PtyProgram& program, const std::vector<KeyPlan>& plan, Figures& figures) {
  SyscallCount count;
  if (!count.Start(program.pid())) return;
  const std::vector<const KeyPlan*> cycle = MoveCycle(plan);
  for (const KeyPlan* key : cycle) {
    const Steady::time_point next = Steady::now() + std::chrono::milliseconds(kSpacingsMs[0]);
    PressKey(program, *key, figures);
    std::this_thread::sleep_until(next);
  }
  for (const auto& [name, calls] : count.Stop()) {
    figures.calls_per_key[name] = double(calls) / double(cycle.size());
  }
}

// Down and Up over the whole list again and again, each key spacing_ms after
// the one before (or once its frame is in, if later): CPU, calls and
// latency per key.
void PressMany(PtyProgram& program, const std::vector<KeyPlan>& plan, int spacing_ms,
               const Options& options, Figures& figures) {
  const std::vector<const KeyPlan*> cycle = MoveCycle(plan);
  // About 5 s of keys at typing pace, 2 s of fast ones (a tenth in --quick).
  const int rounds = std::max(1, (spacing_ms >= 10 ? 4 : 27) / (options.quick ? 4 : 1));
  Figures::Pacing pacing;
  pacing.spacing_ms = spacing_ms;
  const auto cpu = program.CpuTime();
  const long writes = program.WriteCalls();
  const long reads = program.ReadCalls();
  const long waits = program.Waits();
  Steady::time_point next = Steady::now();
  for (int round = 0; round < rounds; ++round) {
    for (const KeyPlan* key : cycle) {
      std::this_thread::sleep_until(next);
      next = Steady::now() + std::chrono::milliseconds(spacing_ms);
      const double latency = PressKey(program, *key, figures);
      if (latency >= 0) pacing.latency_us.push_back(latency);
    }
  }
  pacing.keys = long(rounds * cycle.size());
  const double keys = double(pacing.keys);
  pacing.cpu_us = Micro(program.CpuTime() - cpu).count() / keys;
  pacing.writes = double(program.WriteCalls() - writes) / keys;
  pacing.reads = double(program.ReadCalls() - reads) / keys;
  pacing.waits = double(program.Waits() - waits) / keys;
  figures.pacings.push_back(std::move(pacing));
}

void RunSession(const Options& options, const Recording& recording,
                const std::vector<KeyPlan>& plan, Figures& figures) {
  PtyProgram program(options.binary, kTerm);
  if (!program.WaitFor(Shows(recording.frames.front().screen), std::chrono::seconds(5))) {
    figures.problems.push_back("session: the first frame did not appear");
    return;
  }
  figures.setup_bytes = program.bytes_read();
  SitIdle(program, "weight field", options, figures);
  for (size_t k = 0; k + 1 < plan.size(); ++k) {
    PressScripted(program, plan[k], figures);
    if (plan[k].sequence == "Enter: pick list drawn")
      SitIdle(program, "pick list", options, figures);
    if (plan[k].sequence == "Up on the first item") {
      for (int spacing : kSpacingsMs) PressMany(program, plan, spacing, options, figures);
      CountCalls(program, plan, figures);
    }
    if (plan[k].sequence.find("closing question") != std::string::npos) {
      SitIdle(program, "closing question", options, figures);
    }
  }
  // The peak of the whole session, read just before it ends.
  figures.peak_kib = program.PeakResidentKiB();
  program.Send(plan.back().key.terminal_bytes);  // Esc: the program ends
  rusage usage{};
  figures.exit_status = program.Wait(std::chrono::seconds(5), &usage);
  figures.exit_maxrss_kib = usage.ru_maxrss;
  figures.user_cpu_ms = usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3;
  figures.system_cpu_ms = usage.ru_stime.tv_sec * 1e3 + usage.ru_stime.tv_usec / 1e3;
}

// The script up to the pick list at its first item, then rounds of Down and
// Up over the whole list, then Esc.
std::vector<Step> MovesScript(int rounds) {
  std::vector<Step> script;
  for (const Step& step : RealUseScript()) {
    script.push_back(step);
    if (step.frame_names.front() == "Up on the first item") break;
  }
  Step moves{{"moves"}, {}};
  for (int round = 0; round < rounds; ++round) {
    for (int i = 0; i < 19; ++i) moves.keys.push_back(Down());
    for (int i = 0; i < 19; ++i) moves.keys.push_back(Up());
  }
  script.push_back(moves);
  script.push_back({{"end"}, {Esc()}});
  return script;
}

// Where a move's CPU time goes inside the program: its logic and console
// (the calculation loop on the test host), and the renderer.
void MeasureInProcess(Figures& figures) {
  constexpr int kRounds = 50;
  constexpr int kMoves = kRounds * 38;
  const auto time_of = [](int rounds) {
    const std::vector<Step> script = MovesScript(rounds);
    const Steady::time_point start = Steady::now();
    Record(script);
    return Micro(Steady::now() - start).count();
  };
  time_of(kRounds);  // warm up
  figures.logic_us = (time_of(kRounds) - time_of(0)) / kMoves;

  const Recording recording = Record(MovesScript(kRounds));
  RenderOptions options = ChooseRenderOptions(
      {.term = kTerm, .colorterm = nullptr, .no_color = nullptr, .codeset = "UTF-8"});
  Renderer renderer(options);
  renderer.Resize(kTerminalRows, kTerminalColumns);
  std::string out;
  double spent = 0;
  int moves = 0;
  for (const RecordedFrame& frame : recording.frames) {
    out.clear();
    const Steady::time_point start = Steady::now();
    renderer.Frame(frame.screen, out);
    if (frame.sequence == "moves") {
      spent += Micro(Steady::now() - start).count();
      ++moves;
    }
  }
  figures.renderer_us = spent / moves;
}

void Goal(const char* what, const std::string& measured, bool met, int& missed) {
  std::printf("| %s | %s | %s |\n", what, measured.c_str(), met ? "yes" : "**no**");
  missed += !met;
}

std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

int Print(const Figures& f) {
  std::printf("## Whole program on a pseudo-terminal (TERM=%s, %dx%d)\n\n", kTerm, kTerminalColumns,
              kTerminalRows);
  std::printf("| sequence | keys | changing frames | bytes | write(2) calls | bells |\n");
  std::printf("|---|--:|--:|--:|--:|--:|\n");
  std::printf("| start-up and first frame | - | 1 | %ld | - | - |\n", f.setup_bytes);
  for (const std::string& name : f.order) {
    const Figures::Sequence& s = f.sequences.at(name);
    std::printf("| %s | %d | %d | %ld | %ld | %d |\n", name.c_str(), s.keys, s.changing, s.bytes,
                s.writes, s.bells);
  }
  std::printf("\n| figure | value |\n|---|---|\n");
  std::printf(
      "| start-up to first complete frame, median of %zu (min, max) | %.2f ms (%.2f, %.2f) |\n",
      f.startup_ms.size(), Median(f.startup_ms),
      f.startup_ms.empty() ? 0 : *std::min_element(f.startup_ms.begin(), f.startup_ms.end()),
      f.startup_ms.empty() ? 0 : *std::max_element(f.startup_ms.begin(), f.startup_ms.end()));
  std::printf("| peak resident memory (VmHWM, after the whole session) | %ld KiB |\n", f.peak_kib);
  std::printf("| ru_maxrss at exit (counts the forked parent's pages too) | %ld KiB |\n",
              f.exit_maxrss_kib);
  for (size_t i = 0; i < f.idle_ms.size(); ++i) {
    std::printf("| CPU sitting at the %s | %.3f ms, %ld write(2) calls |\n",
                f.idle_ms[i].first.c_str(), f.idle_ms[i].second, f.idle_writes[i].second);
  }
  for (const Figures::Pacing& p : f.pacings) {
    std::printf("| CPU per key, %ld pick-list moves %d ms apart | %.1f us |\n", p.keys,
                p.spacing_ms, p.cpu_us);
    std::printf(
        "| voluntary context switches, read(2), write(2) per move %d ms apart | %.2f, %.2f, "
        "%.2f |\n",
        p.spacing_ms, p.waits, p.reads, p.writes);
    std::printf(
        "| key written to the frame's last byte read, %d ms apart, p50 (p90, p99) of %zu | "
        "%.0f us (%.0f, %.0f) |\n",
        p.spacing_ms, p.latency_us.size(), Percentile(p.latency_us, 0.5),
        Percentile(p.latency_us, 0.9), Percentile(p.latency_us, 0.99));
  }
  std::string calls;
  for (const auto& [name, per_key] : f.calls_per_key) {
    calls += (calls.empty() ? "" : ", ") + name + Format(" %.2f", per_key);
  }
  std::printf("| system calls per move 30 ms apart (strace) | %s |\n",
              calls.empty() ? "strace not there" : calls.c_str());
  std::printf("| CPU of the whole session (rusage at exit), user + system | %.1f + %.1f ms |\n",
              f.user_cpu_ms, f.system_cpu_ms);
  std::printf("| in process: logic and console per move | %.1f us |\n", f.logic_us);
  std::printf("| in process: renderer per move | %.1f us |\n", f.renderer_us);
  std::printf("| exit status | %d |\n", f.exit_status);

  std::printf("\n| goal | measured | met |\n|---|---|---|\n");
  int missed = 0;
  const double startup = Median(f.startup_ms);
  Goal("start-up to first frame < 5 ms", Format("%.2f ms", startup),
       !f.startup_ms.empty() && startup < kStartUpGoalMs, missed);
  Goal("peak resident memory < 4 MiB", Format("%.0f KiB", double(f.peak_kib)),
       f.peak_kib > 0 && f.peak_kib < kPeakGoalKiB, missed);
  double idle_worst = 0;
  long idle_writes = 0;
  for (const auto& [where, ms] : f.idle_ms) idle_worst = std::max(idle_worst, ms);
  for (const auto& [where, writes] : f.idle_writes) idle_writes += writes;
  Goal("idle < 10 ms CPU over 10 s at any prompt", Format("%.3f ms at worst", idle_worst),
       !f.idle_ms.empty() && idle_worst < kIdleGoalMs && idle_writes == 0, missed);
  const Figures::Pacing* typing = f.pacings.empty() ? nullptr : &f.pacings.front();
  Goal("CPU per key < 30 us, keys 30 ms apart",
       typing ? Format("%.1f us", typing->cpu_us) : std::string("not measured"),
       typing && typing->cpu_us < kKeyGoalUs, missed);
  if (!f.calls_per_key.empty()) {
    const auto calls = [&f](std::initializer_list<const char*> names) {
      double sum = 0;
      for (const char* name : names) {
        const auto found = f.calls_per_key.find(name);
        if (found != f.calls_per_key.end()) sum += found->second;
      }
      return sum;
    };
    const double waits =
        calls({"select", "pselect6", "poll", "ppoll", "epoll_wait", "epoll_pwait"});
    const double reads = calls({"read", "readv"});
    Goal("at most one wait and one read per key, keys 30 ms apart (strace)",
         Format("%.2f waits", waits) + Format(", %.2f reads", reads), waits <= 1.0 && reads <= 1.0,
         missed);
  } else {
    Goal("at most one wait and one read per key, keys 30 ms apart (context switches)",
         typing ? Format("%.2f waits", typing->waits) + Format(", %.2f reads", typing->reads)
                : std::string("not measured"),
         typing && typing->waits <= kMostWaitsPerKey && typing->reads <= 1.0, missed);
  }
  std::string writes_off;
  for (const std::string& name : f.order) {
    const Figures::Sequence& s = f.sequences.at(name);
    if (s.writes != s.changing + s.bells) writes_off += (writes_off.empty() ? "" : "; ") + name;
  }
  Goal("one write per changing key (a bell its own), none otherwise",
       writes_off.empty() ? Format("%.3f per pick-list move", typing ? typing->writes : 0)
                          : "off in: " + writes_off,
       writes_off.empty() && typing && typing->writes == 1.0, missed);
  Goal("every frame shown right on the emulator",
       f.problems.empty() ? "all" : std::to_string(f.problems.size()) + " wrong",
       f.problems.empty(), missed);
  for (const std::string& problem : f.problems) std::printf("problem: %s\n", problem.c_str());
  std::printf("\n%d goal(s) missed.\n", missed);
  return missed;
}

int Main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quick") == 0) options.quick = true;
    if (std::strcmp(argv[i], "--binary") == 0 && i + 1 < argc) options.binary = argv[++i];
  }
  const std::vector<Step> script = RealUseScript();
  const Recording recording = Record(script);
  const std::vector<KeyPlan> plan = PlanKeys(script, recording);
  Figures figures;
  MeasureStartUp(options, recording, figures);
  RunSession(options, recording, plan, figures);
  MeasureInProcess(figures);
  Print(figures);
  return 0;
}

}  // namespace
}  // namespace sweatly::bench

int main(int argc, char** argv) {
  return sweatly::bench::Main(argc, argv);
}
