# Regenerates the built-in font from the console fonts and fails if it
# differs from the committed one.
#   cmake -DMAKE_FONT=... -DCOMMITTED=... -DOUTPUT=... -DFONTS=a;b -P check_font.cmake
execute_process(COMMAND ${MAKE_FONT} ${OUTPUT} ${FONTS} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "sweatly_make_font failed (${status})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${COMMITTED}
                RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "${COMMITTED} differs from the font made from the console fonts; "
                      "to take the new one: cp ${OUTPUT} ${COMMITTED}")
endif()
