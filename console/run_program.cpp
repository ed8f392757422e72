// Runs the program's logic and turns its end into an exit status; an error
// stop leaves one report line on the screen.
#include "console/run_program.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "console/error_explanations.h"
#include "console/errors.h"

namespace sweatly {
namespace {

constexpr int kFirstUnplacedError = 256;  // numbers from here on print no place

// A sign character (blank or minus) and the decimal digits.
std::string SignedDigits(int value) {
  return (value < 0 ? "-" : " ") + std::to_string(std::abs(value));
}

// The pieces of the report line, in the order they are written.
std::vector<std::string> ReportPieces(const ErrorStop& stop) {
  std::vector<std::string> pieces{"Error", SignedDigits(stop.number)};
  if (stop.number < kFirstUnplacedError && stop.place != 0) {
    pieces.push_back(" at pgm-ctr:");
    pieces.push_back(SignedDigits(stop.place));
  }
  return pieces;
}

// Writes the report line and returns its text.
std::string WriteReport(Console& console, const ErrorStop& stop) {
  const std::vector<std::string> pieces = ReportPieces(stop);
  console.WriteReport(pieces);
  std::string line;
  for (const std::string& piece : pieces) line += piece;
  return line;
}

}  // namespace

ProgramResult RunProgram(Console& console, const std::function<void(Console&)>& body) {
  ProgramResult result;
  try {
    body(console);
  } catch (const ProgramEnd&) {
    // The orderly end.
  } catch (const ErrorStop& stop) {
    // Reported as a failure to whoever started the program.
    result.exit_status = 1;
    result.report = WriteReport(console, stop);
    result.explanation = ErrorExplanation(stop.number);
  }
  console.Finish();
  return result;
}

}  // namespace sweatly
