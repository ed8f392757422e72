// The code one stretch of a run executed, read from a callgrind profile
// written with --dump-instr=yes --compress-pos=no: how many distinct cache
// lines (64 bytes) and pages (4 KiB) of code it ran, in all and in the
// program's own object. With keys far apart these are fetched again for
// every key, and they cost more than its instructions.
#pragma once

#include <optional>
#include <string>

namespace sweatly::bench {

struct CodeTouched {
  long lines = 0;      // 64-byte lines of code, every object
  long pages = 0;      // 4 KiB pages of code, every object
  long own_lines = 0;  // of the lines, those of the object named program
  long own_pages = 0;
};

// Nothing when the profile cannot be read or names no instruction.
std::optional<CodeTouched> ReadCodeTouched(const std::string& profile, const std::string& program);

}  // namespace sweatly::bench
