// The manual's DIAGNOSTICS list the words of every error the program
// raises exactly as the program prints them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "console/error_explanations.h"
#include "console/errors.h"

namespace sweatly {
namespace {

TEST(ErrorManual, ListsTheLineOfEveryRaisedError) {
  std::ifstream file(SWEATLY_MANUAL);
  ASSERT_TRUE(file) << SWEATLY_MANUAL;
  std::stringstream manual;
  manual << file.rdbuf();
  for (const int number : {kErrorIllegalArgument, kErrorOverflow, kErrorIndexOutOfRange,
                           kErrorDivisionByZero, kErrorTextTooLong}) {
    const std::string entry =
        ".It error " + std::to_string(number) + "\n.Dq sweatly: " + ErrorExplanation(number) + "\n";
    EXPECT_NE(manual.str().find(entry), std::string::npos) << entry;
  }
}

}  // namespace
}  // namespace sweatly
