// Locales built for a test with localedef into a scratch directory of its
// own. A process whose LOCPATH points there finds them; the machine's own
// locale settings are left alone.
#pragma once

#include <string>
#include <vector>

namespace sweatly {

// Whether a locale comes with the C library (C, C.UTF-8) and is not built.
bool BuiltInLocale(const std::string& name);

// A locale's name as a test name: "de_DE.UTF-8" gives "de_DE_UTF_8".
std::string LocaleTestName(const std::string& name);

class BuiltLocales {
 public:
  // Builds each named locale that does not come with the C library:
  // "de_DE.UTF-8" from the locale source de_DE and the character set UTF-8.
  explicit BuiltLocales(const std::vector<std::string>& names);
  ~BuiltLocales();
  BuiltLocales(const BuiltLocales&) = delete;
  BuiltLocales& operator=(const BuiltLocales&) = delete;

  // Empty when every locale was built, else what went wrong, and what to
  // install when localedef or the locale sources are missing.
  const std::string& Failure() const { return failure_; }

  // The environment entries that select a locale in a program: LC_ALL, and
  // LOCPATH for a built one.
  std::vector<std::string> Environment(const std::string& name) const;
  // The character set of a locale as a program finds it there
  // (nl_langinfo's CODESET), empty when it cannot be loaded.
  std::string CharacterSet(const std::string& name) const;
  // Points this process's LOCPATH at the built locales, or unsets it for a
  // built-in one, so that setlocale and newlocale find the locale.
  void FindInThisProcess(const std::string& name) const;

 private:
  void Build(const std::string& name);

  std::string directory_;
  std::string failure_;
};

}  // namespace sweatly
