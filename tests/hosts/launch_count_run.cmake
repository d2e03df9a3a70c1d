# Two launches of the game in one data folder: each counts once ("Ses" 1,
# then 2), and going to the background and back in the first neither counts
# nor rebuilds the scene. savetool reads the counter back from the folder.
include(${CMAKE_CURRENT_LIST_DIR}/trace_checks.cmake)
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/data)
file(WRITE ${OUT}/input.txt "100 background\n160 tap 0.5 0.425\n200 foreground\n")
foreach(run 1 2)
  execute_process(
    COMMAND ${EXE} --headless --frames 300 --size 270x480 --seed 4 --input ${OUT}/input.txt
            --data-dir ${OUT}/data --trace ${OUT}/trace${run}.jsonl
    RESULT_VARIABLE rc ERROR_VARIABLE log)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "launch ${run} exited with ${rc}: ${log}")
  endif()
  file(READ ${OUT}/trace${run}.jsonl trace)
  string(FIND "${trace}" "\"event\":\"launch\",\"count\":${run}}" counted)
  if(counted EQUAL -1)
    message(FATAL_ERROR "launch ${run} is not counted as ${run}:\n${trace}")
  endif()
  string(REGEX MATCHALL "\"event\":\"launch\"" launches "${trace}")
  string(REGEX MATCHALL "\"name\":\"game\",\"shown\":true" scenes "${trace}")
  list(LENGTH launches nlaunches)
  list(LENGTH scenes nscenes)
  if(NOT nlaunches EQUAL 1 OR NOT nscenes EQUAL 1)
    message(FATAL_ERROR "launch ${run}: ${nlaunches} launch counts and ${nscenes} game scenes")
  endif()
  expect_in_order("${trace}" "\"event\":\"background\"" "\"event\":\"foreground\"")
  # The tap in the background reaches nothing.
  string(FIND "${trace}" "\"event\":\"game_start\"" started)
  if(NOT started EQUAL -1)
    message(FATAL_ERROR "a tap in the background started the game")
  endif()
endforeach()
execute_process(COMMAND ${SAVETOOL} show ${OUT}/data OUTPUT_VARIABLE shown RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT shown MATCHES "Ses +2 ")
  message(FATAL_ERROR "the stored launch counter is not 2:\n${shown}")
endif()
