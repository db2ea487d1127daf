# cmake -DFUZZER=<exe> -DSEEDS=<dir> -DWORK=<scratch dir> -DSECONDS=<n> [-DOPTIONS=<list>] -P RunBriefly.cmake
# One short fuzzing run as a test: every seed first, then mutations until the time is up.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${FUZZER}" -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048
                        -print_final_stats=1 ${OPTIONS} "${WORK}" "${SEEDS}"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} found a fault (exit ${result}):\n${err}")
endif()
string(REGEX MATCH "stat::number_of_executed_units: *[0-9]+" runs "${err}")
message(STATUS "${runs}")
