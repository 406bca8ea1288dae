# For a cross build: the JSON library from the host. It is header-only, but
# its package names the host's whole include folder, whose C library headers
# would hide the target's; the target is given a folder that holds the
# library's headers alone. The package's target, made here at the top, is
# the one the folders' own find_package() calls then find already defined.

find_package(nlohmann_json 3 REQUIRED CONFIG NO_CMAKE_FIND_ROOT_PATH)
find_path(SEARCHBOX_HOST_JSON_INCLUDE_DIR nlohmann/json.hpp NO_CMAKE_FIND_ROOT_PATH REQUIRED)

set(jsonOnly "${CMAKE_BINARY_DIR}/host-json/include")
file(MAKE_DIRECTORY "${jsonOnly}")
file(CREATE_LINK "${SEARCHBOX_HOST_JSON_INCLUDE_DIR}/nlohmann" "${jsonOnly}/nlohmann" SYMBOLIC)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${jsonOnly}")
