# Tests of the Windows cross-build, run under Wine on the build machine.

# GoogleTest from the distribution's source package, built for the target.
set(SEARCHBOX_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH
  "GoogleTest's sources, built with the cross compiler")
set(BUILD_GMOCK OFF CACHE BOOL "Build GoogleMock along with GoogleTest")
set(INSTALL_GTEST OFF CACHE BOOL "Install GoogleTest")
add_subdirectory(${SEARCHBOX_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# Every run gets a Wine prefix of this build's own. Wine takes a program's
# ANSI code page from the locale, and converts names and arguments between
# Windows and Linux in the locale's character set: UTF-8 locales, which are
# compiled into the build folder, let names in any script through whatever
# the code page.
set(SEARCHBOX_WINE_LOCALES "${CMAKE_BINARY_DIR}/wine-locales")
set(SEARCHBOX_WINE_ENVIRONMENT
  WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix
  WINEDEBUG=-all
  WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=d
  LOCPATH=${SEARCHBOX_WINE_LOCALES}
)
# Code page and the locale that gives it: Western European and Simplified
# Chinese, which between them lack the characters of the other's names.
set(SEARCHBOX_WINE_CODE_PAGES 1252=en_US 936=zh_CN)

set(SEARCHBOX_WINE_DIR "${CMAKE_CURRENT_LIST_DIR}")

add_test(NAME windows.prepare
  COMMAND ${CMAKE_COMMAND}
    "-DLOCALES=en_US;zh_CN"
    -DLOCALE_DIR=${SEARCHBOX_WINE_LOCALES}
    -P ${SEARCHBOX_WINE_DIR}/prepare_wine.cmake)
add_test(NAME windows.finish COMMAND wineserver --wait)
set_tests_properties(windows.prepare windows.finish PROPERTIES
  ENVIRONMENT "${SEARCHBOX_WINE_ENVIRONMENT}"
  TIMEOUT 300
)
set_tests_properties(windows.prepare PROPERTIES FIXTURES_SETUP wine)
set_tests_properties(windows.finish PROPERTIES FIXTURES_CLEANUP wine)

# searchbox_add_wine_test(<name> COMMAND <command>...)
#
# Runs <command> in the Wine prefix once for each code page, as the test
# windows.cp<code page>.<name>, under the locale that gives the code page;
# SEARCHBOX_EXPECTED_ACP tells the code page.
function(searchbox_add_wine_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" COMMAND)
  foreach(entry IN LISTS SEARCHBOX_WINE_CODE_PAGES)
    string(REPLACE "=" ";" entry ${entry})
    list(GET entry 0 codePage)
    list(GET entry 1 locale)
    add_test(NAME windows.cp${codePage}.${name} COMMAND ${arg_COMMAND})
    set_tests_properties(windows.cp${codePage}.${name} PROPERTIES
      ENVIRONMENT "${SEARCHBOX_WINE_ENVIRONMENT};LC_ALL=${locale}.UTF-8;SEARCHBOX_EXPECTED_ACP=${codePage}"
      FIXTURES_REQUIRED wine
      TIMEOUT 600
    )
  endforeach()
endfunction()

# searchbox_add_gtest(<target> <prefix>)
#
# Runs the GoogleTest program <target> under Wine once for each code page,
# as windows.cp<code page>.<prefix>: whole, since each start of Wine costs
# more than most tests. The program also checks that the code page it runs
# under is the one asked for.
function(searchbox_add_gtest target prefix)
  target_sources(${target} PRIVATE ${SEARCHBOX_WINE_DIR}/active_code_page_test.cpp)
  searchbox_add_wine_test(${prefix} COMMAND ${target})
endfunction()
