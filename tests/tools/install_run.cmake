# Installs the build under a fresh prefix, moves the prefix elsewhere (an
# install must not depend on where it was made, nor on this build tree) and
# runs the installed game headless, with a screenshot, and the installed
# savetool on the data folder it wrote.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${OUT}/first
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${err}")
endif()
file(RENAME ${OUT}/first ${OUT}/moved)
set(prefix ${OUT}/moved)
foreach(file bin/plinkzar bin/savetool share/plinkzar/assets/physics/shapes.plist
             share/plinkzar/assets/fonts/GIDOLE-REGULAR.OTF libexec/plinkzar/skelpack)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "the install lacks ${file}")
  endif()
endforeach()
file(MAKE_DIRECTORY ${OUT}/data)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
          ${prefix}/bin/plinkzar --headless --frames 60 --data-dir ${OUT}/data
          --screenshot 59:${OUT}/59.png
  WORKING_DIRECTORY ${OUT}
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${OUT}/59.png)
  message(FATAL_ERROR "the installed game did not run (${rc}):\n${err}")
endif()
if(err MATCHES "required asset")
  message(FATAL_ERROR "the installed game missed assets:\n${err}")
endif()
execute_process(COMMAND ${prefix}/bin/savetool show ${OUT}/data
  RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "Ses +1")
  message(FATAL_ERROR "the installed savetool did not read the run's folder (${rc}):\n${out}")
endif()
