# GoogleTest for every directory's tests, found before any of them is added;
# SWEATLY_GTEST_FOUND says whether there is one.
#
# GoogleTest as installed, or built here from its sources when the installed
# one does not fit the build (another standard library, as with libc++):
# -DSWEATLY_GTEST_SOURCES=/usr/src/googletest.
set(SWEATLY_GTEST_SOURCES "" CACHE PATH "GoogleTest sources to build instead of the installed one")
if(SWEATLY_GTEST_SOURCES)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(${SWEATLY_GTEST_SOURCES} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  if(NOT TARGET GTest::gtest)  # older GoogleTest sources name only gtest and gtest_main
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
  set(SWEATLY_GTEST_FOUND TRUE)
else()
  find_package(GTest QUIET)
  set(SWEATLY_GTEST_FOUND ${GTest_FOUND})
endif()
include(GoogleTest)
