// Feeds arbitrary environment blocks to ReadEnvironment (entries split at
// each NUL) and checks the rules of the start-up variables, 87, CGASNOWCHK,
// HERC and VGA:
// - the first entry of a name (the name, then '=' or a blank) decides: an
//   entry put before every other one decides whatever follows, and entries
//   put after a deciding one change nothing;
// - its value says yes by Y or T and no by N or F, in either case, and
//   anything else (or nothing) counts as not set; only the first character
//   counts;
// - entries that do not match a name (another case, no separator, the name
//   inside a longer one) change nothing;
// - each variable is read on its own: removing another variable's entries
//   changes nothing.
#include <array>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/environment.h"

namespace {

using sweatly::EnvironmentSettings;
using Entries = std::vector<std::string>;

constexpr std::array<std::string_view, 4> kNames = {"87", "CGASNOWCHK", "HERC", "VGA"};

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "environment: %s\n", what);
  std::abort();
}

EnvironmentSettings Read(const Entries& entries) {
  std::vector<const char*> block;
  for (const std::string& entry : entries) block.push_back(entry.c_str());
  block.push_back(nullptr);
  return sweatly::ReadEnvironment(block.data());
}

// The setting of the variable at index in kNames.
std::optional<bool> Get(const EnvironmentSettings& settings, size_t index) {
  switch (index) {
    case 0:
      return settings.coprocessor;
    case 1:
      return settings.snow_check;
    case 2:
      return settings.hercules;
    default:
      return settings.vga;
  }
}

bool Same(const EnvironmentSettings& a, const EnvironmentSettings& b) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (Get(a, i) != Get(b, i)) return false;
  return true;
}

// What a value says, by its first character, as the rules state it.
std::optional<bool> Meaning(std::string_view value) {
  if (value.empty()) return std::nullopt;
  switch (value[0]) {
    case 'Y':
    case 'y':
    case 'T':
    case 't':
      return true;
    case 'N':
    case 'n':
    case 'F':
    case 'f':
      return false;
    default:
      return std::nullopt;
  }
}

bool Matches(std::string_view entry, std::string_view name) {
  return entry.size() > name.size() && entry.starts_with(name) &&
         (entry[name.size()] == '=' || entry[name.size()] == ' ');
}

Entries With(const std::string& first, const Entries& rest) {
  Entries entries{first};
  entries.insert(entries.end(), rest.begin(), rest.end());
  return entries;
}

// An entry put first decides its variable; the others stay as they were.
void CheckFirstDecides(const Entries& entries, const EnvironmentSettings& settings,
                       std::string_view value) {
  for (size_t i = 0; i < kNames.size(); ++i) {
    for (const char separator : {'=', ' '}) {
      const std::string entry = std::string(kNames[i]) + separator + std::string(value);
      const EnvironmentSettings now = Read(With(entry, entries));
      for (size_t j = 0; j < kNames.size(); ++j) {
        Require(Get(now, j) == (i == j ? Meaning(value) : Get(settings, j)),
                "an entry put first did not decide, or changed another");
      }
      // Entries after it change nothing: the first of every name decides.
      Entries longer = With(entry, entries);
      longer.push_back(std::string(kNames[i]) + "=Y");
      longer.push_back(std::string(kNames[i]) + "=N");
      Require(Get(Read(longer), i) == Meaning(value), "an entry after the first decided");
    }
  }
}

// Entries that name no variable, wherever they are put, change nothing.
void CheckNonMatches(const Entries& entries, const EnvironmentSettings& settings) {
  for (const std::string_view name : kNames) {
    const std::string text(name);
    std::string lower = text;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const std::string& other : {text, text + "X=Y", "X" + text + "=Y", text + "\t=Y",
                                     lower == text ? text + "_=N" : lower + "=Y"}) {
      Require(Same(Read(With(other, entries)), settings), "a non-matching entry put first");
      Entries after = entries;
      after.push_back(other);
      Require(Same(Read(after), settings), "a non-matching entry put last");
    }
  }
}

// The first matching entry of each name, by the stated rule, decides it;
// without the other names' entries the same.
void CheckEachOnItsOwn(const Entries& entries, const EnvironmentSettings& settings) {
  for (size_t i = 0; i < kNames.size(); ++i) {
    std::optional<bool> expected;
    Entries own;
    bool found = false;
    for (const std::string& entry : entries) {
      if (!Matches(entry, kNames[i])) continue;
      own.push_back(entry);
      if (!found) expected = Meaning(std::string_view(entry).substr(kNames[i].size() + 1));
      found = true;
    }
    Require(Get(settings, i) == expected, "not what the first matching entry says");
    Require(Get(Read(own), i) == expected, "another variable's entries changed this one");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Entries entries;
  for (size_t start = 0; start < bytes.size();) {
    size_t end = bytes.find('\0', start);
    if (end == std::string_view::npos) end = bytes.size();
    entries.emplace_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  const EnvironmentSettings settings = Read(entries);
  // The first entry's text is also tried as a value of each variable.
  const std::string value = entries.empty() ? "" : entries[0];
  CheckFirstDecides(entries, settings, value);
  CheckNonMatches(entries, settings);
  CheckEachOnItsOwn(entries, settings);
  return 0;
}
