# kq_library(NAME SOURCES... [DEPS targets...])
# A library of one folder; its headers are included by path from the root
# ("platform/core/RunLoop.h").
function(kq_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  if(A_DEPS)
    target_link_libraries(${name} PUBLIC ${A_DEPS})
  endif()
endfunction()

# kq_test(NAME SOURCES... [DEPS targets...] [PROGRAM])
# The one test program of a tests/ folder, named test_<folder>
# (tests/game_detail builds test_game_detail, tests/e2e_games builds
# test_e2e_games); its cases are registered with CTest one by one, each
# labelled with the folder's name, so `ctest -L '^games$'` runs one folder.
# PROGRAM: the tests run the program kelvo (built first; its path is
# KQ_KELVO_PROGRAM).
function(kq_test name)
  cmake_parse_arguments(A "PROGRAM" "" "SOURCES;DEPS" ${ARGN})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  if(NOT name STREQUAL "test_${folder}")
    message(FATAL_ERROR "the test program of tests/${folder} is named test_${folder}, not ${name}")
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE kq_test_support ${A_DEPS} GTest::gtest GTest::gmock)
  target_compile_options(${name} PRIVATE -Wall -Wno-unused-parameter)
  if(A_PROGRAM)
    add_dependencies(${name} kelvo)
    target_compile_definitions(${name} PRIVATE KQ_KELVO_PROGRAM="$<TARGET_FILE:kelvo>")
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "TZ=Asia/Shanghai" LABELS "${folder}")
endfunction()
