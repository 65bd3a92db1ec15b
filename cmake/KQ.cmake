# How every target of the tree is compiled and linked. The functions below
# are the one place where flags and precompiled headers are set: a new
# folder's library, test program or benchmark gets them by being declared
# through them.
#
# - Libraries and the programs: the configuration's flags (RelWithDebInfo:
#   -O2 -g), as users get the program and as a debugger needs it.
# - Test programs: -Og -g1 in RelWithDebInfo. Their own code is thin (the
#   code under test is in the libraries, optimised); line tables still give
#   backtraces and breakpoints. Other configurations keep their flags.
# - Benchmarks: optimised like the libraries, with line tables only.
# - Every unit is compiled with -pthread (the project is threaded), so the
#   units of a kind share one set of predefined macros and so one
#   precompiled header.
# - Precompiled headers: one for the libraries, programs and benchmarks (the
#   standard library and nlohmann JSON, which nearly every unit reads through
#   platform/core/Json.h), one for the test programs (the same plus
#   GoogleTest and GoogleMock). Each is built once and reused by every target
#   of its kind. Only outside headers go in: the project's own headers stay
#   included where they are used, so a change to one rebuilds only its users.
# - lld links when installed (scripts/setup installs it).

# - KQ_SANITIZE=thread (or address, undefined): every unit, the precompiled
#   headers' included, compiled and linked with that sanitizer, in a build
#   folder of its own (docs/architecture.md, "Tests").
#   clang links its sanitizer runtime into programs only, statically; the
#   web engine's module (linked with --no-undefined) needs it as a shared
#   library, and so then does every program (one runtime in a process),
#   found through the compiler's runtime folder. Not under thread: clang
#   14's shared ThreadSanitizer runtime crashes before main, so there the
#   programs keep the static runtime, which exports its symbols, and the
#   module is linked without --no-undefined. Under UndefinedBehavior-
#   Sanitizer a report ends the test that made it, with its stack
#   (UBSAN_OPTIONS of every test, which the programs they start inherit).
if(KQ_SANITIZE)
  add_compile_options(-fsanitize=${KQ_SANITIZE} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${KQ_SANITIZE})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND NOT KQ_SANITIZE MATCHES "thread")
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-runtime-dir
      OUTPUT_VARIABLE _kq_sanitizer_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
    add_link_options(-shared-libsan "LINKER:-rpath,${_kq_sanitizer_runtime}")
  endif()
endif()
# What every test's environment adds (gtest_discover_tests takes one value
# a property, so the sanitizer's options come as a modification).
set(KQ_TEST_PROPERTIES ENVIRONMENT "TZ=Asia/Shanghai")
if(KQ_SANITIZE MATCHES "undefined")
  list(APPEND KQ_TEST_PROPERTIES ENVIRONMENT_MODIFICATION "UBSAN_OPTIONS=set:halt_on_error=1:print_stacktrace=1")
endif()

find_program(KQ_LLD ld.lld)
if(KQ_LLD)
  add_link_options(-fuse-ld=lld)
endif()

set(KQ_PCH_HEADERS
  <algorithm> <any> <atomic> <chrono> <cmath> <cstdint> <cstdio> <cstdlib>
  <cstring> <filesystem> <functional> <map> <memory> <mutex> <optional> <set>
  <string> <string_view> <thread> <utility> <vector>
  <nlohmann/json.hpp>)
set(KQ_TEST_PCH_HEADERS ${KQ_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)

option(KQ_UNITY "Compile each target's sources in batches (unity build)" ON)
set(KQ_UNITY_BATCH 8 CACHE STRING "Sources in one unity batch")

# _kq_settings(TARGET KIND): KIND is library, program, test or bench.
function(_kq_settings target kind)
  target_compile_options(${target} PRIVATE -pthread)
  target_link_options(${target} PRIVATE -pthread)
  if(kind STREQUAL "test")
    target_compile_options(${target} PRIVATE -Wall -Wno-unused-parameter
      $<$<CONFIG:RelWithDebInfo>:-Og -g1>)
    target_precompile_headers(${target} REUSE_FROM kq_test_pch)
  elseif(kind STREQUAL "bench")
    target_compile_options(${target} PRIVATE -Wall $<$<CONFIG:RelWithDebInfo>:-g1>)
    target_precompile_headers(${target} REUSE_FROM kq_pch)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter
      $<$<CONFIG:RelWithDebInfo>:-g1>)
    target_precompile_headers(${target} REUSE_FROM kq_pch)
  endif()
  set_target_properties(${target} PROPERTIES
    UNITY_BUILD ${KQ_UNITY} UNITY_BUILD_MODE BATCH UNITY_BUILD_BATCH_SIZE ${KQ_UNITY_BATCH})
endfunction()

# The two targets that build the precompiled headers; their units are empty.
set(_kq_pch_source ${CMAKE_BINARY_DIR}/kq_pch.cpp)
if(NOT EXISTS ${_kq_pch_source})
  file(WRITE ${_kq_pch_source} "// The precompiled headers' own unit: nothing but the headers.\n")
endif()
add_library(kq_pch OBJECT ${_kq_pch_source})
target_compile_options(kq_pch PRIVATE -pthread -Wall -Wextra -Wno-unused-parameter)
target_link_libraries(kq_pch PRIVATE nlohmann_json::nlohmann_json)
target_precompile_headers(kq_pch PRIVATE ${KQ_PCH_HEADERS})
if(KQ_BUILD_TESTS)
  add_library(kq_test_pch OBJECT ${_kq_pch_source})
  target_compile_options(kq_test_pch PRIVATE -pthread -Wall -Wno-unused-parameter
    $<$<CONFIG:RelWithDebInfo>:-Og -g1>)
  target_link_libraries(kq_test_pch PRIVATE nlohmann_json::nlohmann_json GTest::gtest GTest::gmock)
  target_precompile_headers(kq_test_pch PRIVATE ${KQ_TEST_PCH_HEADERS})
endif()

# kq_library(NAME SOURCES... [PUBLIC targets...] [PRIVATE targets...])
# A library of one folder; its headers are included by path from the root
# ("platform/core/RunLoop.h"). PUBLIC: the libraries its headers include (it
# hands their types on, so its users compile against them too); PRIVATE: the
# ones only its .cpp files include. Of the project's libraries it declares
# exactly what it includes: test_structure compares the two.
# (DEPS, the old word, is taken as PUBLIC for the libraries outside the
# folders, the test support and the local service.)
function(kq_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;PUBLIC;PRIVATE" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  # The folder's library, for the functions that go through the folders.
  set_property(DIRECTORY PROPERTY KQ_LIBRARY ${name})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  _kq_settings(${name} library)
  set(public ${A_PUBLIC} ${A_DEPS})
  if(public)
    target_link_libraries(${name} PUBLIC ${public})
  endif()
  if(A_PRIVATE)
    target_link_libraries(${name} PRIVATE ${A_PRIVATE})
  endif()
  set_target_properties(${name} PROPERTIES KQ_PUBLIC "${public}" KQ_PRIVATE "${A_PRIVATE}")
endfunction()

# _kq_executable(NAME KIND SOURCES... [DEPS targets...])
function(_kq_executable name kind)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  _kq_settings(${name} ${kind})
  if(A_DEPS)
    target_link_libraries(${name} PRIVATE ${A_DEPS})
  endif()
endfunction()

# kq_program(NAME SOURCES... [DEPS targets...])
# A program of the tree (kelvo, the local service's program), built as
# users get it.
function(kq_program name)
  _kq_executable(${name} program ${ARGN})
endfunction()

# kq_bench(NAME SOURCES... [DEPS targets...])
# A benchmark or benchmark driver of a bench/ folder.
function(kq_bench name)
  _kq_executable(${name} bench ${ARGN})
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
  _kq_settings(${name} test)
  if(A_PROGRAM)
    add_dependencies(${name} kelvo)
    target_compile_definitions(${name} PRIVATE KQ_KELVO_PROGRAM="$<TARGET_FILE:kelvo>")
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ${KQ_TEST_PROPERTIES} LABELS "${folder}")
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
    get_property(lib DIRECTORY ${CMAKE_SOURCE_DIR}/${folder} PROPERTY KQ_LIBRARY)
    list(APPEND project_libs ${lib})
  endforeach()
  set(rows_may platform_core platform_net platform_ui platform_render platform_kits api foundation widgets)
  string(REPLACE ";" ", " rows_may_text "${rows_may}")
  set(screen_libs "")
  foreach(folder ${KQ_SCREEN_FOLDERS})
    get_property(lib DIRECTORY ${CMAKE_SOURCE_DIR}/${folder} PROPERTY KQ_LIBRARY)
    list(APPEND screen_libs ${lib})
  endforeach()

  # Each folder's library and the project's libraries it declares, for
  # test_structure: "folder|library|public ...|private ...".
  set(declared "")
  foreach(folder ${KQ_FOLDERS})
    get_property(lib DIRECTORY ${CMAKE_SOURCE_DIR}/${folder} PROPERTY KQ_LIBRARY)
    set(line "${folder}|${lib}")
    foreach(kind KQ_PUBLIC KQ_PRIVATE)
      get_target_property(deps ${lib} ${kind})
      set(ours "")
      foreach(dep ${deps})
        if(dep IN_LIST project_libs)
          list(APPEND ours ${dep})
        endif()
      endforeach()
      string(REPLACE ";" " " ours "${ours}")
      string(APPEND line "|${ours}")
    endforeach()
    string(APPEND declared "${line}\n")
  endforeach()
  set(KQ_DECLARED_FILE ${CMAKE_BINARY_DIR}/structure/declared.txt PARENT_SCOPE)
  file(WRITE ${CMAKE_BINARY_DIR}/structure/declared.txt.new "${declared}")
  file(COPY_FILE ${CMAKE_BINARY_DIR}/structure/declared.txt.new ${CMAKE_BINARY_DIR}/structure/declared.txt
       ONLY_IF_DIFFERENT)

  add_library(kq_link_check_main OBJECT ${CMAKE_SOURCE_DIR}/cmake/LinkCheckMain.cpp)
  foreach(folder ${KQ_ROWS_FOLDERS} ${KQ_SCREEN_FOLDERS})
    get_property(lib DIRECTORY ${CMAKE_SOURCE_DIR}/${folder} PROPERTY KQ_LIBRARY)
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
