// Whether this terminal can run the program, decided before it is touched.
#include "host/terminal/startup_checks.h"

#include <unistd.h>

#include "host/terminal/render/size_notice.h"

namespace sweatly {
namespace {

std::string SizeText(int columns, int rows) {
  return std::to_string(columns) + " columns by " + std::to_string(rows) + " rows";
}

// Each prefix ends in "but " so that StartupRefusal can append what was found and get one
// sentence.
const std::string kNeedsTerminal =
    "sweatly needs a terminal on standard input and standard output, but ";
const std::string kNeedsTerminalType =
    "sweatly needs TERM to name a terminal that places the cursor and shows colours, but ";
const std::string kNeedsSize =
    "sweatly needs a terminal of at least " + SizeText(kMinimumColumns, kMinimumRows) + ", but ";

}  // namespace

TerminalFacts ExamineTerminal(int input_fd, int output_fd, const char* term) {
  TerminalFacts facts;
  facts.input_is_terminal = isatty(input_fd) == 1;
  facts.output_is_terminal = isatty(output_fd) == 1;
  // A std::string cannot be built from null, so an unset TERM leaves the optional empty, distinct
  // from a TERM set to "".
  if (term != nullptr) facts.term = term;
  if (facts.output_is_terminal) facts.size = ReadTerminalSize(output_fd);
  return facts;
}

// The order matters: ExamineTerminal leaves size empty when output is not a terminal, so that case
// must be reported before the missing size.
std::optional<std::string> StartupRefusal(const TerminalFacts& facts) {
  if (!facts.input_is_terminal) return kNeedsTerminal + "standard input is not a terminal";
  if (!facts.output_is_terminal) return kNeedsTerminal + "standard output is not a terminal";
  if (!facts.term) return kNeedsTerminalType + "TERM is not set";
  if (facts.term->empty()) return kNeedsTerminalType + "TERM is empty";
  // Only this exact spelling is refused; "dumb-color" would pass.
  if (*facts.term == "dumb") return kNeedsTerminalType + "TERM is \"dumb\"";
  if (!facts.size) return kNeedsSize + "this terminal does not report its size";
  const TerminalSize size = *facts.size;
  // Either dimension alone can refuse; a size exactly at both minimums passes, one row fewer does
  // not.
  if (size.columns < kMinimumColumns || size.rows < kMinimumRows)
    return kNeedsSize + "this one has " + SizeText(size.columns, size.rows);
  return std::nullopt;
}

}  // namespace sweatly
