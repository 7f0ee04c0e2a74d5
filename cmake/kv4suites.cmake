# Lists the test suites of a GoogleTest program as CTest entries, one per suite, each running
# "<program> --gtest_filter=<suite>.*". CTest includes this file before it runs (see kv4_test),
# so the list follows the program's last build.
#
# Expects: KV4_PROGRAM (the program), KV4_PREFIX (entry names start with it), KV4_WORKDIR,
# KV4_SOURCE (KV4_SOURCE_DIR of the tests), KV4_LIST (the file of entries to write),
# KV4_TIMEOUT (seconds the listing may take).
function(kv4_list_suites)
  execute_process(COMMAND "${KV4_PROGRAM}" --gtest_list_tests
    WORKING_DIRECTORY "${KV4_WORKDIR}"
    TIMEOUT ${KV4_TIMEOUT}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    string(REPLACE "\n" "\n    " output "${output}${errors}")
    message(FATAL_ERROR "Listing the tests of ${KV4_PROGRAM} failed (${result}):\n    ${output}")
  endif()
  string(REPLACE ";" "\\;" output "${output}")
  string(REPLACE "\n" ";" lines "${output}")
  set(entries "")
  set(count 0)
  foreach(line IN LISTS lines)
    # A suite line starts at the margin and ends with a dot, perhaps followed by a comment
    # naming its type parameter; test lines are indented.
    if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.( +#.*)?$")
      set(suite "${CMAKE_MATCH_1}")
      set(name "${KV4_PREFIX}${suite}")
      string(APPEND entries
        "add_test([==[${name}]==] [==[${KV4_PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
        "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${KV4_WORKDIR}]==]"
        " ENVIRONMENT [==[KV4_SOURCE_DIR=${KV4_SOURCE}]==]"
        " ENVIRONMENT_MODIFICATION [==[KV4_VIDEO=set:null]==])\n")
      math(EXPR count "${count} + 1")
    endif()
  endforeach()
  if(count EQUAL 0)
    message(FATAL_ERROR "${KV4_PROGRAM} lists no test suite")
  endif()
  file(WRITE "${KV4_LIST}" "${entries}")
endfunction()

kv4_list_suites()
