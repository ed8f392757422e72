// The instructions the program spends on one key, counted by callgrind: the
// real binary runs under valgrind on a pseudo-terminal twice for each kind
// of key, once with N keys of that kind and once with 3N, each key sent
// once the frame of the one before has come; the difference over 2N keys
// leaves out start-up, the way to the key's place and the end. Checks each
// figure against its budget; exits 1 when one is missed.
//
//   sweatly_key_cost [--binary PATH] [--valgrind PATH] [--only KIND]
//     --only  measures that kind of key alone ("scroll", ...)
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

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

// The instructions of one whole run with count keys of the kind.
long CountRun(const std::string& valgrind, const std::string& binary, const KeyKind& kind,
              int count) {
  char path[] = "/tmp/sweatly-key-cost-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return -1;
  close(fd);
  {
    PtyProgram program(
        valgrind, "xterm-256color",
        {"-q", "--tool=callgrind", std::string("--callgrind-out-file=") + path, binary});
    program.ReadUntilQuiet(1500ms, 30s);
    for (const std::string& key : kind.before(program)) Press(program, key);
    for (int i = 0; i < count; ++i) Press(program, kind.key(program, i));
    program.Send("\x1b");
    program.ReadUntilQuiet(400ms, 10s);
    program.Wait(30s, nullptr);
  }
  std::ifstream file(path);
  std::string line;
  long total = -1;
  while (std::getline(file, line)) {
    if (line.rfind("totals:", 0) == 0 || line.rfind("summary:", 0) == 0)
      total = std::strtol(line.c_str() + line.find(':') + 1, nullptr, 10);
  }
  // SWEATLY_KEY_COST_KEEP=1 keeps the profiles, for callgrind_annotate.
  if (std::getenv("SWEATLY_KEY_COST_KEEP") == nullptr)
    unlink(path);
  else
    std::fprintf(stderr, "%s: %s, %d keys\n", path, kind.name, count);
  return total;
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
  return missed == 0 ? 0 : 1;
}

}  // namespace
}  // namespace sweatly::bench

int main(int argc, char** argv) {
  return sweatly::bench::Main(argc, argv);
}
