# scripts/android.sh where something is missing: one line on stderr naming
# exactly what is missing, exit 2, never 0.
#   -DSCRIPT=scripts/android.sh -DOUT=folder for the fake SDK and sources
function(run_script expected_status out_var err_var)
  execute_process(COMMAND env -i PATH=/usr/bin:/bin ${ARGN} bash ${SCRIPT}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL expected_status)
    message(FATAL_ERROR "android.sh exited ${status}, not ${expected_status}:\n${out}${err}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
endfunction()

function(expect_one_line err)
  string(STRIP "${err}" stripped)
  string(FIND "${stripped}" "\n" newline)
  if(NOT newline EQUAL -1 OR stripped STREQUAL "")
    message(FATAL_ERROR "not one line:\n${err}")
  endif()
endfunction()

# Nothing there: everything is named.
run_script(2 out err)
expect_one_line("${err}")
foreach(name ANDROID_HOME ANDROID_NDK_HOME PLINKZAR_SDL2_SOURCE PLINKZAR_SDL2_IMAGE_SOURCE
    PLINKZAR_SDL2_TTF_SOURCE PLINKZAR_SDL2_MIXER_SOURCE PLINKZAR_BOX2D_SOURCE
    PLINKZAR_RAPIDJSON_SOURCE PLINKZAR_TINYXML2_SOURCE gradle)
  string(FIND "${err}" "${name}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the line does not name ${name}:\n${err}")
  endif()
endforeach()

# Everything but the SDL2 release's Java sources: only that is named.
file(REMOVE_RECURSE ${OUT})
foreach(marker
    sdk/platforms/android-34/android.jar ndk/build/cmake/android.toolchain.cmake
    sdl2/include/SDL.h image/CMakeLists.txt ttf/external/freetype/CMakeLists.txt
    mixer/CMakeLists.txt box2d/include/box2d/box2d.h rapidjson/include/rapidjson/document.h
    tinyxml2/tinyxml2.h)
  file(WRITE ${OUT}/${marker} "")
endforeach()
file(WRITE ${OUT}/bin/gradle "#!/bin/sh\nexit 0\n")
file(CHMOD ${OUT}/bin/gradle PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
run_script(2 out err
  ANDROID_HOME=${OUT}/sdk ANDROID_NDK_HOME=${OUT}/ndk GRADLE=${OUT}/bin/gradle
  PLINKZAR_SDL2_SOURCE=${OUT}/sdl2 PLINKZAR_SDL2_IMAGE_SOURCE=${OUT}/image
  PLINKZAR_SDL2_TTF_SOURCE=${OUT}/ttf PLINKZAR_SDL2_MIXER_SOURCE=${OUT}/mixer
  PLINKZAR_BOX2D_SOURCE=${OUT}/box2d PLINKZAR_RAPIDJSON_SOURCE=${OUT}/rapidjson
  PLINKZAR_TINYXML2_SOURCE=${OUT}/tinyxml2)
expect_one_line("${err}")
if(NOT err MATCHES "missing: PLINKZAR_SDL2_SOURCE \\(with android-project/[^,]*\\)\n?$")
  message(FATAL_ERROR "expected only the SDL2 release's Java sources to be named:\n${err}")
endif()
file(REMOVE_RECURSE ${OUT})
