// The environment block the programs read their start-up variables from:
// the process's own, as it stands when read.
#include "host/common/process_environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "console/environment.h"

namespace sweatly {
namespace {

TEST(ProcessEnvironment, IsTheProcesssOwnAsItStands) {
  ASSERT_EQ(setenv("HERC", "yes", 1), 0);
  ASSERT_EQ(setenv("VGA", "no", 1), 0);
  const EnvironmentSettings set = ReadEnvironment(ProcessEnvironment());
  EXPECT_EQ(set.hercules, std::optional<bool>(true));
  EXPECT_EQ(set.vga, std::optional<bool>(false));
  ASSERT_EQ(unsetenv("HERC"), 0);
  ASSERT_EQ(unsetenv("VGA"), 0);
  const EnvironmentSettings unset = ReadEnvironment(ProcessEnvironment());
  EXPECT_EQ(unset.hercules, std::nullopt);
  EXPECT_EQ(unset.vga, std::nullopt);
}

}  // namespace
}  // namespace sweatly
