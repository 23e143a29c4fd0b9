# Runs PROGRAM with TMPDIR set to an empty SCRATCH folder and fails when the program fails or leaves
# anything behind there. Qt's runtime folder, which it would make in TMPDIR when none is set, goes
# elsewhere.
file(REMOVE_RECURSE "${SCRATCH}" "${SCRATCH}-runtime")
file(MAKE_DIRECTORY "${SCRATCH}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env "TMPDIR=${SCRATCH}" "XDG_RUNTIME_DIR=${SCRATCH}-runtime"
                        QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 "${PROGRAM}" RESULT_VARIABLE result)
file(GLOB_RECURSE left LIST_DIRECTORIES true "${SCRATCH}/*")
file(REMOVE_RECURSE "${SCRATCH}" "${SCRATCH}-runtime")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} failed: ${result}")
endif()
if(left)
    message(FATAL_ERROR "${PROGRAM} left files in its temporary folder: ${left}")
endif()
