#include "bench/code_touched.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <utility>

namespace sweatly::bench {
namespace {

constexpr int kLineBits = 6;   // 64-byte cache lines
constexpr int kPageBits = 12;  // 4 KiB pages

// "ob=(3) /lib/libc.so.6" or "cob=(3) ..." names object 3 the first time;
// later ones give only "(3)". Returns the object's number, or -1.
long ObjectNumber(const std::string& line, std::map<long, std::string>& names) {
  const size_t open = line.find('(');
  const size_t close = line.find(')', open);
  if (open == std::string::npos || close == std::string::npos) return -1;
  const long number = std::strtol(line.c_str() + open + 1, nullptr, 10);
  if (close + 2 <= line.size()) names.emplace(number, line.substr(close + 2));
  return number;
}

}  // namespace

std::optional<CodeTouched> ReadCodeTouched(const std::string& profile, const std::string& program) {
  std::ifstream file(profile);
  if (!file) return std::nullopt;
  std::map<long, std::string> names;
  std::set<std::pair<long, unsigned long>> lines;  // (object, address >> kLineBits)
  std::set<std::pair<long, unsigned long>> pages;
  long object = -1;
  std::string line;
  while (std::getline(file, line)) {
    if (line.rfind("ob=", 0) == 0) {
      object = ObjectNumber(line, names);
    } else if (line.rfind("cob=", 0) == 0) {
      ObjectNumber(line, names);  // only names it: the costs below stay this object's
    } else if (line.rfind("0x", 0) == 0) {
      // A cost line: the instruction's address first (a call's line too,
      // whose address is that of the call).
      const unsigned long address = std::strtoul(line.c_str(), nullptr, 16);
      lines.emplace(object, address >> kLineBits);
      pages.emplace(object, address >> kPageBits);
    }
  }
  if (lines.empty()) return std::nullopt;
  CodeTouched touched{long(lines.size()), long(pages.size()), 0, 0};
  const auto own = [&](long number) {
    const auto name = names.find(number);
    return name != names.end() && name->second == program;
  };
  for (const auto& [number, at] : lines) touched.own_lines += own(number) ? 1 : 0;
  for (const auto& [number, at] : pages) touched.own_pages += own(number) ? 1 : 0;
  return touched;
}

}  // namespace sweatly::bench
