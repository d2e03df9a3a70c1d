# Checks of a run's trace shared by the headless run scripts.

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

# run_game(TRACE ARG...): runs ${EXE} with the arguments on the data folder
# ${OUT}/data, tracing into ${OUT}/trace.jsonl; fails when the game exits
# with another status than 0, else reads the trace into TRACE.
function(run_game trace_var)
  execute_process(
    COMMAND ${EXE} ${ARGN} --data-dir ${OUT}/data --trace ${OUT}/trace.jsonl
    RESULT_VARIABLE rc ERROR_VARIABLE log)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the run exited with ${rc}: ${log}")
  endif()
  file(READ ${OUT}/trace.jsonl trace)
  set(${trace_var} "${trace}" PARENT_SCOPE)
endfunction()
