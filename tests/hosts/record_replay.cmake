# Records an autoplayed run (headless, or in a window under WRAP, a virtual
# display) and replays the recording headless on a fresh data folder: the
# two traces must be the same, line for line. The replay is given nothing
# but the recording: its seed, size and length come from the file.
#   -DEXE=plinkzar -DOUT=dir -DFRAMES=n -DSEED=n [-DWRAP=xvfb-run;-a] [-DSIZE=WxH]
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/recorded ${OUT}/replayed)
set(size_args)
if(SIZE)
  set(size_args --size ${SIZE})
endif()
if(WRAP)
  set(mode)
else()
  set(mode --headless)
endif()
execute_process(
  COMMAND ${WRAP} ${EXE} ${mode} --autoplay --frames ${FRAMES} --seed ${SEED} ${size_args}
          --data-dir ${OUT}/recorded --trace ${OUT}/recorded.jsonl --record ${OUT}/run.input
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the recorded run exited with ${rc}:\n${err}")
endif()
execute_process(
  COMMAND ${EXE} --headless --input ${OUT}/run.input --data-dir ${OUT}/replayed
          --trace ${OUT}/replayed.jsonl
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the replay exited with ${rc}:\n${err}")
endif()
file(STRINGS ${OUT}/run.input inputs REGEX "^[0-9]+ (down|up|back|press|release)")
list(LENGTH inputs count)
if(count LESS 2)
  message(FATAL_ERROR "the recording holds ${count} touches or keys: the autoplayer played nothing")
endif()
file(STRINGS ${OUT}/recorded.jsonl recorded)
file(STRINGS ${OUT}/replayed.jsonl replayed)
list(LENGTH recorded lines)
if(NOT recorded STREQUAL replayed)
  foreach(i RANGE ${lines})
    list(GET recorded ${i} a)
    list(GET replayed ${i} b)
    if(NOT a STREQUAL b)
      message(FATAL_ERROR "the traces part at line ${i}:\n  recorded: ${a}\n  replayed: ${b}")
    endif()
  endforeach()
  message(FATAL_ERROR "the replayed trace is longer or shorter than the recorded one")
endif()
message(STATUS "${lines} trace lines, ${count} recorded touches and keys, the same in both runs")
