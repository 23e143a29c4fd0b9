# cmake -P script: install, configure the consumer against the prefix, build it, run it.
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "failed: ${ARGN}\n${out}\n${err}")
    endif()
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
# Every installed header lies under the package's own folder.
file(GLOB include_entries RELATIVE ${prefix}/include ${prefix}/include/*)
if(NOT include_entries STREQUAL "PelkOxaUiInfrastructure")
    message(FATAL_ERROR "headers installed beside the package's folder: ${include_entries}")
endif()
run(${CMAKE_COMMAND} -S ${CONSUMER_SOURCE} -B ${WORK_DIR}/build -G ${GENERATOR}
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_BUILD_TYPE=Release)
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build)
run(${WORK_DIR}/build/oxa_consumer)

# The installed workstation finds its images and catalogues from where it is, wherever the tree moved.
set(moved ${WORK_DIR}/moved)
file(RENAME ${prefix} ${moved})
execute_process(COMMAND ${moved}/bin/oxa_workstation --quit-after 1500 --lang de
        --options ${WORK_DIR}/options.ini --screenshot ${WORK_DIR}/workstation.png
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR err MATCHES "no image resources" OR NOT EXISTS ${WORK_DIR}/workstation.png)
    message(FATAL_ERROR "the moved workstation did not start from its own data (${result}):\n${out}\n${err}")
endif()
