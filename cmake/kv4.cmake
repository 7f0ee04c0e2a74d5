# Helpers shared by every folder's CMakeLists.txt.

# kv4_batches(<target> <size>)
# With KV4_UNITY (the default) the target's C++ sources compile in unity batches (CMake's
# generated Unity/unity_<batch>_cxx.cxx includes them one after another), so the headers they
# share are parsed once a batch instead of once a file. A file joins the batch that the hash of
# its name picks among a power of two of batches, at least one per <size> files. A new file
# therefore changes only its own batch: it shares a translation unit with the same files
# whatever else is added, and the other batches stay in the compiler cache. Adding files only
# ever splits batches apart. No two files of one target may define the same file-local name
# (anonymous namespace or static); a missing include can hide behind an earlier file of the
# batch, which a build with -DKV4_UNITY=OFF shows.
function(kv4_batches target size)
  if(NOT KV4_UNITY)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  set(files "")
  foreach(file IN LISTS sources)
    if(file MATCHES "\\.(cpp|cxx|cc)$")
      list(APPEND files ${file})
    endif()
  endforeach()
  list(LENGTH files count)
  math(EXPR wanted "(${count} + ${size} - 1) / ${size}")
  set(batches 1)
  while(batches LESS wanted)
    math(EXPR batches "${batches} * 2")
  endwhile()
  foreach(file IN LISTS files)
    get_filename_component(name ${file} NAME)
    string(MD5 hash "${name}")
    string(SUBSTRING ${hash} 0 7 hash)
    math(EXPR batch "0x${hash} % ${batches}")
    set_source_files_properties(${file} PROPERTIES UNITY_GROUP ${target}_${batch})
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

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
  kv4_batches(${target} ${KV4_UNITY_LIBRARY_BATCH})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
  if(KV4_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

include(GoogleTest)

# kv4_test(<name> SOURCES <files...> [DEPS <targets...>] [PREFIX <text>])
# A GoogleTest program. Each of its tests is its own CTest entry "<prefix>.<Suite>.<Test>"
# (the prefix defaults to the program's name), run in a process of its own in the program's
# build folder; fixtures are found through KV4_SOURCE_DIR. CTest reads the list from the
# program (--gtest_list_tests) when it starts after a build.
# Test sources build without optimisation: they are mostly GoogleTest macros, which compile in
# about 60% of the time at -O0; the libraries under test keep the build's level.
function(kv4_test name)
  if(NOT KV4_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "" "PREFIX" "SOURCES;DEPS" ${ARGN})
  if(NOT A_PREFIX)
    set(A_PREFIX ${name})
  endif()
  add_executable(${name} ${A_SOURCES})
  kv4_batches(${name} ${KV4_UNITY_TEST_BATCH})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE -O0)
  # Every test is a process of its own: a program at a fixed address starts without relocating
  # itself, which under the sanitizers saves a quarter of the page faults of each start.
  target_link_options(${name} PRIVATE -no-pie)
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name}
    TEST_PREFIX "${A_PREFIX}."
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    # One variable per property: the discovery splits a list of variables apart.
    PROPERTIES ENVIRONMENT "KV4_SOURCE_DIR=${CMAKE_SOURCE_DIR}" ENVIRONMENT_MODIFICATION "KV4_VIDEO=set:null")
endfunction()

# kv4_test_folder([DEPS <targets...>] [ALONE <files...>])
# The test program of the calling tests/ folder: every *_test.cpp in it, so a new test file
# joins on the next build. It is named after the folder (tests/baselib -> baselib_test,
# tests/main -> main_test) and its CTest entries start with the folder's path
# ("baselib.", "main."). Each file named in ALONE needs a fresh process for its tests
# to run one after another (say why beside the call) and builds into a program of its own,
# <folder>_<file name> (tests/baselib/blinit_test.cpp -> baselib_blinit_test), with the
# same prefix.
function(kv4_test_folder)
  cmake_parse_arguments(A "" "" "DEPS;ALONE" ${ARGN})
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" stem "${folder}")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(file IN LISTS A_ALONE)
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${file})
      message(FATAL_ERROR "kv4_test_folder: ALONE names ${file}, which is not in ${CMAKE_CURRENT_SOURCE_DIR}")
    endif()
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${file})
    get_filename_component(name ${file} NAME_WE)
    kv4_test(${stem}_${name} SOURCES ${file} DEPS ${A_DEPS} PREFIX ${folder})
  endforeach()
  if(sources)
    kv4_test(${stem}_test SOURCES ${sources} DEPS ${A_DEPS} PREFIX ${folder})
  endif()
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
# A libFuzzer program (only with -DKV4_FUZZ=ON and clang), built in the sanitizer tree beside
# the sanitizer tests; the libraries carry libFuzzer's coverage there. With a corpus, CTest runs
# it over the stored corpus (<name>_corpus) and then on new inputs for KV4_FUZZ_SECONDS seconds
# (<name>_brief, 10 when unset; devtools/test.sh --fuzz sets it from its time budget). Both
# entries carry the label "fuzz".
function(kv4_fuzzer name)
  if(NOT KV4_FUZZ)
    return()
  endif()
  cmake_parse_arguments(A "" "CORPUS" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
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
             "mkdir -p '${scratch}' && exec '$<TARGET_FILE:${name}>' -max_total_time=\${KV4_FUZZ_SECONDS:-10} -rss_limit_mb=1024 -artifact_prefix='${CMAKE_BINARY_DIR}/' '${scratch}' '${A_CORPUS}'")
    set_tests_properties(${name}_corpus ${name}_brief PROPERTIES LABELS fuzz)
  endif()
endfunction()
