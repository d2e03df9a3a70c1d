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
