# Runs the game headless with an input script and expects the trace to hold
# each of EXPECT (a list of fragments of trace lines), in that order.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/data)
execute_process(
  COMMAND ${EXE} --headless --frames ${FRAMES} --size 270x480 --seed 7 --input ${INPUT}
          --data-dir ${OUT}/data --trace ${OUT}/trace.jsonl
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run exited with ${rc}")
endif()
file(STRINGS ${OUT}/trace.jsonl lines)
set(next 0)
list(LENGTH EXPECT wanted)
foreach(line IN LISTS lines)
  if(next LESS wanted)
    list(GET EXPECT ${next} fragment)
    string(FIND "${line}" "${fragment}" at)
    if(NOT at EQUAL -1)
      math(EXPR next "${next} + 1")
    endif()
  endif()
endforeach()
if(next LESS wanted)
  list(GET EXPECT ${next} fragment)
  message(FATAL_ERROR "the trace lacks, in order: ${fragment} (see ${OUT}/trace.jsonl)")
endif()
