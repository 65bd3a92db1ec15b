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

# kq_test(NAME SOURCES... [DEPS targets...])
# One GoogleTest program, its cases registered with CTest one by one.
function(kq_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE kq_test_support ${A_DEPS} GTest::gtest GTest::gmock)
  target_compile_options(${name} PRIVATE -Wall -Wno-unused-parameter)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "TZ=Asia/Shanghai")
endfunction()
