# The libraries of the NDK build, built from their source releases under the
# target names that the Debian packages give on a computer (PkgConfig::SDL2,
# box2d::box2d, PkgConfig::TINYXML2, RAPIDJSON_INCLUDE_DIRS), so that no
# folder of the game builds differently on a phone. Included by the
# top-level CMakeLists.txt when the NDK's toolchain file is in use.
#
# SDL2 is a shared library, libSDL2.so: SDL's activity loads it first, and
# its own JNI_OnLoad registers SDL's native methods. Everything else is
# linked statically into libplinkzar.so.

set(PLINKZAR_SDL2_SOURCE "" CACHE PATH "SDL2 source release (2.26.5)")
set(PLINKZAR_SDL2_IMAGE_SOURCE "" CACHE PATH "SDL2_image source release (2.6.x)")
set(PLINKZAR_SDL2_TTF_SOURCE "" CACHE PATH "SDL2_ttf source release (2.20.x, with external/)")
set(PLINKZAR_SDL2_MIXER_SOURCE "" CACHE PATH "SDL2_mixer source release (2.6.x)")
set(PLINKZAR_BOX2D_SOURCE "" CACHE PATH "Box2D source release (2.4.1)")
set(PLINKZAR_RAPIDJSON_SOURCE "" CACHE PATH "RapidJSON source release (1.1.0)")
set(PLINKZAR_TINYXML2_SOURCE "" CACHE PATH "TinyXML-2 source release (9.0.0)")

# Each source folder, with a file that shows it is the right one.
set(dependency_checks
    "PLINKZAR_SDL2_SOURCE=include/SDL.h"
    "PLINKZAR_SDL2_IMAGE_SOURCE=CMakeLists.txt"
    "PLINKZAR_SDL2_TTF_SOURCE=external/freetype/CMakeLists.txt"
    "PLINKZAR_SDL2_MIXER_SOURCE=CMakeLists.txt"
    "PLINKZAR_BOX2D_SOURCE=include/box2d/box2d.h"
    "PLINKZAR_RAPIDJSON_SOURCE=include/rapidjson/document.h"
    "PLINKZAR_TINYXML2_SOURCE=tinyxml2.h")
foreach(check IN LISTS dependency_checks)
  string(REPLACE "=" ";" check "${check}")
  list(GET check 0 variable)
  list(GET check 1 marker)
  if(NOT EXISTS "${${variable}}/${marker}")
    message(FATAL_ERROR "${variable} must name a source release folder (with ${marker}); "
                        "it is \"${${variable}}\"")
  endif()
endforeach()

# SDL2, shared, without its tests.
set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${PLINKZAR_SDL2_SOURCE} ${CMAKE_BINARY_DIR}/deps/SDL2)

# The SDL helpers, static, each with only what the game reads: PNG and JPEG
# pictures (through stb_image), TrueType fonts (the release's FreeType),
# MP3 sounds (through minimp3).
set(BUILD_SHARED_LIBS OFF)
set(SDL2IMAGE_SAMPLES OFF CACHE BOOL "" FORCE)
set(SDL2IMAGE_INSTALL OFF CACHE BOOL "" FORCE)
set(SDL2IMAGE_BACKEND_STB ON CACHE BOOL "" FORCE)
foreach(format AVIF BMP GIF JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV)
  set(SDL2IMAGE_${format} OFF CACHE BOOL "" FORCE)
endforeach()
add_subdirectory(${PLINKZAR_SDL2_IMAGE_SOURCE} ${CMAKE_BINARY_DIR}/deps/SDL2_image EXCLUDE_FROM_ALL)

set(SDL2TTF_SAMPLES OFF CACHE BOOL "" FORCE)
set(SDL2TTF_INSTALL OFF CACHE BOOL "" FORCE)
set(SDL2TTF_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2TTF_HARFBUZZ OFF CACHE BOOL "" FORCE)
add_subdirectory(${PLINKZAR_SDL2_TTF_SOURCE} ${CMAKE_BINARY_DIR}/deps/SDL2_ttf EXCLUDE_FROM_ALL)

set(SDL2MIXER_SAMPLES OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_INSTALL OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_MP3 ON CACHE BOOL "" FORCE)
set(SDL2MIXER_MP3_DRMP3 ON CACHE BOOL "" FORCE)
set(SDL2MIXER_MP3_MPG123 OFF CACHE BOOL "" FORCE)
foreach(format CMD FLAC MIDI MOD OPUS VORBIS WAVPACK)
  set(SDL2MIXER_${format} OFF CACHE BOOL "" FORCE)
endforeach()
add_subdirectory(${PLINKZAR_SDL2_MIXER_SOURCE} ${CMAKE_BINARY_DIR}/deps/SDL2_mixer EXCLUDE_FROM_ALL)

add_library(PkgConfig::SDL2 INTERFACE IMPORTED GLOBAL)
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2_image SDL2_ttf SDL2_mixer SDL2)

# Box2D, static, the library alone.
set(BOX2D_BUILD_UNIT_TESTS OFF CACHE BOOL "" FORCE)
set(BOX2D_BUILD_TESTBED OFF CACHE BOOL "" FORCE)
set(BOX2D_BUILD_DOCS OFF CACHE BOOL "" FORCE)
add_subdirectory(${PLINKZAR_BOX2D_SOURCE} ${CMAKE_BINARY_DIR}/deps/box2d EXCLUDE_FROM_ALL)
if(NOT TARGET box2d::box2d)
  add_library(box2d::box2d ALIAS box2d)
endif()

# TinyXML-2, static.
set(tinyxml2_BUILD_TESTING OFF CACHE BOOL "" FORCE)
add_subdirectory(${PLINKZAR_TINYXML2_SOURCE} ${CMAKE_BINARY_DIR}/deps/tinyxml2 EXCLUDE_FROM_ALL)
add_library(PkgConfig::TINYXML2 INTERFACE IMPORTED GLOBAL)
target_link_libraries(PkgConfig::TINYXML2 INTERFACE tinyxml2)

# RapidJSON: headers only.
set(RAPIDJSON_INCLUDE_DIRS ${PLINKZAR_RAPIDJSON_SOURCE}/include)
