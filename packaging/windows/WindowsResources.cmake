# Adds to <target> the resource script <script>, made from the template
# <template> in this folder with the caller's variables, and rebuilt when
# <file> (which the script pulls in) changes: the resource compiler does not
# report such files.
function(searchbox_add_resource_script target template script file)
  configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${template}" "${script}" @ONLY)
  target_sources(${target} PRIVATE "${script}")
  set_source_files_properties("${script}" TARGET_DIRECTORY ${target} PROPERTIES OBJECT_DEPENDS "${file}")
endfunction()

# searchbox_add_windows_manifest(<target> <manifest>)
#
# Embeds the application manifest <manifest> in the executable <target>.
# Does nothing on other systems.
function(searchbox_add_windows_manifest target manifest)
  if(NOT WIN32)
    return()
  endif()
  # Resource 1 of type 24 is the manifest Windows reads when it starts a
  # program.
  set(SEARCHBOX_WINDOWS_MANIFEST "${manifest}")
  searchbox_add_resource_script(${target} manifest.rc.in "${CMAKE_CURRENT_BINARY_DIR}/${target}-manifest.rc" "${manifest}")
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
  searchbox_add_resource_script(${target} searchbox-designer.rc.in "${CMAKE_CURRENT_BINARY_DIR}/${target}.rc"
    "${SEARCHBOX_WINDOWS_ICON}")
  searchbox_add_windows_manifest(${target} "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/app.manifest")
  set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
endfunction()
