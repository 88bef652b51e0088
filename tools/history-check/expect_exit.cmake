# Runs history-check on FILE and expects exit code EXPECT_EXIT and, when EXPECT_KIND is
# set, that violation kind in the summary.
#   cmake -DCHECK=... -DFILE=... -DEXPECT_EXIT=1 [-DEXPECT_KIND=revoke] -P expect_exit.cmake
execute_process(COMMAND "${CHECK}" "${FILE}"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "history-check ${FILE}: exit ${result}\n${out}${err}")
if(NOT result EQUAL EXPECT_EXIT)
  message(FATAL_ERROR "expected exit ${EXPECT_EXIT}, got ${result}")
endif()
if(EXPECT_KIND AND NOT out MATCHES "\"byKind\":{[^}]*\"${EXPECT_KIND}\":[1-9]")
  message(FATAL_ERROR "expected a violation of kind ${EXPECT_KIND}")
endif()
