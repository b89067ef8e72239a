# sorv_library(name DEPS ...): a static library of every .cpp in the calling folder.
function(sorv_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# The libraries that exist so far, in link order (later ones depend on earlier ones).
function(sorv_existing_libs out)
  set(libs)
  foreach(lib sorv_installer sorv_promo sorv_training sorv_menus sorv_match sorv_game sorv_sprites sorv_device sorv_platform sorv_runtime)
    if(TARGET ${lib})
      list(APPEND libs ${lib})
    endif()
  endforeach()
  set(${out} ${libs} PARENT_SCOPE)
endfunction()

# sorv_stressed(list label [WHEN_UNSET]): the tests that a discovery listed in `list` (its
# TEST_LIST) run with the memory stress switches on, labelled "stressed" beside their
# folder's label. Set once ctest has discovered them, as a discovery's own properties cannot
# hold a list. WHEN_UNSET leaves the switches to a caller who sets either of them.
function(sorv_stressed list label)
  cmake_parse_arguments(ARG "WHEN_UNSET" "" "" ${ARGN})
  set(condition "NOT \"\${${list}}\" STREQUAL \"\"")
  if(ARG_WHEN_UNSET)
    string(APPEND condition " AND NOT DEFINED ENV{SORV_GC_STRESS} AND NOT DEFINED ENV{SORV_MOVE_STRESS}")
  endif()
  set(file "${CMAKE_CURRENT_BINARY_DIR}/${list}_stressed.cmake")
  file(WRITE "${file}"
    "if(${condition})\n"
    "  set_tests_properties(\${${list}} PROPERTIES LABELS \"${label};stressed\"\n"
    "    ENVIRONMENT_MODIFICATION \"SORV_GC_STRESS=set:1;SORV_MOVE_STRESS=set:1\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${file}")
endfunction()

# sorv_test(label [DEPS ...] [ONE_AT_A_TIME pattern lock] [LONG pattern] [WHOLE_PROGRAM]):
# one GoogleTest binary of every .cpp in tests/<label>, each test labelled with its source
# folder so `ctest -L <label>` runs exactly those. The tests whose names match the
# ONE_AT_A_TIME pattern (a gtest filter) hold the lock, so no two of them run at once.
#
# Each test runs under the memory stress switches where they find faults (scripts/test.sh
# says why), so that one ctest run of a build folder runs everything and keeps every core
# busy to its end: in the sanitizer build an in-process test runs stressed only; in the
# others a WHOLE_PROGRAM test runs plain and once more stressed, as "<name>.stressed", but
# for the one-at-a-time tests, which turn the switches off.
#
# ctest starts the costliest first, and on a fresh clone, with no times of its own yet, it
# goes by COST: the one-at-a-time tests, the longest chain, start at once, then the tests
# that take a minute or more in some build (LONG, a gtest filter), then the whole-program
# runs, stressed before plain, then the short ones.
function(sorv_test label)
  cmake_parse_arguments(ARG "WHOLE_PROGRAM" "LONG" "DEPS;ONE_AT_A_TIME" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  if(NOT ARG_DEPS)
    sorv_existing_libs(ARG_DEPS)
  endif()
  add_executable(test_${label} ${sources})
  target_link_libraries(test_${label} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(test_${label} PRIVATE
    SORV_BUILD_DIR="${CMAKE_BINARY_DIR}" SORV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  # The test drivers' share of a build is mostly GoogleTest's headers and optimising the test
  # bodies, which buys little: the code under test keeps its level. The drivers take gtest
  # and the common library headers precompiled, but under a compiler cache, which cannot
  # cache a compile that reads a precompiled header. Optimising the instrumented drivers took
  # most of the sanitizer build's time (three times the unoptimised compile); the others go
  # to -O1, half the -O3 compile. The runtime's tests keep their level, as what stays on
  # their stack is part of what they test.
  if(NOT CMAKE_CXX_COMPILER_LAUNCHER)
    target_precompile_headers(test_${label} PRIVATE
      <gtest/gtest.h> <algorithm> <fstream> <functional> <map> <sstream> <string> <vector>)
  endif()
  if(SORV_SANITIZE AND NOT label STREQUAL "runtime")
    target_compile_options(test_${label} PRIVATE -O0)
  elseif(NOT label STREQUAL "runtime")
    target_compile_options(test_${label} PRIVATE -O1)
  endif()

  # Each group: its list's name, its gtest filter and its extra properties.
  set(groups)
  set(excluded)
  if(ARG_ONE_AT_A_TIME)
    list(GET ARG_ONE_AT_A_TIME 0 pattern)
    list(GET ARG_ONE_AT_A_TIME 1 lock)
    list(APPEND groups one_at_a_time)
    set(one_at_a_time_filter "${pattern}")
    set(one_at_a_time_properties RESOURCE_LOCK ${lock} COST 1000)
    list(APPEND excluded "${pattern}")
  endif()
  if(ARG_LONG)
    list(APPEND groups long)
    set(long_filter "${ARG_LONG}")
    set(long_properties COST 500)
    list(APPEND excluded "${ARG_LONG}")
  endif()
  list(APPEND groups tests)
  set(tests_filter "*")
  if(excluded)
    list(JOIN excluded ":" others)
    set(tests_filter "-${others}")
  endif()
  if(ARG_WHOLE_PROGRAM)
    set(tests_properties COST 100)
  endif()
  foreach(group ${groups})
    gtest_discover_tests(test_${label}
      DISCOVERY_MODE PRE_TEST TEST_FILTER "${${group}_filter}" TEST_LIST test_${label}_${group}
      PROPERTIES LABELS ${label} TIMEOUT 600 ${${group}_properties})
    if(SORV_SANITIZE AND NOT ARG_WHOLE_PROGRAM)
      sorv_stressed(test_${label}_${group} ${label} WHEN_UNSET)
    endif()
  endforeach()
  if(ARG_WHOLE_PROGRAM AND NOT SORV_SANITIZE)
    set(stressed_filter "*")
    if(ARG_ONE_AT_A_TIME)
      set(stressed_filter "-${one_at_a_time_filter}")
    endif()
    gtest_discover_tests(test_${label}
      DISCOVERY_MODE PRE_TEST TEST_FILTER "${stressed_filter}" TEST_SUFFIX ".stressed"
      TEST_LIST test_${label}_stressed
      PROPERTIES LABELS ${label} TIMEOUT 600 COST 200)
    sorv_stressed(test_${label}_stressed ${label})
  endif()
endfunction()
