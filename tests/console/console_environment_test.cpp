// The start-up variables 87, CGASNOWCHK, HERC and VGA.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "console/environment.h"

namespace sweatly {
namespace {

// Checks how ReadEnvironment turns a null-terminated array of NAME=value strings into optional
// booleans. Each table row pairs one entry with the vga setting it must give, where nullopt means
// that the entry sets nothing. The plain tests then read several variables together and an
// environment without entries.
struct EnvironmentCase {
  const char* entry;
  std::optional<bool> vga;
};

class VgaSetting : public ::testing::TestWithParam<EnvironmentCase> {};

TEST_P(VgaSetting, ReadsTheFirstCharacterOfTheValue) {
  // The unrelated PATH entry comes first, so the reader has to pass over it; nullptr ends the
  // array.
  const char* environment[] = {"PATH=C:\\", GetParam().entry, nullptr};
  EXPECT_EQ(ReadEnvironment(environment).vga, GetParam().vga) << GetParam().entry;
}

// The value's first letter decides in either case, and other characters set nothing. The name must
// match whole and in capitals. "VGA= Y" sets nothing because the value starts with the blank.
INSTANTIATE_TEST_SUITE_P(
    Entries, VgaSetting,
    ::testing::Values(EnvironmentCase{"VGA=Y", true}, EnvironmentCase{"VGA=yes", true},
                      EnvironmentCase{"VGA=T", true}, EnvironmentCase{"VGA=true", true},
                      EnvironmentCase{"VGA=N", false}, EnvironmentCase{"VGA=no", false},
                      EnvironmentCase{"VGA=F", false}, EnvironmentCase{"VGA=f", false},
                      EnvironmentCase{"VGA Y", true},  // a blank after the name
                      EnvironmentCase{"VGA=1", std::nullopt}, EnvironmentCase{"VGA=", std::nullopt},
                      EnvironmentCase{"VGA= Y", std::nullopt}, EnvironmentCase{"VGA", std::nullopt},
                      EnvironmentCase{"VGAX=Y", std::nullopt},
                      EnvironmentCase{"vga=Y", std::nullopt},
                      EnvironmentCase{"XVGA=Y", std::nullopt}));

TEST(ReadEnvironment, ReadsAllFourVariablesAndTheFirstEntryOfEachDecides) {
  const char* environment[] = {"87=N", "HERC=t", "CGASNOWCHK=Yes", "87=Y", nullptr};
  const EnvironmentSettings settings = ReadEnvironment(environment);
  EXPECT_EQ(settings.coprocessor, false);
  EXPECT_EQ(settings.hercules, true);
  EXPECT_EQ(settings.snow_check, true);
  EXPECT_EQ(settings.vga, std::nullopt);
}

TEST(ReadEnvironment, EmptyOrMissingEnvironmentSetsNothing) {
  const char* empty[] = {nullptr};
  for (const char* const* environment :
       {static_cast<const char* const*>(empty), static_cast<const char* const*>(nullptr)}) {
    const EnvironmentSettings settings = ReadEnvironment(environment);
    // An optional counts as true when it holds a value, so a setting of false fails here too.
    EXPECT_FALSE(settings.coprocessor || settings.snow_check || settings.hercules || settings.vga);
  }
}

}  // namespace
}  // namespace sweatly
