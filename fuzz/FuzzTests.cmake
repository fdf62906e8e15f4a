# One ctest entry per fuzzer, each a minute on its corpus, after one build of them all with clang
# (fuzz/run.sh); skipped where clang is missing.
set(FUZZ_DIR ${CMAKE_BINARY_DIR}/fuzz)
set(FUZZ_SECONDS 60 CACHE STRING "How long each fuzzer runs under ctest")
add_test(NAME fuzz.build COMMAND ${CMAKE_CURRENT_LIST_DIR}/run.sh build ${FUZZ_DIR})
set_tests_properties(fuzz.build PROPERTIES FIXTURES_SETUP fuzzers SKIP_RETURN_CODE 77 TIMEOUT 1800)
foreach(name typed_number numbering dates ini datafile)
  add_test(NAME fuzz.${name} COMMAND ${CMAKE_CURRENT_LIST_DIR}/run.sh run ${name} ${FUZZ_DIR} ${FUZZ_SECONDS})
  set_tests_properties(fuzz.${name} PROPERTIES FIXTURES_REQUIRED fuzzers SKIP_RETURN_CODE 77 TIMEOUT 600)
endforeach()
