# One ctest entry per GoogleTest suite (not per case): a test program starts
# once per suite, which keeps the run short while a failure still names its
# suite. The suites are listed from the built program, like
# gtest_discover_tests does, but grouped.
#
#   suite_gtest_suites(<target> ENVIRONMENT <list> TIMEOUT <seconds>)
function(suite_gtest_suites target)
  cmake_parse_arguments(arg "" "TIMEOUT" "ENVIRONMENT" ${ARGN})
  # A list cannot cross the command line as it is: join it with "|".
  string(REPLACE ";" "|" environment "${arg_ENVIRONMENT}")
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND}
      -D "program=$<TARGET_FILE:${target}>"
      -D "output=${list_file}"
      -D "prefix=${target}"
      -D "environment=${environment}"
      -D "timeout=${arg_TIMEOUT}"
      -P "${CMAKE_SOURCE_DIR}/cmake/GTestSuitesList.cmake"
    VERBATIM)
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${list_file}")
endfunction()
