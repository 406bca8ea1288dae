# Formats MAN_PAGE with groff's warnings on, and checks that it documents every
# command and option that GENERATOR --help lists.
execute_process(
  COMMAND groff -man -Tascii -P-cbou -ww -rLL=200n -rHY=0 ${MAN_PAGE}
  RESULT_VARIABLE result OUTPUT_VARIABLE page ERROR_VARIABLE warnings)
if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "groff failed (${result}) on ${MAN_PAGE}:\n${warnings}")
endif()

execute_process(COMMAND ${GENERATOR} --help
  RESULT_VARIABLE result OUTPUT_VARIABLE help)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} --help exited with ${result}")
endif()

# Commands are the indented words of the help's Commands section.
string(REGEX MATCH "\nCommands:\n(.*)\n\nOptions:" commands_section "${help}")
string(REGEX MATCHALL "\n  [a-z][a-z-]*  " commands "\n${CMAKE_MATCH_1}")
# A "[" would make the rest of a CMake list one item.
string(REPLACE "[" " " help "${help}")
string(REGEX MATCHALL "[ ,]--?[a-z][a-z]*" options "${help}")
list(REMOVE_DUPLICATES options)
if(commands STREQUAL "" OR options STREQUAL "")
  message(FATAL_ERROR "no commands or options found in the help text:\n${help}")
endif()

set(missing "")
foreach(name IN LISTS commands options)
  string(REGEX MATCH "-*[a-z][a-z-]*" name "${name}")
  if(NOT page MATCHES "(^|[^a-z-])${name}([^a-z-]|$)")
    string(APPEND missing " ${name}")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "the manual page does not mention:${missing}\n${page}")
endif()
