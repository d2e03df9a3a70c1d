# The headless run scripts' one run of the game and the checks of its trace.

# expect_in_order(TRACE EVENT...): each text appears in the trace, after the
# one before it.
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

# expect_at_least(FILE WHAT PATTERN N): at least N lines of the trace file
# match PATTERN (WHAT names them in the message).
function(expect_at_least file what pattern n)
  file(STRINGS ${file} found REGEX "${pattern}")
  list(LENGTH found count)
  if(count LESS n)
    message(FATAL_ERROR "${count} x ${what} in the trace, expected at least ${n}")
  endif()
endfunction()

# run_headless(OUT ARG...): empties OUT and runs EXE --headless with the
# arguments, the writable folder OUT/data and the trace OUT/trace.jsonl;
# stops the script when the run fails. Sets `trace` (the trace's text) and
# `run_log` (what the run wrote to stderr) in the caller.
function(run_headless out)
  file(REMOVE_RECURSE ${out})
  file(MAKE_DIRECTORY ${out}/data)
  execute_process(
    COMMAND ${EXE} --headless ${ARGN} --data-dir ${out}/data --trace ${out}/trace.jsonl
    RESULT_VARIABLE rc ERROR_VARIABLE log)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the run exited with ${rc}: ${log}")
  endif()
  file(READ ${out}/trace.jsonl text)
  set(trace "${text}" PARENT_SCOPE)
  set(run_log "${log}" PARENT_SCOPE)
endfunction()
