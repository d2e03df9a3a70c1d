# Helpers of the headless run scripts: one run of the game and the order of
# the events in its trace.

# Runs EXE headless for `frames` frames at 540x960 with seed 3 and the input
# script, its writable folder ${out}/data and its trace ${out}/trace.jsonl
# (the folder is emptied first). Sets `trace` (the trace's text) and
# `run_log` (what the run wrote to stderr) in the caller; a failed run stops
# the script.
function(run_headless out input frames)
  file(REMOVE_RECURSE ${out})
  file(MAKE_DIRECTORY ${out}/data)
  execute_process(
    COMMAND ${EXE} --headless --frames ${frames} --size 540x960 --seed 3 --input ${input}
            --data-dir ${out}/data --trace ${out}/trace.jsonl
    RESULT_VARIABLE rc ERROR_VARIABLE log)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the run exited with ${rc}: ${log}")
  endif()
  file(READ ${out}/trace.jsonl text)
  set(trace "${text}" PARENT_SCOPE)
  set(run_log "${log}" PARENT_SCOPE)
endfunction()

# Stops the script unless each of the texts after `trace` stands in it, in
# the order given (others may stand between them).
function(expect_in_order trace)
  set(rest "${trace}")
  foreach(event ${ARGN})
    string(FIND "${rest}" "${event}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "missing or out of order: ${event}\n${trace}")
    endif()
    string(SUBSTRING "${rest}" ${at} -1 rest)
  endforeach()
endfunction()
