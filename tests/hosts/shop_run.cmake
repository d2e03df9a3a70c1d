# Runs the game headless on a data folder holding 160 coins with the taps of
# shop.input and checks the trace (purchase, refusal, selection, a drag that
# selects nothing, both ways of closing) and what savetool then reads from
# the folder: the skin owned, the coins taken, the white ball selected.
include(${CMAKE_CURRENT_LIST_DIR}/trace_checks.cmake)
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/data)
execute_process(COMMAND ${SAVETOOL} set ${OUT}/data coins 160 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "savetool could not give the coins")
endif()
# Not run_headless: that empties the folder the coins are in.
execute_process(
  COMMAND ${EXE} --headless --frames 520 --size 540x960 --seed 3 --input ${INPUT}
          --data-dir ${OUT}/data --trace ${OUT}/trace.jsonl
  RESULT_VARIABLE rc ERROR_VARIABLE log)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run exited with ${rc}: ${log}")
endif()
file(READ ${OUT}/trace.jsonl trace)
expect_in_order("${trace}"
  "\"button\",\"name\":\"shop\""
  "\"scene\",\"name\":\"shop\",\"shown\":true"
  "\"sound\",\"name\":\"unlock_skin\""
  "\"analytics\",\"category\":\"BALLS_PURCHASED\",\"action\":\"COUNT\",\"label\":\"2\",\"value\":0"
  "\"shop_purchase\",\"id\":2001,\"coins_left\":10"
  "\"shop_select\",\"id\":2001"
  "\"sound\",\"name\":\"sel_skin_neg\""
  "\"shop_refused\",\"id\":2002"
  "\"sound\",\"name\":\"sel_skin\""
  "\"shop_select\",\"id\":2000"
  "\"sound\",\"name\":\"sel_skin\""
  "\"scene\",\"name\":\"shop\",\"shown\":false"
  "\"scene\",\"name\":\"shop\",\"shown\":true"
  "\"scene\",\"name\":\"shop\",\"shown\":false")
foreach(event shop_purchase shop_refused shop_select)
  string(REGEX MATCHALL "\"event\":\"${event}\"" found "${trace}")
  list(LENGTH found n)
  set(expected 1)
  if(event STREQUAL "shop_select")
    set(expected 2)
  endif()
  if(NOT n EQUAL expected)
    message(FATAL_ERROR "${n} x ${event}, expected ${expected} (the drag selects nothing)")
  endif()
endforeach()
# The game runs to the last frame: the back key closed the shop and did not
# end the application.
string(FIND "${trace}" "\"frame\":519,\"event\":\"scene\",\"name\":\"game\",\"shown\":false" left)
if(left EQUAL -1)
  message(FATAL_ERROR "the game ended before the run did")
endif()
execute_process(COMMAND ${SAVETOOL} show ${OUT}/data OUTPUT_VARIABLE shown RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT shown MATCHES "coins +10 " OR NOT shown MATCHES "pball +2000 "
   OR NOT shown MATCHES "owned skins: 2000 2001\n")
  message(FATAL_ERROR "the data folder does not hold the purchase:\n${shown}")
endif()
