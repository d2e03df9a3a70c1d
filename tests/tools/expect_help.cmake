# COMMAND --help: exit status 0 and a usage text on standard output.
execute_process(COMMAND ${COMMAND} --help RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${COMMAND} --help exited with ${rc}:\n${err}")
endif()
string(LENGTH "${out}" length)
if(length LESS 40)
  message(FATAL_ERROR "${COMMAND} --help printed no usage:\n${out}")
endif()
