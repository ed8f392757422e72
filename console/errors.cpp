/*
 * Both ends are thrown as plain structs, so neither function returns.
 */
#include "console/errors.h"

namespace sweatly {

void RaiseError(int number, SourceLocation where) {
  throw ErrorStop{number, static_cast<int>(where.line())};
}

void EndProgram() {
  throw ProgramEnd{};
}

}  // namespace sweatly
