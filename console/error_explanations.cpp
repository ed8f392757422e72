#include "console/error_explanations.h"

#include <cstdint>
#include <string_view>

#include "console/errors.h"
#include "console/values.h"

namespace sweatly {
namespace {

struct Explanation {
  int number;
  std::string_view words;
  bool program_fault;  // nothing typed can cause it
};

constexpr std::string_view kProgramFault =
    " (a fault in the program, not in what was typed: please report it)";

// The words below state these limits.
static_assert(INT16_MIN == -32768 && INT16_MAX == 32767 && kMaxTextLength == 32750);

constexpr Explanation kExplanations[] = {
    // A screen position, colour, character code or delay out of range.
    {kErrorIllegalArgument, "an operation was given a value outside its range", true},
    // A typed weight or time, or the total, beyond 16 bits: the one a user meets.
    {kErrorOverflow,
     "a number or the total does not fit in -32768..32767 (the weight is in pounds, the time in "
     "minutes)",
     false},
    // An index outside the activity table, the pick list or the screen save.
    {kErrorIndexOutOfRange, "an index lies outside its table", true},
    // The pick list's scrolling divides by its number of entries.
    {kErrorDivisionByZero, "a division by zero", true},
    // A text built longer than a text may be.
    {kErrorTextTooLong, "a text grew longer than 32750 characters", true},
};

// For a number not in the table.
constexpr Explanation kUnexpected{0, "an unexpected error", true};

}  // namespace

std::string ErrorExplanation(int number) {
  const Explanation* found = &kUnexpected;
  for (const Explanation& explanation : kExplanations)
    if (explanation.number == number) found = &explanation;
  std::string line = "error " + std::to_string(number) + ": " + std::string(found->words);
  if (found->program_fault) line += kProgramFault;
  return line;
}

}  // namespace sweatly
