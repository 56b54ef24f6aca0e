# Runs a fixture builder and fails unless its output equals the checked-in file.
execute_process(COMMAND ${PYTHON} ${BUILDER} ${DESCRIPTION} ${OUTPUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${BUILDER} ${DESCRIPTION} failed (${rc})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${EXPECTED} RESULT_VARIABLE diff)
if(NOT diff EQUAL 0)
  message(FATAL_ERROR "${OUTPUT} differs from ${EXPECTED}: rebuild it with ${BUILDER}")
endif()
