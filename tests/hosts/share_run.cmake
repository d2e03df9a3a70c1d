# Runs the game headless through share.input and checks the share's trace:
# input off at the press, nothing from the taps and the back key while it
# runs, the picture saved and handed to the host with the share text, the
# host's report, input on again, and then play starting.
include(${CMAKE_CURRENT_LIST_DIR}/trace_checks.cmake)
run_headless(${OUT} --frames 320 --size 540x960 --seed 3 --input ${INPUT})
if(NOT EXISTS ${OUT}/data/snapshot.png)
  message(FATAL_ERROR "no snapshot.png in the writable folder")
endif()
set(expected
  "\"button\",\"name\":\"share\""
  "\"input\",\"enabled\":false"
  "\"share\",\"path\":\"${OUT}/data/snapshot.png\",\"text\":\"I've just scored 0 in #Plinkzar game! "
  "\"host_call\",\"method\":\"showShareImageWithText\""
  "\"host_report\",\"method\":\"onShareDidFinish\""
  "\"input\",\"enabled\":true"
  "\"button\",\"name\":\"play\""
  "\"game_start\"")
expect_in_order("${trace}" ${expected})
# Between the press and the report: no button, no start, no scene change.
string(FIND "${trace}" "\"input\",\"enabled\":false" off)
string(FIND "${trace}" "\"input\",\"enabled\":true" on)
math(EXPR length "${on} - ${off}")
string(SUBSTRING "${trace}" ${off} ${length} during)
foreach(forbidden "\"button\"" "\"game_start\"" "\"scene\"")
  string(FIND "${during}" "${forbidden}" found)
  if(NOT found EQUAL -1)
    message(FATAL_ERROR "input reached the game during the share: ${forbidden}\n${during}")
  endif()
endforeach()
