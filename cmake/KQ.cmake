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

# kq_hold_floors()
# Holds the rows and the screens (KQ_ROWS_FOLDERS, KQ_SCREEN_FOLDERS of the
# root CMakeLists.txt) to where they stand:
# - at configure time, a rows library that declares a library above the
#   widgets, or a screen library that declares another folder's screens,
#   stops the configuration;
# - at build time, each of them is linked whole (every object, used or not,
#   --whole-archive) into a program against only what it declares, where an
#   undefined symbol fails the link: code that calls into a library it does
#   not declare (a screen into another folder's screen class) fails to build.
#   The program kq_link_check_NAME is that archive and one empty main;
#   nothing is compiled twice.
function(kq_hold_floors)
  set(project_libs "")
  foreach(folder ${KQ_FOLDERS})
    string(REPLACE "/" "_" lib ${folder})
    list(APPEND project_libs ${lib})
  endforeach()
  set(rows_may platform_core platform_net platform_ui platform_render platform_kits api foundation widgets)
  string(REPLACE ";" ", " rows_may_text "${rows_may}")
  set(screen_libs "")
  foreach(folder ${KQ_SCREEN_FOLDERS})
    string(REPLACE "/" "_" lib ${folder})
    list(APPEND screen_libs ${lib})
  endforeach()

  add_library(kq_link_check_main OBJECT ${CMAKE_SOURCE_DIR}/cmake/LinkCheckMain.cpp)
  foreach(folder ${KQ_ROWS_FOLDERS} ${KQ_SCREEN_FOLDERS})
    string(REPLACE "/" "_" lib ${folder})
    get_target_property(deps ${lib} LINK_LIBRARIES)
    if(NOT deps)
      set(deps "")
    endif()
    foreach(dep ${deps})
      if(NOT dep IN_LIST project_libs)
        continue()
      endif()
      if(folder IN_LIST KQ_ROWS_FOLDERS AND NOT dep IN_LIST rows_may)
        message(FATAL_ERROR "${lib} links ${dep}: rows stand on ${rows_may_text} only")
      endif()
      if(dep IN_LIST screen_libs AND NOT dep STREQUAL lib)
        message(FATAL_ERROR "${lib} links the screens of ${dep}: open them through a KQShellScreens slot "
                            "(shell/KQShellScreens.h) and show its rows through its rows library")
      endif()
    endforeach()
    add_executable(kq_link_check_${lib} $<TARGET_OBJECTS:kq_link_check_main>)
    target_link_libraries(kq_link_check_${lib} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
    # The program is never run: no debug sections written.
    target_link_options(kq_link_check_${lib} PRIVATE -Wl,--strip-debug)
  endforeach()
endfunction()
