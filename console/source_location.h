// The place of a call in the program's code: its source line. As a
// defaulted last parameter, `SourceLocation where = SourceLocation::current()`
// takes the line of the caller, as std::source_location does; that type is
// not available with every compiler this project builds with.
#pragma once

#include <cstdint>
#if __has_include(<source_location>)
#include <source_location>
#endif

namespace sweatly {

class SourceLocation {
 public:
  // The line of the expression whose default argument calls this. Where
  // the standard library lacks std::source_location (libc++ before 16), the
  // line comes from the builtin that GCC and Clang both provide for it.
#if defined(__cpp_lib_source_location)
  static constexpr SourceLocation current(
      std::source_location where = std::source_location::current()) noexcept {
    return SourceLocation(where.line());
  }
#else
  static constexpr SourceLocation current(std::uint_least32_t line = __builtin_LINE()) noexcept {
    return SourceLocation(line);
  }
#endif

  constexpr SourceLocation() noexcept = default;
#if defined(__cpp_lib_source_location)
  // Lets code holding the standard type pass its place on.
  constexpr SourceLocation(const std::source_location& where) noexcept  // NOLINT: implicit
      : line_(where.line()) {}
#endif

  // 0 when no place is known.
  constexpr std::uint_least32_t line() const noexcept {
    return line_;
  }

 private:
  constexpr explicit SourceLocation(std::uint_least32_t line) noexcept : line_(line) {}

  std::uint_least32_t line_ = 0;
};

}  // namespace sweatly
