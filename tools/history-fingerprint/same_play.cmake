# Runs a seeded spades-sim or spades-arena with its history recorded and compares the
# history's fingerprint with the one committed. The "table" lines are left out of the
# fingerprint, so a history that adds them still compares.
#   cmake -DPROGRAM=... -DFINGERPRINT=... -DRECORD=... -DEXPECTED=... -DARGS="..." -P same_play.cmake
foreach(required PROGRAM FINGERPRINT RECORD EXPECTED ARGS)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "same_play: ${required} is not set")
  endif()
endforeach()

file(REMOVE "${RECORD}")
execute_process(COMMAND "${PROGRAM}" ${ARGS} --record "${RECORD}"
                RESULT_VARIABLE runResult OUTPUT_VARIABLE runOut ERROR_VARIABLE runErr)
if(NOT runResult EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ${ARGS}: exit ${runResult}\n${runOut}${runErr}")
endif()
execute_process(COMMAND "${FINGERPRINT}" "${RECORD}" --against "${EXPECTED}"
                RESULT_VARIABLE printResult OUTPUT_VARIABLE printOut ERROR_VARIABLE printErr)
message(STATUS "${printOut}${printErr}")
if(NOT printResult EQUAL 0)
  message(FATAL_ERROR "the play of ${ARGS} is not the recorded play (exit ${printResult})")
endif()
# The recording is megabytes; only the verdict is kept.
file(REMOVE "${RECORD}")
