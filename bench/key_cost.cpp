// The instructions the program spends on one key, counted by callgrind: the
// real binary runs under valgrind on a pseudo-terminal twice for each kind
// of key, once with N keys of that kind and once with 3N, each key sent
// once the frame of the one before has come; the difference over 2N keys
// leaves out start-up, the way to the key's place and the end. Checks each
// figure against its budget; exits 1 when one is missed. Then, from one more
// run of 3N keys profiled key by key, the code each key runs: its distinct
// cache lines and pages, beside the floor child's (sweatly_key_floor).
//
//   sweatly_key_cost [--binary PATH] [--valgrind PATH] [--only KIND]
//     --only  measures that kind of key alone ("scroll", ...)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bench/code_touched.h"
#include "bench/pty_program.h"

namespace sweatly::bench {
namespace {

using namespace std::chrono_literals;

// One kind of key: how to reach its place, the key, how many, its budget.
struct KeyKind {
  const char* name;
  std::function<std::vector<std::string>(const PtyProgram&)> before;  // from the start
  std::function<std::string(const PtyProgram&, int)> key;             // the i-th of them
  int n;                                                              // N
  long budget;                                                        // instructions per key
  bool floor = false;  // the floor child's key: it ends only when its terminal does
};

std::vector<std::string> ToTheList(const PtyProgram&) {
  return {"1", "5", "0", "\r", "0", "4", "5", "\r"};
}

std::vector<KeyKind> Kinds() {
  const auto down = [](const PtyProgram& p, int) { return p.CursorKey('B'); };
  return {
      // Down and Up in turn between the first two items.
      {"highlight move", ToTheList,
       [](const PtyProgram& p, int i) { return p.CursorKey(i % 2 == 0 ? 'B' : 'A'); }, 4, 8000},
      // From the last item row, Down scrolls; 3N is at most the 10 scrolls there are.
      {"scroll",
       [](const PtyProgram& p) {
         std::vector<std::string> keys = ToTheList(p);
         for (int i = 0; i < 9; ++i) keys.push_back(p.CursorKey('B'));
         return keys;
       },
       down, 3, 15000},
      // Digits into the empty weight field, which holds three.
      {"typed digit", [](const PtyProgram&) { return std::vector<std::string>{}; },
       [](const PtyProgram&, int) { return std::string("1"); }, 1, 3000},
      // A letter in the list: it paints the list again unchanged.
      {"ignored key", ToTheList, [](const PtyProgram&, int) { return std::string("x"); }, 4, 2000},
  };
}

// Sends a key and reads its frame: under valgrind the program is some fifty
// times slower, so a key is sent only once nothing has come for a while.
void Press(PtyProgram& program, const std::string& key) {
  program.Send(key);
  program.ReadUntilQuiet(400ms, 10s);
}

// Runs the program under callgrind with these options, takes it to the
// kind's place and sends count keys of it, then Esc; false when the
// profile's file could not be made. Its path is left in path.
bool ProfileRun(const std::string& valgrind, const std::vector<std::string>& options,
                const std::vector<std::string>& program, const KeyKind& kind, int count,
                std::string& path) {
  char name[] = "/tmp/sweatly-key-cost-XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) return false;
  close(fd);
  path = name;
  std::vector<std::string> arguments{"-q", "--tool=callgrind", "--callgrind-out-file=" + path};
  arguments.insert(arguments.end(), options.begin(), options.end());
  arguments.insert(arguments.end(), program.begin(), program.end());
  PtyProgram run(valgrind, "xterm-256color", arguments);
  run.ReadUntilQuiet(1500ms, 30s);
  for (const std::string& key : kind.before(run)) Press(run, key);
  for (int i = 0; i < count; ++i) Press(run, kind.key(run, i));
  if (kind.floor) {
    run.Stop();
    return true;
  }
  run.Send("\x1b");
  run.ReadUntilQuiet(400ms, 10s);
  run.Wait(30s, nullptr);
  return true;
}

// SWEATLY_KEY_COST_KEEP=1 keeps the profiles, for callgrind_annotate.
bool KeepProfiles() {
  return std::getenv("SWEATLY_KEY_COST_KEEP") != nullptr;
}

// The instructions of one whole run with count keys of the kind.
long CountRun(const std::string& valgrind, const std::string& binary, const KeyKind& kind,
              int count) {
  std::string path;
  if (!ProfileRun(valgrind, {}, {binary}, kind, count, path)) return -1;
  std::ifstream file(path);
  std::string line;
  long total = -1;
  while (std::getline(file, line)) {
    if (line.rfind("totals:", 0) == 0 || line.rfind("summary:", 0) == 0)
      total = std::strtol(line.c_str() + line.find(':') + 1, nullptr, 10);
  }
  if (!KeepProfiles())
    unlink(path.c_str());
  else
    std::fprintf(stderr, "%s: %s, %d keys\n", path.c_str(), kind.name, count);
  return total;
}

// The code run for each of the last 2N of 3N keys, median by median: the
// profile is written out just before each read(2), one key's work apart
// (one read a key), so part i + 1 holds the work of key i. The first N
// keys are left out, as they also run code for the first time.
std::optional<CodeTouched> CodeRun(const std::string& valgrind,
                                   const std::vector<std::string>& program, const KeyKind& kind) {
  std::string path;
  const std::vector<std::string> options{"--dump-instr=yes", "--compress-pos=no",
                                         "--dump-before=read"};
  if (!ProfileRun(valgrind, options, program, kind, 3 * kind.n, path)) return std::nullopt;
  int parts = 0;
  while (std::filesystem::exists(path + "." + std::to_string(parts + 1))) ++parts;
  const std::string own = std::filesystem::weakly_canonical(program.front()).string();
  std::vector<CodeTouched> keys;
  for (int part = std::max(1, parts - 2 * kind.n + 1); part <= parts; ++part) {
    if (const auto touched = ReadCodeTouched(path + "." + std::to_string(part), own))
      keys.push_back(*touched);
  }
  for (int part = 1; part <= parts && !KeepProfiles(); ++part)
    unlink((path + "." + std::to_string(part)).c_str());
  if (!KeepProfiles()) unlink(path.c_str());
  if (keys.size() != size_t(2 * kind.n)) return std::nullopt;
  const auto median = [&](long CodeTouched::*figure) {
    std::vector<long> values;
    for (const CodeTouched& key : keys) values.push_back(key.*figure);
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
  };
  return CodeTouched{median(&CodeTouched::lines), median(&CodeTouched::pages),
                     median(&CodeTouched::own_lines), median(&CodeTouched::own_pages)};
}

void PrintCodeRow(const char* name, const std::optional<CodeTouched>& touched) {
  if (!touched) {
    std::printf("| %s | - | - | - | - |\n", name);
  } else {
    std::printf("| %s | %ld | %ld | %ld | %ld |\n", name, touched->lines, touched->own_lines,
                touched->pages, touched->own_pages);
  }
  std::fflush(stdout);
}

// The code each kind of key runs, and the floor child's for a key.
void PrintCodeRun(const std::string& valgrind, const std::string& binary, const std::string& only) {
  std::printf("\n## Code run per key (callgrind, median of the last 2N of 3N keys)\n\n");
  std::printf(
      "| key | 64-byte lines of code | of them the program's own | 4 KiB pages of code | "
      "of them the program's own |\n");
  std::printf("|---|--:|--:|--:|--:|\n");
  for (const KeyKind& kind : Kinds()) {
    if (!only.empty() && only != kind.name) continue;
    PrintCodeRow(kind.name, CodeRun(valgrind, {binary}, kind));
  }
  if (!only.empty()) return;
  const KeyKind floor_key{"floor",
                          [](const PtyProgram&) { return std::vector<std::string>{}; },
                          [](const PtyProgram&, int) { return std::string("x"); },
                          4,
                          0,
                          true};
  PrintCodeRow("floor child: a key read, 100 bytes written",
               CodeRun(valgrind, {SWEATLY_KEY_FLOOR, "--child"}, floor_key));
}

int Main(int argc, char** argv) {
  std::string binary = SWEATLY_BINARY;
  std::string valgrind = "/usr/bin/valgrind";
  std::string only;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--binary") binary = argv[i + 1];
    if (option == "--valgrind") valgrind = argv[i + 1];
    if (option == "--only") only = argv[i + 1];
  }
  if (access(valgrind.c_str(), X_OK) != 0) {
    std::printf("## Instructions per key\n\nvalgrind is not installed: not measured.\n");
    return 0;
  }
  std::printf("## Instructions per key (callgrind, %s, N and 3N keys)\n\n", binary.c_str());
  std::printf("| key | N | instructions, N keys | 3N keys | per key | budget | within |\n");
  std::printf("|---|--:|--:|--:|--:|--:|---|\n");
  int missed = 0;
  for (const KeyKind& kind : Kinds()) {
    if (!only.empty() && only != kind.name) continue;
    const long few = CountRun(valgrind, binary, kind, kind.n);
    const long many = CountRun(valgrind, binary, kind, 3 * kind.n);
    const bool measured = few > 0 && many > 0;
    const long per_key = measured ? (many - few) / (2 * kind.n) : -1;
    const bool within = measured && per_key <= kind.budget;
    if (!within) ++missed;
    std::printf("| %s | %d | %ld | %ld | %ld | %ld | %s |\n", kind.name, kind.n, few, many, per_key,
                kind.budget, within ? "yes" : "**no**");
    std::fflush(stdout);
  }
  PrintCodeRun(valgrind, binary, only);
  return missed == 0 ? 0 : 1;
}

}  // namespace
}  // namespace sweatly::bench

int main(int argc, char** argv) {
  return sweatly::bench::Main(argc, argv);
}
