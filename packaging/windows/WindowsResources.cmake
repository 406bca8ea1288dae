# searchbox_add_windows_resources(<target>)
#
# Makes <target> a Windows GUI program (no console window) whose executable
# carries the application icon and the application manifest: version 6 of the
# common controls, so controls take the current visual style, and the execution
# level of the invoking user. Does nothing on other systems.
function(searchbox_add_windows_resources target)
  if(NOT WIN32)
    return()
  endif()
  set(SEARCHBOX_WINDOWS_ICON "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/searchbox-designer.ico")
  set(SEARCHBOX_WINDOWS_MANIFEST "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/app.manifest")
  set(rc "${CMAKE_CURRENT_BINARY_DIR}/${target}.rc")
  configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/searchbox-designer.rc.in" "${rc}" @ONLY)
  target_sources(${target} PRIVATE "${rc}")
  # The resource compiler does not report the files a script pulls in.
  set_source_files_properties("${rc}" TARGET_DIRECTORY ${target} PROPERTIES
    OBJECT_DEPENDS "${SEARCHBOX_WINDOWS_ICON};${SEARCHBOX_WINDOWS_MANIFEST}")
  set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
  if(MSVC)
    # The manifest comes from the resource script; a second one from the
    # linker would clash with it.
    target_link_options(${target} PRIVATE /MANIFEST:NO)
  endif()
endfunction()
