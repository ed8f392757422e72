// What the number of an error stop means to a person who meets it in the
// shell, and what to do about it. The screen shows only the report line;
// these words go to standard error after it.
#pragma once

#include <string>

namespace sweatly {

// "error N: " and the explanation of error N. A number the program never
// raises is explained as a fault of the program.
std::string ErrorExplanation(int number);

}  // namespace sweatly
