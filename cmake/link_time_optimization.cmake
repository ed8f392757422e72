# The release builds (Release, MinSizeRel: the packages' and the benchmark's)
# are optimised across files: the renderer and the writer call many small
# functions of other files once per cell or per run, and only the linker can
# inline those. Left out of the sanitizer, fuzzer and WebAssembly builds,
# and wherever the compiler and linker cannot do it.
option(SWEATLY_LTO "Optimise the release builds across files" ON)
if(NOT SWEATLY_LTO OR SWEATLY_SANITIZE OR SWEATLY_FUZZ OR EMSCRIPTEN)
  return()
endif()
include(CheckIPOSupported)
check_ipo_supported(RESULT SWEATLY_HAS_LTO OUTPUT lto_output LANGUAGES CXX)
if(SWEATLY_HAS_LTO)
  set(CMAKE_INTERPROCEDURAL_OPTIMIZATION_RELEASE ON)
  set(CMAKE_INTERPROCEDURAL_OPTIMIZATION_MINSIZEREL ON)
else()
  message(STATUS "Link-time optimisation is not available here: ${lto_output}")
endif()
