# One library per src/ folder. A library exposes only its own folder to those that link it:
# its public include root holds a single link, <root>/<folder> -> src/<folder>, so
# "#include "text/UniFile.h"" compiles only in targets that link vl_text. An upward dependency or
# a header of a library that was not linked fails to build.

# vl_add_library(<folder> [DEPS <targets>...] [LIBS <system libraries>...])
function(vl_add_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS;LIBS" ${ARGN})
  set(target vl_${folder})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  if(sources)
    add_library(${target} STATIC ${sources})
    set(scope PUBLIC)
  else()
    # A folder that has only headers so far.
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} ${root})
  target_link_libraries(${target} ${scope} ${ARG_DEPS} ${ARG_LIBS})
endfunction()

# vl_add_test_suite(<folder> DEPS <targets>...): every tests/<folder>/*.cpp in one GoogleTest
# program, each test registered with ctest under a pinned locale and private home folders.
function(vl_add_test_suite folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(target vl_${folder}_tests)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE vl_testsupport ${ARG_DEPS})
  # Parameterised cases keep their own names ("Cases/Suite.Test/Empty"); the printed parameter
  # values would otherwise be appended, and for records those are byte dumps holding addresses.
  gtest_discover_tests(${target}
    TEST_PREFIX "${folder}."
    DISCOVERY_TIMEOUT 60
    NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "LC_ALL=C.UTF-8")
endfunction()
