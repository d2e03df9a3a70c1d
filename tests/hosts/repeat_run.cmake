# Runs the game headless twice with one seed and input (and the options in
# ARGS); the screenshots and traces of both runs must be byte for byte the
# same.
file(REMOVE_RECURSE ${OUT})
foreach(run a b)
  file(MAKE_DIRECTORY ${OUT}/${run}/data)
  execute_process(
    COMMAND ${EXE} ${ARGS} --headless --frames 400 --size 270x480 --seed 7 --input ${INPUT}
            --data-dir ${OUT}/${run}/data --trace ${OUT}/${run}/trace.jsonl
            --screenshot 40:${OUT}/${run}/40.png --screenshot 390:${OUT}/${run}/390.png
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run} exited with ${rc}")
  endif()
endforeach()
foreach(f 40.png 390.png trace.jsonl)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/a/${f} ${OUT}/b/${f} RESULT_VARIABLE diff)
  if(NOT diff EQUAL 0)
    message(FATAL_ERROR "${f} differs between two runs with the same seed")
  endif()
endforeach()
