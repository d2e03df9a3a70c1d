# Runs the development scene headless with the overlay commands of
# overlays.input and checks that the trace shows each overlay come, its
# button fire and the overlay go, in that order.
include(${CMAKE_CURRENT_LIST_DIR}/trace_checks.cmake)
run_headless(${OUT} --dev --frames 540 --size 540x960 --seed 3 --input ${INPUT})
string(FIND "${run_log}" "unknown overlay: nothing_of_that_name" unknown)
if(unknown EQUAL -1)
  message(FATAL_ERROR "an unknown overlay name is not logged: ${run_log}")
endif()
set(expected
  "\"scene\",\"name\":\"menu\",\"shown\":true"
  "\"button\",\"name\":\"play\""
  "\"scene\",\"name\":\"menu\",\"shown\":false"
  "\"scene\",\"name\":\"hud\",\"shown\":true"
  "\"button\",\"name\":\"pause\""
  "\"scene\",\"name\":\"pause\",\"shown\":true"
  "\"button\",\"name\":\"continue\""
  "\"scene\",\"name\":\"pause\",\"shown\":false"
  "\"scene\",\"name\":\"tutorial\",\"shown\":true"
  "\"button\",\"name\":\"got_it\""
  "\"scene\",\"name\":\"tutorial\",\"shown\":false"
  "\"scene\",\"name\":\"loading\",\"shown\":true"
  "\"scene\",\"name\":\"loading\",\"shown\":false"
  "\"scene\",\"name\":\"hud\",\"shown\":false"
  "\"scene\",\"name\":\"gameover\",\"shown\":true"
  "\"sound\",\"name\":\"circle_fill\""
  "\"button\",\"name\":\"no_thanks\""
  "\"continue_offer\",\"outcome\":\"declined\""
  "\"button\",\"name\":\"restart\""
  "\"scene\",\"name\":\"gameover\",\"shown\":false"
  "\"scene\",\"name\":\"shop\",\"shown\":true"
  "\"button\",\"name\":\"back\""
  "\"scene\",\"name\":\"shop\",\"shown\":false")
expect_in_order("${trace}" ${expected})
string(FIND "${trace}" "volley_fired" fired)
if(NOT fired EQUAL -1)
  message(FATAL_ERROR "a touch reached the field through a blocking overlay")
endif()
