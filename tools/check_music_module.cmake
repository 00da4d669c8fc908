# Runs the music generator into OUTPUT and fails unless the bytes equal the
# committed module COMMITTED. Regenerate with: make-music data/music.xm
# RUNNER, if set, runs the generator (Wine, for the Windows build).
execute_process(COMMAND ${RUNNER} ${GENERATOR} ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "make-music failed: ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${COMMITTED}
    RESULT_VARIABLE different)
if(different)
    message(FATAL_ERROR "${COMMITTED} differs from what make-music writes; "
        "run make-music ${COMMITTED} and commit the result")
endif()
