# Checks that PROGRAM names no web-engine library among the libraries it
# links directly: the browser pane's module brings the engine at run time.
execute_process(COMMAND readelf -d ${PROGRAM}
  RESULT_VARIABLE result OUTPUT_VARIABLE dynamic ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "readelf failed (${result}): ${errors}")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*" needed "${dynamic}")
if(NOT needed MATCHES "libQt6Widgets")
  message(FATAL_ERROR "unexpected dynamic section of ${PROGRAM}:\n${dynamic}")
endif()
if(needed MATCHES "WebEngine")
  message(FATAL_ERROR "${PROGRAM} links the web engine:\n${needed}")
endif()
