# Runs one fuzz target for a bounded time. It starts from a fresh copy of the
# seed corpus, so what the run adds and any failing input stay in WORK.
#
# cmake -DFUZZER=<program> -DSEED=<dir> -DWORK=<dir> -DSECONDS=<n> -DRUNS=<n> -P run_fuzzer.cmake

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/corpus" "${WORK}/artifacts")
file(COPY "${SEED}/" DESTINATION "${WORK}/corpus")

execute_process(
  COMMAND "${FUZZER}" -max_total_time=${SECONDS} -runs=${RUNS} -timeout=20 -use_value_profile=1
          -print_final_stats=1 "-artifact_prefix=${WORK}/artifacts/" "${WORK}/corpus"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${result}); the input that failed is in ${WORK}/artifacts")
endif()
