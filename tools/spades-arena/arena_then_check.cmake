# Records arena matches (partnership and solo, every policy), then checks the history with
# history-check. Fails when the arena fails, the history breaks a rule or holds no rounds.
#   cmake -DARENA=... -DCHECK=... -DRECORD=... -P arena_then_check.cmake
foreach(required ARENA CHECK RECORD)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "arena_then_check: ${required} is not set")
  endif()
endforeach()

# One run per entry, its arguments separated by spaces.
set(runs "--mode team --a expert --b rule-competative"
         "--mode solo --seats random,rule-relax,expert,rule-competative --length 1"
         "--mode team --a expert --b rule-competative --rules bags,blind-nil,spades-any-time,min-bid-4,ten-for-200,nil-100"
         "--mode solo --seats expert,rule-relax,expert,rule-competative --rules bags,blind-nil,spades-any-time,nil-50")
set(index 0)
foreach(shown IN LISTS runs)
  separate_arguments(run UNIX_COMMAND "${shown}")
  set(record "${RECORD}.${index}")
  file(REMOVE "${record}")
  execute_process(COMMAND "${ARENA}" --matches 4 --seed 11 --threads 2 --play-samples 6
                          --bid-samples 12 ${run} --record "${record}"
                  RESULT_VARIABLE arenaResult OUTPUT_VARIABLE arenaOut ERROR_VARIABLE arenaErr)
  message(STATUS "spades-arena ${shown}: exit ${arenaResult}\n${arenaOut}${arenaErr}")
  if(NOT arenaResult EQUAL 0)
    message(FATAL_ERROR "spades-arena failed with exit ${arenaResult}")
  endif()
  execute_process(COMMAND "${CHECK}" "${record}"
                  RESULT_VARIABLE checkResult OUTPUT_VARIABLE checkOut ERROR_VARIABLE checkErr)
  message(STATUS "history-check: exit ${checkResult}\n${checkOut}${checkErr}")
  if(NOT checkResult EQUAL 0)
    message(FATAL_ERROR "history-check found violations (exit ${checkResult})")
  endif()
  # A run under house rules carries them on its match line.
  if(shown MATCHES "--rules")
    file(STRINGS "${record}" matchLines REGEX "\"event\":\"match\"")
    foreach(line IN LISTS matchLines)
      if(NOT line MATCHES "\"rules\":{\"bags\":true")
        message(FATAL_ERROR "a match line without its rules: ${line}")
      endif()
    endforeach()
  endif()
  string(REGEX MATCH "\"rounds\":([0-9]+)" roundsField "${checkOut}")
  if(NOT roundsField OR CMAKE_MATCH_1 LESS 4)
    message(FATAL_ERROR "history-check saw too few rounds: ${CMAKE_MATCH_1}")
  endif()
  math(EXPR index "${index} + 1")
endforeach()
