# Helpers shared by every folder's CMakeLists.txt.

# kv4_library(<target> SOURCES <files...> [DEPS <targets...>] [PRIVATE_DEPS <targets...>])
# A static library whose headers are included by folder, e.g. #include "baselib/strings/blstring.h".
function(kv4_library target)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  if(NOT A_SOURCES)
    # A folder without sources yet: headers only.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${A_DEPS} ${A_PRIVATE_DEPS})
    return()
  endif()
  add_library(${target} STATIC ${A_SOURCES})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
endfunction()

# kv4_test(<name> SOURCES <files...> [DEPS <targets...>])
# A GoogleTest program, registered with CTest as one test run in its build folder
# (fixtures are found through KV4_SOURCE_DIR).
function(kv4_test name)
  if(NOT KV4_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "KV4_SOURCE_DIR=${CMAKE_SOURCE_DIR};KV4_VIDEO=null")
endfunction()

# kv4_benchmark(<name> SOURCES <files...> [DEPS <targets...>])
# A Google Benchmark program; built, not run by CTest.
function(kv4_benchmark name)
  if(NOT KV4_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# kv4_fuzzer(<name> SOURCES <files...> [DEPS <targets...>] [CORPUS <dir>])
# A libFuzzer program (only with -DKV4_FUZZ=ON and clang). With a corpus, CTest runs it
# over the stored corpus and then for a few seconds of new inputs.
function(kv4_fuzzer name)
  if(NOT KV4_FUZZ)
    return()
  endif()
  cmake_parse_arguments(A "" "CORPUS" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  if(NOT TARGET fuzzers)
    add_custom_target(fuzzers)
  endif()
  add_dependencies(fuzzers ${name})
  if(A_CORPUS)
    add_test(NAME ${name}_corpus COMMAND ${name} -runs=0 ${A_CORPUS})
    # New inputs go to a scratch folder in the build tree, never into the stored corpus.
    set(scratch ${CMAKE_BINARY_DIR}/fuzz-scratch/${name})
    add_test(NAME ${name}_brief COMMAND sh -c
             "mkdir -p '${scratch}' && exec '$<TARGET_FILE:${name}>' -max_total_time=10 -rss_limit_mb=1024 -artifact_prefix='${CMAKE_BINARY_DIR}/' '${scratch}' '${A_CORPUS}'")
  endif()
endfunction()
