# searchbox_add_windows_manifest(<target> <manifest>)
#
# Embeds the application manifest <manifest> in the executable <target>.
# Does nothing on other systems.
function(searchbox_add_windows_manifest target manifest)
  if(NOT WIN32)
    return()
  endif()
  set(SEARCHBOX_WINDOWS_MANIFEST "${manifest}")
  set(rc "${CMAKE_CURRENT_BINARY_DIR}/${target}-manifest.rc")
  # Resource 1 of type 24 is the manifest Windows reads when it starts a
  # program.
  configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/manifest.rc.in" "${rc}" @ONLY)
  target_sources(${target} PRIVATE "${rc}")
  # The resource compiler does not report the files a script pulls in.
  set_source_files_properties("${rc}" TARGET_DIRECTORY ${target} PROPERTIES OBJECT_DEPENDS "${manifest}")
  if(MSVC)
    # The manifest comes from the resource script; a second one from the
    # linker would clash with it.
    target_link_options(${target} PRIVATE /MANIFEST:NO)
  endif()
endfunction()

# searchbox_add_windows_resources(<target>)
#
# Makes <target> a Windows GUI program (no console window) whose executable
# carries the application icon and the application manifest: version 6 of the
# common controls, so controls take the current visual style, the execution
# level of the invoking user, and UTF-8 as the code page. Does nothing on
# other systems.
function(searchbox_add_windows_resources target)
  if(NOT WIN32)
    return()
  endif()
  set(SEARCHBOX_WINDOWS_ICON "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/searchbox-designer.ico")
  set(rc "${CMAKE_CURRENT_BINARY_DIR}/${target}.rc")
  configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/searchbox-designer.rc.in" "${rc}" @ONLY)
  target_sources(${target} PRIVATE "${rc}")
  set_source_files_properties("${rc}" TARGET_DIRECTORY ${target} PROPERTIES OBJECT_DEPENDS "${SEARCHBOX_WINDOWS_ICON}")
  searchbox_add_windows_manifest(${target} "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/app.manifest")
  set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
endfunction()
