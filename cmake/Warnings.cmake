# Warnings are errors in our own code. Third-party headers come in through imported targets, which CMake marks
# as system includes, so their warnings stay out.
add_library(soak_warnings INTERFACE)
target_compile_options(soak_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Werror
  -Wshadow -Wno-missing-field-initializers -Wnon-virtual-dtor -Woverloaded-virtual -Wcast-align
  # GCC 12 reports false positives inside <bits/char_traits.h> for string concatenation at -O2.
  $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)

# soak_library(NAME SOURCES ... [LIBS ...]): a static library of ours with the project's include root and warnings.
function(soak_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS} PRIVATE soak_warnings)
endfunction()

# soak_test(NAME SOURCES ... [LIBS ...]): a GoogleTest program registered with CTest.
function(soak_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gmock soak_warnings)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${name}."
    PROPERTIES ENVIRONMENT "SOAK_CONTENT_DIR=${PROJECT_SOURCE_DIR}/content;SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()
