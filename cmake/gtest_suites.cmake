# Run by ctest, not by the build: lists the GoogleTest suites of one test program and adds one
# test per suite, which runs the suite's tests in one process and prints only what failed.
# Set by the including file: HARLOWIN_TEST_PROGRAM, HARLOWIN_TEST_PREFIX,
# HARLOWIN_TEST_WORKING_DIRECTORY, HARLOWIN_TEST_ENVIRONMENT.

if(NOT EXISTS "${HARLOWIN_TEST_PROGRAM}")
  # Not built yet: one failing test that says so, as CMake's own discovery does.
  add_test([==[${HARLOWIN_TEST_PREFIX}_NOT_BUILT]==] [==[${HARLOWIN_TEST_PREFIX}_NOT_BUILT]==])
  return()
endif()

execute_process(
  COMMAND "${HARLOWIN_TEST_PROGRAM}" --gtest_list_tests
  WORKING_DIRECTORY "${HARLOWIN_TEST_WORKING_DIRECTORY}"
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE listing_errors
  RESULT_VARIABLE listed)
if(NOT listed EQUAL 0)
  message(FATAL_ERROR "${HARLOWIN_TEST_PROGRAM} --gtest_list_tests failed (${listed}):\n${listing_errors}")
endif()

# Suite lines start in the first column and end in a point (a typed suite adds a comment);
# test lines are indented.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ ][^ ]*)\\.( +#.*)?$")
    set(suite "${CMAKE_MATCH_1}")
    set(name "${HARLOWIN_TEST_PREFIX}.${suite}")
    add_test("${name}" "${HARLOWIN_TEST_PROGRAM}" "--gtest_filter=${suite}.*" "--gtest_brief=1")
    set_tests_properties("${name}" PROPERTIES
      WORKING_DIRECTORY "${HARLOWIN_TEST_WORKING_DIRECTORY}"
      ENVIRONMENT "${HARLOWIN_TEST_ENVIRONMENT}")
  endif()
endforeach()
