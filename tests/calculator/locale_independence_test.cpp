// The numbers the program reads, computes and writes are the same under any
// locale of the process: the activity rates, the totals, NumberValue and
// WriteNumber, with the C locale set to comma-decimal, Turkish and 8-bit
// locales built for the test, and the C++ global locale writing decimal
// commas and grouping thousands with points.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <memory>
#include <ostream>
#include <string>

#include "calculator/activity_table.h"
#include "calculator/calorie_computation.h"
#include "tests/support/built_locales.h"
#include "tests/support/test_console.h"

namespace sweatly {
namespace {

struct LocaleCase {
  const char* name;
  const char* decimal_point;  // the locale's own, to show that it is in force
};

void PrintTo(const LocaleCase& locale, std::ostream* out) {
  *out << locale.name;
}

// Numbers as German writes them: 1.234,5.
struct GermanNumbers : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

// The C locale from the built locale (setlocale: glibc's newlocale, which a
// named C++ locale would use, leaks its copy of LOCPATH).
class UnderLocale : public ::testing::TestWithParam<LocaleCase> {
 protected:
  void SetUp() override {
    const std::string name = GetParam().name;
    locales_ = std::make_unique<BuiltLocales>(std::vector<std::string>{name});
    ASSERT_EQ(locales_->Failure(), "");
    locales_->FindInThisProcess(name);
    ASSERT_NE(std::setlocale(LC_ALL, name.c_str()), nullptr) << name << " cannot be set";
    ASSERT_STREQ(std::localeconv()->decimal_point, GetParam().decimal_point);
    std::locale::global(std::locale(std::locale::classic(), new GermanNumbers));
  }
  void TearDown() override {
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
  }

 private:
  std::unique_ptr<BuiltLocales> locales_;
};

TEST_P(UnderLocale, RatesAndTotalsAreThoseOfTheCLocale) {
  ActivityTable table;
  LoadActivityTable(table);
  EXPECT_EQ(table.Rate(1), 6.600f);    // Badminton
  EXPECT_EQ(table.Rate(14), 17.333f);  // Running (10mph)
  EXPECT_EQ(TotalCalories("150", "30 ", 1, table), 198);
  EXPECT_EQ(TotalCalories("100", "10 ", 6, table), 46);
  EXPECT_EQ(TotalCalories("250", "999", 14, table), 29437);
}

TEST_P(UnderLocale, NumberValueReadsAPointAndTheLetterForms) {
  EXPECT_EQ(NumberValue("1.5"), 1.5L);
  EXPECT_EQ(NumberValue("&HF"), 15);
  EXPECT_EQ(NumberValue("&hf"), 15);
  EXPECT_EQ(NumberValue("1e3"), 1000);
  EXPECT_EQ(NumberValue("25D-1"), 2.5L);
  EXPECT_EQ(NumberValue("-20"), -20);
  EXPECT_EQ(NumberValue("2,5"), 2);  // a comma ends the number everywhere
  EXPECT_EQ(NumberValue("1e-4933"), 1e-4933L);
}

TEST_P(UnderLocale, WriteNumberWritesAPointAndACapitalE) {
  TestConsole t;
  t.console.WriteNumber(1234.5678);
  t.console.WriteNumber(-2.5);
  t.console.WriteNumber(1.5e10);
  EXPECT_EQ(t.TextAt(1, 1, 24), " 1234.568 -2.5  1.5E+10 ");
}

INSTANTIATE_TEST_SUITE_P(Locales, UnderLocale,
                         ::testing::Values(LocaleCase{"C", "."}, LocaleCase{"C.UTF-8", "."},
                                           LocaleCase{"de_DE.UTF-8", ","},
                                           LocaleCase{"fr_FR.UTF-8", ","},
                                           LocaleCase{"tr_TR.UTF-8", ","},
                                           LocaleCase{"de_DE.ISO-8859-1", ","}),
                         [](const auto& info) { return LocaleTestName(info.param.name); });

}  // namespace
}  // namespace sweatly
