// Each system's own name for the environment block: POSIX declares none in
// a header, macOS gives it to a program's libraries only through a call,
// and Windows names it _environ.
#include "host/common/process_environment.h"

#if defined(_WIN32)
#include <stdlib.h>
#elif defined(__APPLE__)
#include <crt_externs.h>
#else
extern char** environ;  // POSIX: the program declares it itself
#endif

namespace sweatly {

const char* const* ProcessEnvironment() {
#if defined(_WIN32)
  return _environ;
#elif defined(__APPLE__)
  return *_NSGetEnviron();
#else
  return environ;
#endif
}

}  // namespace sweatly
