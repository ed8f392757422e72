// The peer script: the program's pick list and two menu programs of the
// same shape, each on its own pseudo-terminal (TERM=xterm-256color, 80x25,
// C.UTF-8), showing the program's twenty activities in ten rows:
//
//   dialog --no-tags --menu Pick 17 40 10 <tag> <activity> ...
//   whiptail --notags --menu Pick 18 40 10 <tag> <activity> ...
//
// (heights that show the text line and exactly ten rows). Each gets the same
// keys: nine Down that move the highlight, ten that scroll, nine Up, ten Up;
// the program first types a weight and minutes to reach its list. Printed
// side by side: bytes of each sequence, writes per key, CPU per key with keys
// 30 ms and 2 ms apart, and the time from writing a key to reading its last
// byte (keys 30 ms apart), beside the same for the floor child
// (sweatly_key_floor: waits, reads the key, writes 100 bytes) and for cat
// echoing each key, the floors of a key's CPU and of the pseudo-terminal and
// this harness. The programs run in turn, each once in every round (5, or 2
// with --quick), and each CPU and latency figure is the median of the
// rounds' figures with their range. The program's first frame is counted up
// to its pick list, the screen that is like the peers' menus.
//
//   sweatly_peer_bench [--quick] [--binary PATH]
#include <unistd.h>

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
#include "calculator/activity_table.h"

namespace sweatly::bench {
namespace {

using std::chrono::milliseconds;
using Micro = std::chrono::duration<double, std::micro>;

constexpr const char* kTerm = "xterm-256color";
constexpr auto kSettled = milliseconds(200);  // no output for this long: the frame is whole
constexpr int kListRows = 10;
constexpr int kTypingMs = 30;  // typing pace
constexpr int kFastMs = 2;     // a key held down
// CPU per key at typing pace: at most this many times the floor child's.
constexpr double kMostTimesFloor = 1.3;

// The key script: (sequence, cursor key final, count).
struct Stretch {
  const char* name;
  char final;
  int keys;
};
constexpr Stretch kScript[] = {
    {"Down, highlight moves", 'B', kListRows - 1},
    {"Down, list scrolls", 'B', kActivityCount - kListRows},
    {"Up, highlight moves", 'A', kListRows - 1},
    {"Up, list scrolls", 'A', kActivityCount - kListRows},
};

struct Peer {
  std::string name;
  std::string binary;
  std::vector<std::string> arguments;
  bool sweatly = false;
  bool floor = false;  // not a peer: a floor under the figures of any program
};

// What one program did, over all rounds.
struct Measured {
  long first_frame = 0;               // the program's: up to its pick list
  std::map<std::string, long> bytes;  // per stretch, from the first round
  long keys = 0;                      // keys 30 ms apart, all rounds
  long writes = 0;
  std::vector<double> cpu_typing_us;  // per key, one figure a round
  std::vector<double> cpu_fast_us;
  std::vector<double> latency_us;   // every key, all rounds
  std::vector<double> latency_p50;  // the median of each round
  bool ran = false;
};

std::vector<std::string> MenuItems() {
  ActivityTable table;
  LoadActivityTable(table);
  std::vector<std::string> items;
  for (int i = 0; i < kActivityCount; ++i) {
    items.push_back(std::to_string(i + 1));
    items.push_back(table.names[i]);
  }
  return items;
}

std::vector<Peer> Peers(const std::string& binary) {
  const std::vector<std::string> items = MenuItems();
  std::vector<std::string> dialog = {"--no-tags", "--menu", "Pick", "17", "40", "10"};
  std::vector<std::string> whiptail = {"--notags", "--menu", "Pick", "18", "40", "10"};
  dialog.insert(dialog.end(), items.begin(), items.end());
  whiptail.insert(whiptail.end(), items.begin(), items.end());
  return {{"sweatly", binary, {}, true, false},
          {"dialog", "/usr/bin/dialog", dialog, false, false},
          {"whiptail", "/usr/bin/whiptail", whiptail, false, false},
          // Waits, reads the key and writes 100 bytes: what any program's
          // key costs at least on this machine.
          {"floor child", SWEATLY_KEY_FLOOR, {"--child"}, false, true},
          // Echoes each key at once: what the pseudo-terminal and this
          // harness take between writing a key and reading bytes back.
          {"cat, raw", "/bin/sh", {"-c", "stty raw -echo && exec cat"}, false, true}};
}

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, size_t(fraction * double(values.size())))];
}

// Sends one key, then reads until spacing_ms after it; returns the time from
// the write to the last byte read, or a negative value when nothing came.
double Press(PtyProgram& program, char final, int spacing_ms) {
  const Steady::time_point sent = Steady::now();
  program.Send(program.CursorKey(final));
  const auto spacing = milliseconds(spacing_ms);
  const Steady::time_point last = program.ReadUntilQuiet(spacing, spacing);
  std::this_thread::sleep_until(sent + spacing);
  return last == sent ? -1 : Micro(last - sent).count();
}

// The script once at one spacing; returns the CPU per key.
double RunScript(PtyProgram& program, int spacing_ms, Measured& measured, bool first_round) {
  const auto cpu = program.CpuTime();
  int keys = 0;
  for (const Stretch& stretch : kScript) {
    const long bytes = program.bytes_read();
    for (int k = 0; k < stretch.keys; ++k, ++keys) {
      const double latency = Press(program, stretch.final, spacing_ms);
      if (spacing_ms == kTypingMs && latency >= 0) measured.latency_us.push_back(latency);
    }
    if (first_round && spacing_ms == kTypingMs) {
      measured.bytes[stretch.name] = program.bytes_read() - bytes;
    }
  }
  return Micro(program.CpuTime() - cpu).count() / keys;
}

void MeasureRound(const Peer& peer, int rounds, bool first_round, Measured& measured) {
  if (access(peer.binary.c_str(), X_OK) != 0) return;
  PtyProgram program(peer.binary, kTerm, peer.arguments);
  program.ReadUntilQuiet(kSettled, std::chrono::seconds(5));
  if (peer.sweatly) {
    // A weight and minutes, then the list at its first item.
    for (const char* keys : {"150", "\r", "045", "\r"}) {
      program.Send(keys);
      program.ReadUntilQuiet(kSettled, std::chrono::seconds(5));
    }
  }
  if (first_round) measured.first_frame = program.bytes_read();
  const long writes = program.WriteCalls();
  const size_t latencies = measured.latency_us.size();
  for (int round = 0; round < rounds; ++round) {
    measured.cpu_typing_us.push_back(
        RunScript(program, kTypingMs, measured, first_round && round == 0));
    measured.keys += 2 * (kActivityCount - 1);
  }
  measured.writes += program.WriteCalls() - writes;
  measured.latency_p50.push_back(Percentile(
      std::vector<double>(measured.latency_us.begin() + long(latencies), measured.latency_us.end()),
      0.5));
  measured.ran = true;
  for (int round = 0; round < rounds * 4; ++round) {
    measured.cpu_fast_us.push_back(RunScript(program, kFastMs, measured, false));
  }
}

// One row of the table; the floor's column only where floor_too.
void PrintRow(const char* what, const std::vector<Peer>& peers,
              const std::map<std::string, Measured>& results,
              const std::function<std::string(const Measured&)>& value, bool floor_too = false) {
  std::printf("| %s |", what);
  for (const Peer& peer : peers) {
    const Measured& m = results.at(peer.name);
    if (peer.floor && !floor_too) {
      std::printf(" - |");
    } else {
      std::printf(" %s |", m.ran ? value(m).c_str() : "not installed");
    }
  }
  std::printf("\n");
}

std::string Number(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The median of the rounds' figures and their range.
std::string MedianAndRange(const std::vector<double>& rounds, const char* unit) {
  if (rounds.empty()) return "-";
  const auto [low, high] = std::minmax_element(rounds.begin(), rounds.end());
  return Number("%.1f", Percentile(rounds, 0.5)) + Number(" (%.1f", *low) +
         Number("-%.1f) ", *high) + unit;
}

int Main(int argc, char** argv) {
  std::string binary = SWEATLY_BINARY;
  bool quick = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quick") == 0) quick = true;
    if (std::strcmp(argv[i], "--binary") == 0 && i + 1 < argc) binary = argv[++i];
  }
  const std::vector<Peer> peers = Peers(binary);
  std::map<std::string, Measured> results;
  const int rounds = quick ? 2 : 5;
  for (int round = 0; round < rounds; ++round) {
    for (const Peer& peer : peers) MeasureRound(peer, 1, round == 0, results[peer.name]);
  }

  std::printf("## The peer script (TERM=%s, %dx%d, a 10-row list of %d activities)\n\n", kTerm,
              kTerminalColumns, kTerminalRows, kActivityCount);
  std::printf("| sequence |");
  for (const Peer& peer : peers) std::printf(" %s |", peer.name.c_str());
  std::printf("\n|---|");
  for (size_t i = 0; i < peers.size(); ++i) std::printf("--:|");
  std::printf("\n");
  PrintRow("first frame, bytes (the program's up to its pick list)", peers, results,
           [](const Measured& m) { return std::to_string(m.first_frame); });
  for (const Stretch& stretch : kScript) {
    const std::string what =
        std::string(stretch.name) + " (" + std::to_string(stretch.keys) + "), bytes (per key)";
    PrintRow(what.c_str(), peers, results, [&stretch](const Measured& m) {
      const long bytes = m.bytes.at(stretch.name);
      return std::to_string(bytes) + Number(" (%.1f)", double(bytes) / stretch.keys);
    });
  }
  PrintRow("write(2) calls per key, 30 ms apart", peers, results,
           [](const Measured& m) { return Number("%.2f", double(m.writes) / double(m.keys)); });
  const std::string median_of = " (median of " + std::to_string(rounds) + " rounds, range)";
  PrintRow(("CPU per key, 30 ms apart" + median_of).c_str(), peers, results,
           [](const Measured& m) { return MedianAndRange(m.cpu_typing_us, "us"); }, true);
  PrintRow(("CPU per key, 2 ms apart" + median_of).c_str(), peers, results,
           [](const Measured& m) { return MedianAndRange(m.cpu_fast_us, "us"); }, true);
  PrintRow(("key to last byte, 30 ms apart, p50" + median_of).c_str(), peers, results,
           [](const Measured& m) { return MedianAndRange(m.latency_p50, "us"); }, true);
  PrintRow(
      "key to last byte, 30 ms apart, p90 / p99 of all rounds' keys", peers, results,
      [](const Measured& m) {
        return Number("%.0f", Percentile(m.latency_us, 0.9)) +
               Number(" / %.0f us", Percentile(m.latency_us, 0.99));
      },
      true);

  // The goal: no more bytes than either peer on any sequence.
  const Measured& ours = results.at("sweatly");
  std::string over;
  for (const Peer& peer : peers) {
    const Measured& theirs = results.at(peer.name);
    if (peer.sweatly || peer.floor || !theirs.ran) continue;
    if (ours.first_frame > theirs.first_frame) over += " first frame > " + peer.name + ";";
    for (const Stretch& stretch : kScript) {
      if (ours.bytes.at(stretch.name) > theirs.bytes.at(stretch.name)) {
        over += " " + std::string(stretch.name) + " > " + peer.name + ";";
      }
    }
  }
  std::printf("\n| goal | measured | met |\n|---|---|---|\n");
  std::printf("| bytes <= both peers on every sequence | %s | %s |\n",
              over.empty() ? "all sequences" : over.c_str(), over.empty() ? "yes" : "**no**");
  const Measured& floor = results.at("floor child");
  if (floor.ran && ours.ran) {
    const double times = Percentile(ours.cpu_typing_us, 0.5) / Percentile(floor.cpu_typing_us, 0.5);
    std::printf(
        "| CPU per key 30 ms apart <= %.1fx the floor child's, same rounds | %.2fx | %s |\n",
        kMostTimesFloor, times, times <= kMostTimesFloor ? "yes" : "**no**");
  }
  return 0;
}

}  // namespace
}  // namespace sweatly::bench

int main(int argc, char** argv) {
  return sweatly::bench::Main(argc, argv);
}
