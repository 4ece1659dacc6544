# Run after a test executable is linked: asks it for its tests and writes OUTPUT, a CTest file with
# one entry per gtest suite (--gtest_filter=Suite.*), named after the suite. One process runs a
# whole suite: starting a sanitizer build's process costs more than most tests. A failing entry
# prints gtest's own output, which names every test that failed.
#
#   cmake -D EXECUTABLE=... -D OUTPUT=... -D WORKING_DIR=... -P ListSuites.cmake
#
# Suites named Gl* make an OpenGL context; Mesa's driver leaks a few bytes at exit, so those run
# without leak checks. An entry whose tests were all skipped (no OpenGL here) counts as skipped.
execute_process(COMMAND ${EXECUTABLE} --gtest_list_tests
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${EXECUTABLE} --gtest_list_tests failed (${result}):\n${listing}${errors}")
endif()

set(entries "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line ${lines})
  # Suite lines start in the first column and end with a dot, before any "  # TypeParam" note.
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite ${CMAKE_MATCH_1})
    string(APPEND entries "add_test([==[${suite}]==] [==[${EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n")
    set(properties "WORKING_DIRECTORY [==[${WORKING_DIR}]==] SKIP_REGULAR_EXPRESSION [==[\\[  PASSED  \\] 0 tests\\.]==]")
    if(suite MATCHES "^Gl")
      string(APPEND properties " ENVIRONMENT ASAN_OPTIONS=detect_leaks=0")
    endif()
    string(APPEND entries "set_tests_properties([==[${suite}]==] PROPERTIES ${properties})\n")
  endif()
endforeach()
if(entries STREQUAL "")
  message(FATAL_ERROR "${EXECUTABLE} lists no test suites:\n${listing}")
endif()
file(WRITE ${OUTPUT} "${entries}")
