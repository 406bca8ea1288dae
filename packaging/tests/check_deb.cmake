# Builds the Debian package from CPACK_CONFIG into WORK_DIR, under a umask that
# hides everything from other users, and checks its name, its file list
# (INSTALLED_FILES, comma separated, relative to /usr; programs executable and
# directories open to everyone) and that its dependencies name the Qt
# libraries, the Qt platform plugins and a CJK font.
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(
  COMMAND sh -c "umask 077 && exec cpack \"$@\"" cpack
    -G DEB --config ${CPACK_CONFIG} -B ${WORK_DIR}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cpack failed (${result}):\n${output}")
endif()
file(GLOB packages ${WORK_DIR}/*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one .deb in ${WORK_DIR}, found: ${packages}")
endif()

execute_process(COMMAND dpkg-deb --contents ${packages}
  RESULT_VARIABLE result OUTPUT_VARIABLE contents)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dpkg-deb --contents failed (${result})")
endif()
string(REGEX MATCHALL "(^|\n)d[^\n]*" directories "${contents}")
foreach(directory IN LISTS directories)
  if(NOT directory MATCHES "^\n?drwxr-xr-x root/root ")
    message(FATAL_ERROR "a directory of the package is not open to everyone: ${directory}")
  endif()
endforeach()
string(REPLACE "," ";" installed_files "${INSTALLED_FILES}")
foreach(path IN LISTS installed_files)
  string(REPLACE "." "\\." pattern "${path}")
  if(path MATCHES "^bin/")
    set(mode "-rwxr-xr-x")
  else()
    set(mode "-rw-r--r--")
  endif()
  if(NOT contents MATCHES "(^|\n)${mode} root/root [^\n]* \\./usr/${pattern}(\n|$)")
    message(FATAL_ERROR "the package lacks ${mode} root/root ./usr/${path}:\n${contents}")
  endif()
endforeach()

execute_process(COMMAND dpkg-deb --field ${packages} Package Depends
  RESULT_VARIABLE result OUTPUT_VARIABLE fields)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dpkg-deb --field failed (${result})")
endif()
if(NOT fields MATCHES "(^|\n)Package: searchbox-designer\n")
  message(FATAL_ERROR "unexpected package name:\n${fields}")
endif()
foreach(dependency IN ITEMS
    libqt6core6 libqt6gui6 libqt6widgets6 libqt6webenginecore6
    libqt6webenginewidgets6 qt6-qpa-plugins fonts-noto-cjk qt6-translations-l10n)
  if(NOT fields MATCHES "[ ,]${dependency}([ ,\n]|$)")
    message(FATAL_ERROR "Depends lacks ${dependency}:\n${fields}")
  endif()
endforeach()
