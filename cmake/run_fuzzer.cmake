# Runs one libFuzzer target for a bounded time over a copy of its corpus.
if(NOT SECONDS)
  set(SECONDS 30)
endif()
file(MAKE_DIRECTORY ${RUN})
if(EXISTS ${SEED})
  file(COPY ${SEED}/ DESTINATION ${RUN})
endif()
execute_process(COMMAND ${FUZZER} -max_total_time=${SECONDS} -timeout=20 -rss_limit_mb=4096
                        -print_final_stats=1 ${RUN}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "fuzzer ${FUZZER} failed with ${result}")
endif()
