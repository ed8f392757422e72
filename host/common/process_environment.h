// The environment the program was started with, as each system keeps it.
#pragma once

namespace sweatly {

// The process's environment block: entries "NAME=value", ended by a null
// pointer.
const char* const* ProcessEnvironment();

}  // namespace sweatly
