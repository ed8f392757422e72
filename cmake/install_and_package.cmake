# What `cmake --install` puts where, and the two Debian packages made of it.
#
#   cmake --install build --prefix ~/.local
#   (cd build && cpack)        # sweatly_<version>-1_<arch>.deb and
#                              # sweatly-window_<version>-1_<arch>.deb
#
# Components: "sweatly" (the terminal program and the documents) and
# "sweatly-window" (the window program) are the packages; "local" holds what
# only an install into a prefix gets (the plain manual pages, the licences as
# files of their own), and the packages' Debian files are installed only into
# the packages.
include(GNUInstallDirs)

set(SWEATLY_MAINTAINER "Sweatly maintainers <maintainers@sweatly.example.org>"
    CACHE STRING "The packages' maintainer, as Name <address>")

install(TARGETS sweatly RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT sweatly)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR}
        COMPONENT sweatly)
# The README's pictures, where its links point: every picture in docs/.
file(GLOB readme_pictures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.png)
install(FILES ${readme_pictures} DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs COMPONENT sweatly)
install(FILES ${PROJECT_SOURCE_DIR}/sweatly.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
        COMPONENT local)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT local)

set(SWEATLY_FONT_NOTICE_FILE ${PROJECT_SOURCE_DIR}/host/pixels/font/COPYRIGHT)
if(TARGET sweatly-window)
  install(TARGETS sweatly-window RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
          COMPONENT sweatly-window)
  install(FILES ${PROJECT_SOURCE_DIR}/sweatly-window.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
          COMPONENT local)
  install(FILES ${SWEATLY_FONT_NOTICE_FILE} DESTINATION ${CMAKE_INSTALL_DOCDIR}
          RENAME sweatly-window-font-copyright COMPONENT local)
  # On the desktop: the menu entry, its icon (the program's own activity
  # list) and the AppStream metainfo that software centres read.
  install(FILES ${PROJECT_SOURCE_DIR}/desktop/sweatly-window.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT sweatly-window)
  install(FILES ${PROJECT_SOURCE_DIR}/desktop/sweatly-window.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
          COMPONENT sweatly-window)
  install(FILES ${PROJECT_SOURCE_DIR}/desktop/org.sweatly.sweatly_window.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT sweatly-window)
endif()

# The packages, only when this is the project being built.
if(NOT PROJECT_SOURCE_DIR STREQUAL CMAKE_SOURCE_DIR)
  return()
endif()
include(${PROJECT_SOURCE_DIR}/cmake/debian_files.cmake)
sweatly_debian_files(sweatly sweatly.1)
if(TARGET sweatly-window)
  sweatly_debian_files(sweatly-window sweatly-window.1)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sweatly)
set(CPACK_PACKAGE_VENDOR "the Sweatly authors")
set(CPACK_PACKAGE_CONTACT ${SWEATLY_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${SWEATLY_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${SWEATLY_DEBIAN_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Directories as Debian has them, whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                                GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# One package per component, each named after its component.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL sweatly)
if(TARGET sweatly-window)
  list(APPEND CPACK_COMPONENTS_ALL sweatly-window)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # sweatly_1.0.0-1_amd64.deb
set(CPACK_DEBIAN_SWEATLY_PACKAGE_NAME sweatly)
set(CPACK_DEBIAN_SWEATLY-WINDOW_PACKAGE_NAME sweatly-window)
# The shared libraries each program needs, found by dpkg-shlibdeps from the
# binary itself: the C and C++ runtime, and SDL2 for the window.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# The first line is the synopsis.
string(CONCAT CPACK_COMPONENT_SWEATLY_DESCRIPTION
       "full-screen calorie calculator for the terminal\n"
       "Sweatly works out the calories burnt by a bout of exercise from a weight\n"
       "in pounds, the minutes and one of twenty activities, on a keyboard-driven\n"
       "80x24 screen in the terminal.")
string(CONCAT CPACK_COMPONENT_SWEATLY-WINDOW_DESCRIPTION
       "full-screen calorie calculator in a window\n"
       "sweatly-window shows the Sweatly calorie calculator in a window of its own\n"
       "as the PC colour text screen, with the PC speaker's beep: a weight, the\n"
       "minutes and one of twenty activities give the calories burnt.")
include(CPack)
