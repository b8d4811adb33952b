# One library a folder, one test program a library. Every program lands in bin/, so that the application
# and the tests find the engine beside themselves.

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# velmora_library(NAME SOURCES ... LINKS ...): headers are included as "folder/file.h".
function(velmora_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINKS")
  add_library(${name} STATIC ${arg_SOURCES})
  cmake_path(GET CMAKE_CURRENT_SOURCE_DIR PARENT_PATH parent)
  target_include_directories(${name} PUBLIC ${parent})
  target_link_libraries(${name} PUBLIC ${arg_LINKS})
endfunction()

# velmora_test(NAME SOURCES ... LINKS ... NEEDS ...): NEEDS names the programs that the tests run.
# A test that links app_test_support gets its entry point from there.
# The tests carry NAME as their label, for `ctest -L`.
function(velmora_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINKS;NEEDS")
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LINKS} test_support)
  if(NOT app_test_support IN_LIST arg_LINKS)
    target_link_libraries(${name} PRIVATE GTest::gmock_main)
  endif()
  if(arg_NEEDS)
    add_dependencies(${name} ${arg_NEEDS})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES LABELS ${name})
endfunction()

# Link this for Highway kernels chosen at run time. On x86 they are compiled for SSE4, AVX2 and both
# generations of AVX-512, on ARM for NEON; HWY_SCALAR or HWY_EMU128 is the fallback. The kernels assume
# vectors of a size known when compiling, which rules out SVE.
add_library(vector_kernels INTERFACE)
target_link_libraries(vector_kernels INTERFACE hwy::hwy)
target_compile_definitions(vector_kernels INTERFACE
  HWY_WANT_AVX3_DL
  "HWY_DISABLED_TARGETS=(HWY_SSSE3|HWY_SVE|HWY_SVE2|HWY_SVE_256|HWY_SVE2_128)")
if(VELMORA_SANITIZE MATCHES fuzzer)
  # Watching comparisons helps a fuzzer to guess markers, but in loops over samples it only halves the speed.
  target_compile_options(vector_kernels INTERFACE -fno-sanitize-coverage=trace-cmp)
endif()
