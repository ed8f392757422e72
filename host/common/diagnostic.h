// Lines for whoever started the program, on its standard error, written so
// that a standard error that cannot take them (a pipe no one reads, a full
// disk) loses them and nothing else: no SIGPIPE ends the program, and the
// exit status it goes on to return is the one the caller gets.
#pragma once

#include <string>
#include <vector>

namespace sweatly {

// Writes each line and a line end to fd, as far as fd takes them. SIGPIPE
// is ignored while it writes, and its previous handling comes back after.
void WriteDiagnostic(int fd, const std::vector<std::string>& lines);

}  // namespace sweatly
