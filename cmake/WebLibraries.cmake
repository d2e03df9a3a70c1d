# The libraries of the browser build: static libraries that
# scripts/web-deps.sh built from Debian's sources into one prefix. They are
# given the target names the folders link on the desktop (PkgConfig::SDL2,
# PkgConfig::TINYXML2, box2d::box2d, RAPIDJSON_INCLUDE_DIRS), so no folder
# needs to know which build it is in.
set(PLINKZAR_WEB_DEPS "${PROJECT_BINARY_DIR}/../deps/prefix" CACHE PATH
    "Prefix of the browser build's libraries (made by scripts/web-deps.sh)")
get_filename_component(web_deps "${PLINKZAR_WEB_DEPS}" ABSOLUTE)
if(NOT EXISTS "${web_deps}/lib/libSDL2.a")
  message(FATAL_ERROR "No libraries in ${web_deps}: run scripts/web-deps.sh first")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${web_deps}")

# Static libraries, each before the ones it uses.
set(web_sdl_libs SDL2_mixer SDL2_ttf SDL2_image SDL2 freetype png16 jpeg z)
list(TRANSFORM web_sdl_libs REPLACE "(.+)" "${web_deps}/lib/lib\\1.a")
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
set_target_properties(PkgConfig::SDL2 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${web_deps}/include/SDL2;${web_deps}/include"
  INTERFACE_LINK_LIBRARIES "${web_sdl_libs}")
add_library(PkgConfig::TINYXML2 INTERFACE IMPORTED)
set_target_properties(PkgConfig::TINYXML2 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${web_deps}/include"
  INTERFACE_LINK_LIBRARIES "${web_deps}/lib/libtinyxml2.a")
find_package(box2d REQUIRED CONFIG)
set(RAPIDJSON_INCLUDE_DIRS "${web_deps}/include")

# Debian's em++ runs its JavaScript optimiser with the machine's node, which
# finds Debian's node modules (acorn) only through NODE_PATH: every link is
# started with it, so a plain `cmake --build` works too.
set(PLINKZAR_NODE_PATH "/usr/share/nodejs" CACHE PATH "Debian's node modules, for em++")
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK
  "${CMAKE_COMMAND} -E env NODE_PATH=${PLINKZAR_NODE_PATH}")
