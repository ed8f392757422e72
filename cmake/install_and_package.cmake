# What `cmake --install` puts where, and the Debian package made of it.
#
#   cmake --install build --prefix ~/.local
#   (cd build && cpack)        # sweatly_<version>_<arch>.deb
include(GNUInstallDirs)

install(TARGETS sweatly RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/sweatly.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The README's screenshot, where its link points.
install(FILES ${PROJECT_SOURCE_DIR}/docs/screenshot.png ${PROJECT_SOURCE_DIR}/docs/sweatly-window.png
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)

# The package, only when this is the project being built.
if(NOT PROJECT_SOURCE_DIR STREQUAL CMAKE_SOURCE_DIR)
  return()
endif()
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sweatly)
set(CPACK_PACKAGE_VENDOR "the Sweatly authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen calorie calculator for the terminal or a window")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Sweatly works out the calories burnt by a bout of exercise from a weight\n"
       "in pounds, the minutes and one of twenty activities, on a keyboard-driven\n"
       "80x24 screen in the terminal; sweatly-window shows the same calculator in\n"
       "a window as the PC colour text screen, with the PC speaker's beep.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # sweatly_1.0.0_amd64.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "the Sweatly authors")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The shared libraries the program needs, found by dpkg-shlibdeps from the
# binary itself.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
