# Hardening of the release builds (Release, MinSizeRel: the packages'), as
# distributions build their packages: position-independent executables, the
# C library's checked string and memory functions, stack protectors, and
# relocations resolved and made read-only at start-up. Left out of the
# sanitizer and fuzzer builds, which watch memory their own way, and of the
# WebAssembly build, which has none of these. The other builds keep the
# figures the tests and the benchmark hold them to: the checked functions
# (_FORTIFY_SOURCE=2) alone add some 150 KiB to the peak memory under a flood
# of keys.
option(SWEATLY_HARDEN "Harden the release builds" ON)
if(NOT SWEATLY_HARDEN OR SWEATLY_SANITIZE OR SWEATLY_FUZZ OR EMSCRIPTEN)
  return()
endif()
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
include(CheckPIESupported)

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
check_pie_supported(LANGUAGES CXX)

set(release "$<CONFIG:Release,MinSizeRel>")
# _FORTIFY_SOURCE needs the optimiser; a compiler that sets it itself is
# given this level instead.
add_compile_options("$<${release}:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
check_cxx_compiler_flag(-fstack-protector-strong SWEATLY_HAS_STACK_PROTECTOR)
if(SWEATLY_HAS_STACK_PROTECTOR)
  add_compile_options("$<${release}:-fstack-protector-strong>")
endif()
check_linker_flag(CXX "-Wl,-z,relro,-z,now" SWEATLY_HAS_RELRO_NOW)
if(SWEATLY_HAS_RELRO_NOW)
  add_link_options("$<${release}:-Wl,-z,relro,-z,now>")
endif()
