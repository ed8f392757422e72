// The two ways the program's logic ends: the orderly end and the error stop.
// Both unwind to RunProgram, so destructors on the way restore the host.
#pragma once

#include "console/error_places.h"

namespace sweatly {

// Thrown by EndProgram.
struct ProgramEnd {};

// Thrown by RaiseError: error number and the place (its number in
// console/error_places.h, 0 when unknown).
struct ErrorStop {
  int number = 0;
  int place = 0;
};

// Error numbers of the run-time error report.
inline constexpr int kErrorIllegalArgument = 5;
inline constexpr int kErrorOverflow = 6;
inline constexpr int kErrorOutOfMemory = 7;
inline constexpr int kErrorIndexOutOfRange = 9;
inline constexpr int kErrorDivisionByZero = 11;
inline constexpr int kErrorTextTooLong = 15;

[[noreturn]] inline void RaiseError(int number, ErrorPlace where = ErrorPlace::kNone) {
  throw ErrorStop{number, static_cast<int>(where)};
}

[[noreturn]] inline void EndProgram() {
  throw ProgramEnd{};
}

}  // namespace sweatly
