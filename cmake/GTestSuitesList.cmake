# Script mode: lists the suites of a GoogleTest program and writes the ctest
# file that adds one test per suite. Inputs: program, output, prefix (of the ctest
# names, so suites of the same name in two programs stay apart), environment, timeout.
set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{ASAN_OPTIONS} detect_leaks=0)
execute_process(COMMAND "${program}" --gtest_list_tests
  OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${program} --gtest_list_tests failed (${status})")
endif()

string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
foreach(line IN LISTS lines)
  # Suite lines start in column 0 and end with a dot; parameterised ones read
  # "Prefix/Suite.  # TypeParam…" or "Prefix/Suite.".
  if(line MATCHES "^([A-Za-z0-9_/]+)\\.")
    list(APPEND suites "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(REMOVE_DUPLICATES suites)

string(REPLACE "|" ";" environment "${environment}")
set(text "")
foreach(suite IN LISTS suites)
  string(APPEND text
    "add_test([=[${prefix}.${suite}]=] [=[${program}]=] [=[--gtest_filter=${suite}.*]=])\n"
    "set_tests_properties([=[${prefix}.${suite}]=] PROPERTIES ENVIRONMENT [=[${environment}]=] TIMEOUT ${timeout})\n")
endforeach()
file(WRITE "${output}.tmp" "${text}")
file(RENAME "${output}.tmp" "${output}")
