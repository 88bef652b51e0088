# Plays matches in spades-sim with its hand history recorded, then checks the history
# with history-check. Fails when the simulator crashes or stalls, when the history breaks
# a rule, or when it holds fewer rounds than MIN_ROUNDS (a check of nothing proves nothing).
#   cmake -DSIM=... -DCHECK=... -DRECORD=... -DSIM_ARGS="--matches;40;..." -DMIN_ROUNDS=N
#         -P sim_then_check.cmake
foreach(required SIM CHECK RECORD SIM_ARGS MIN_ROUNDS)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "sim_then_check: ${required} is not set")
  endif()
endforeach()

file(REMOVE "${RECORD}")
execute_process(COMMAND "${SIM}" ${SIM_ARGS} --record "${RECORD}"
                RESULT_VARIABLE simResult OUTPUT_VARIABLE simOut ERROR_VARIABLE simErr)
message(STATUS "spades-sim ${SIM_ARGS}: exit ${simResult}\n${simOut}${simErr}")
# 4 is the simulator's own finding about taps or its own history check; the independent
# check below decides about the history. Anything else but 0 is a crash, a stall or a
# failed write.
if(NOT simResult EQUAL 0 AND NOT simResult EQUAL 4)
  message(FATAL_ERROR "spades-sim failed with exit ${simResult}")
endif()

execute_process(COMMAND "${CHECK}" "${RECORD}"
                RESULT_VARIABLE checkResult OUTPUT_VARIABLE checkOut ERROR_VARIABLE checkErr)
message(STATUS "history-check: exit ${checkResult}\n${checkOut}${checkErr}")
if(NOT checkResult EQUAL 0)
  message(FATAL_ERROR "history-check found violations (exit ${checkResult})")
endif()
string(REGEX MATCH "\"rounds\":([0-9]+)" roundsField "${checkOut}")
if(NOT roundsField OR CMAKE_MATCH_1 LESS MIN_ROUNDS)
  message(FATAL_ERROR "history-check saw ${CMAKE_MATCH_1} rounds, fewer than ${MIN_ROUNDS}")
endif()
