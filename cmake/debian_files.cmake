# The files Debian's policy asks of every package, put together when the
# project is configured and installed only into the package (component
# PACKAGE, left out of a plain `cmake --install`):
#   usr/share/doc/PACKAGE/copyright            machine-readable, from LICENSE
#                                              (and the font's notice)
#   usr/share/doc/PACKAGE/changelog.Debian.gz
#   usr/share/man/man1/MANUAL.gz               compressed as gzip -9n does
#   usr/share/lintian/overrides/PACKAGE        why lintian's one remark on a
#                                              first changelog entry is moot
# and the program's notes and comments, which only the build tools read,
# taken out of its binary.
set(SWEATLY_DEBIAN_RELEASE 1)
set(SWEATLY_DEBIAN_VERSION ${PROJECT_VERSION}-${SWEATLY_DEBIAN_RELEASE})
find_program(SWEATLY_GZIP gzip)

# TEXT as the indented lines of a field's continuation: one space in front,
# an empty line as " .".
function(sweatly_debian_field_text text out)
  string(REGEX REPLACE "\n+$" "" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(result "")
  foreach(line IN LISTS lines)
    if(line STREQUAL "")
      string(APPEND result " .\n")
    else()
      string(APPEND result " ${line}\n")
    endif()
  endforeach()
  string(REGEX REPLACE "\n$" "" result "${result}")
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# SOURCE compressed into DESTINATION with neither name nor time in it.
function(sweatly_gzip source destination)
  execute_process(COMMAND ${SWEATLY_GZIP} -9nc ${source} OUTPUT_FILE ${destination}
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip could not compress ${source}")
  endif()
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
endfunction()

function(sweatly_debian_files package manual)
  if(NOT SWEATLY_GZIP)
    message(WARNING "gzip not found: the Debian package ${package} lacks its Debian files")
    return()
  endif()
  set(dir ${PROJECT_BINARY_DIR}/debian/${package})
  file(MAKE_DIRECTORY ${dir})
  set(SWEATLY_PACKAGE ${package})

  file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
  sweatly_debian_field_text("${license}" SWEATLY_LICENSE_TEXT)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/copyright.in ${dir}/copyright @ONLY)
  if(package STREQUAL "sweatly-window")
    file(READ ${SWEATLY_FONT_NOTICE_FILE} notice)
    sweatly_debian_field_text("${notice}" SWEATLY_FONT_NOTICE)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/font-copyright.in ${dir}/font-copyright @ONLY)
    file(READ ${dir}/font-copyright font_paragraph)
    file(APPEND ${dir}/copyright "${font_paragraph}")
  endif()

  configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/changelog.in ${dir}/changelog.Debian @ONLY)
  sweatly_gzip(${dir}/changelog.Debian ${dir}/changelog.Debian.gz)
  sweatly_gzip(${PROJECT_SOURCE_DIR}/${manual} ${dir}/${manual}.gz)

  configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/lintian-overrides.in ${dir}/lintian-overrides
                 @ONLY)
  install(FILES ${dir}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
          RENAME ${package} COMPONENT ${package} EXCLUDE_FROM_ALL)

  set(docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package})
  install(FILES ${dir}/copyright ${dir}/changelog.Debian.gz DESTINATION ${docdir}
          COMPONENT ${package} EXCLUDE_FROM_ALL)
  install(FILES ${dir}/${manual}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${package}
          EXCLUDE_FROM_ALL)
  if(CMAKE_OBJCOPY)
    set(program "${CMAKE_INSTALL_BINDIR}/${package}")
    install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                                  --remove-section=.note
                                  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${program}\")"
            COMPONENT ${package} EXCLUDE_FROM_ALL)
  endif()
endfunction()
