# The game run by a script: taps under the loading cover do nothing, play
# starts a round, a video outcome the game never asked for reaches the scene
# and pays nothing, and the back key on the menu of a fresh scene ends the
# application with status 0 at once.
include(${CMAKE_CURRENT_LIST_DIR}/trace_checks.cmake)
run_headless(${OUT} --frames 2000 --size 270x480 --seed 3 --input ${INPUT})
set(expected
  "\"frame\":151,\"event\":\"button\",\"name\":\"play\""
  "\"event\":\"game_start\""
  "\"frame\":300,\"event\":\"host_report\""
  "\"event\":\"video\",\"type\":1,\"state\":0"
  "\"button\",\"name\":\"pause\""
  "\"button\",\"name\":\"main_menu\""
  "\"name\":\"game\",\"shown\":true")
expect_in_order("${trace}" ${expected})
if(trace MATCHES "\"event\":\"coins\"")
  message(FATAL_ERROR "a video nobody asked for paid coins")
endif()
string(REGEX MATCHALL "\"event\":\"game_start\"" starts "${trace}")
list(LENGTH starts nstarts)
if(NOT nstarts EQUAL 1)
  message(FATAL_ERROR "${nstarts} rounds started; the taps under the cover must do nothing")
endif()
# The back key at frame 700 ends the run: nothing is traced after it.
if(trace MATCHES "\"frame\":(70[1-9]|7[1-9][0-9]|[89][0-9][0-9]|1[0-9][0-9][0-9]),")
  message(FATAL_ERROR "the run went on after the back key on the menu")
endif()
