# Shared build rules: one static library per folder, sources found by glob so that
# adding a file never needs a CMake edit.

set(HARLOWIN_WARNINGS -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND HARLOWIN_WARNINGS -Wshadow=local)  # clang (the fuzz build) has no such option
  # GCC 12 at -O2 and above reports impossible overlaps inside libstdc++'s own string copies
  # (a known false positive of its restrict analysis), which would fail optimized builds.
  list(APPEND HARLOWIN_WARNINGS -Wno-restrict)
endif()

# harlowin_library(<target> <folder>[;<folder>...] [DEPS targets...])
# A folder without sources yet becomes an interface library, so later work only adds files.
function(harlowin_library target folders)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(sources)
  foreach(folder ${folders})
    file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${folder}/*.cpp")
    list(APPEND sources ${folder_sources})
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_compile_options(${target} PRIVATE ${HARLOWIN_WARNINGS})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# harlowin_tests(<target> <folder> DEPS targets...)
# One test program per top folder; every GoogleTest suite of it becomes one CTest case,
# "<target>.<Suite>" (cmake/gtest_suites.cmake lists them when ctest runs). A process per test
# costs far more than most tests under the sanitizers; a process per suite keeps the cases
# parallel and a failure's name and output readable.
function(harlowin_tests target folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       "${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_compile_options(${target} PRIVATE ${HARLOWIN_WARNINGS})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} harlowin_testing GTest::gmock GTest::gtest_main)
  set(suites_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  file(GENERATE OUTPUT "${suites_file}" CONTENT
"set(HARLOWIN_TEST_PROGRAM [==[$<TARGET_FILE:${target}>]==])
set(HARLOWIN_TEST_PREFIX [==[${target}]==])
set(HARLOWIN_TEST_WORKING_DIRECTORY [==[${PROJECT_SOURCE_DIR}]==])
set(HARLOWIN_TEST_ENVIRONMENT [==[HARLOWIN_CONTENT=${PROJECT_SOURCE_DIR}/content]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/gtest_suites.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${suites_file}")
endfunction()
