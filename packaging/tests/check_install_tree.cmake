# Installs the build BUILD_DIR into a staging prefix under WORK_DIR and checks
# that the tree is complete and works from there: INSTALLED_FILES (comma
# separated, relative to the prefix) exist, the generator runs, the designer
# finds its browser pane's module (PANE_MODULE_CHECK looks where it does),
# the desktop entry names an installed program and icon and opens the file
# type that the installed MIME type gives design files, the icon is the
# application's picture ICON, and AppStream accepts the tree.
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/usr)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result})")
endif()

string(REPLACE "," ";" installed_files "${INSTALLED_FILES}")
foreach(path IN LISTS installed_files)
  if(NOT EXISTS ${prefix}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()

foreach(arguments IN ITEMS "--help" "defaults")
  execute_process(COMMAND ${prefix}/bin/searchbox-gen ${arguments}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT result EQUAL 0 OR output STREQUAL "")
    message(FATAL_ERROR "installed searchbox-gen ${arguments} failed (${result}): ${errors}")
  endif()
endforeach()

execute_process(COMMAND ${PANE_MODULE_CHECK} ${prefix}/bin
  RESULT_VARIABLE result OUTPUT_VARIABLE found ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT found MATCHES "^${prefix}/")
  message(FATAL_ERROR "the installed designer would not find its pane module (${result}): ${found}${errors}")
endif()

file(STRINGS ${prefix}/share/applications/${APP_ID}.desktop exec_line REGEX "^Exec=")
file(STRINGS ${prefix}/share/applications/${APP_ID}.desktop icon REGEX "^Icon=")
string(REGEX REPLACE "^Exec=([^ ]*).*" "\\1" exec "${exec_line}")
string(REGEX REPLACE "^Icon=" "" icon "${icon}")
if(NOT EXISTS ${prefix}/bin/${exec} OR IS_DIRECTORY ${prefix}/bin/${exec})
  message(FATAL_ERROR "the desktop entry starts '${exec}', which is not installed in bin")
endif()
# The file manager's view of a design file: the shared MIME database built
# from the installed type maps the extension to the type the entry opens.
file(STRINGS ${prefix}/share/applications/${APP_ID}.desktop mime_types REGEX "^MimeType=")
if(NOT exec_line STREQUAL "Exec=searchbox-designer %f" OR
   NOT mime_types MATCHES "^MimeType=application/x-searchbox-design\\\\?;$")
  message(FATAL_ERROR "the desktop entry does not open design files: ${exec_line} ${mime_types}")
endif()
execute_process(COMMAND update-mime-database ${prefix}/share/mime
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(STRINGS ${prefix}/share/mime/globs2 globs REGEX "x-searchbox-design")
if(NOT result EQUAL 0 OR NOT globs MATCHES ":application/x-searchbox-design:\\*\\.sbdesign")
  message(FATAL_ERROR "the MIME type does not map *.sbdesign (${result}): ${globs}\n${output}")
endif()

set(installed_icon ${prefix}/share/icons/hicolor/128x128/apps/${icon}.png)
if(NOT EXISTS ${installed_icon})
  message(FATAL_ERROR "the desktop entry's icon '${icon}' is not installed in the 128x128 hicolor theme")
endif()
file(SHA256 ${installed_icon} installed_hash)
file(SHA256 ${ICON} source_hash)
if(NOT installed_hash STREQUAL source_hash)
  message(FATAL_ERROR "the installed icon is not ${ICON}")
endif()

execute_process(COMMAND appstreamcli validate-tree --no-net --strict ${WORK_DIR}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate-tree failed (${result}):\n${output}")
endif()
