# cmake -P script: install, configure the consumer against the prefix, build it, run it.
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)

include(${CMAKE_CURRENT_LIST_DIR}/RunStep.cmake)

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

# Designer finds the widgets through QT_PLUGIN_PATH naming the prefix's Qt plugin folder, as the guide
# says (lib/<multiarch>/qt6/plugins), and not without it.
file(GLOB plugin_dirs LIST_DIRECTORIES true ${prefix}/lib/*/qt6/plugins)
if(NOT plugin_dirs MATCHES "^[^;]+$")
    message(FATAL_ERROR "no single lib/<multiarch>/qt6/plugins in the prefix: ${plugin_dirs}")
endif()
run(${CMAKE_COMMAND} -E env QT_PLUGIN_PATH=${plugin_dirs} ${WORK_DIR}/build/oxa_consumer --designer-finds-the-widgets)
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=QT_PLUGIN_PATH
        ${WORK_DIR}/build/oxa_consumer --designer-finds-the-widgets RESULT_VARIABLE unset_result OUTPUT_QUIET)
if(unset_result EQUAL 0)
    message(FATAL_ERROR "the widgets were found without QT_PLUGIN_PATH: the check proves nothing")
endif()

# The installed workstation finds its images and catalogues from where it is, wherever the tree moved.
set(moved ${WORK_DIR}/moved)
file(RENAME ${prefix} ${moved})
execute_process(COMMAND ${moved}/bin/oxa_workstation --quit-after 1500 --lang de
        --options ${WORK_DIR}/options.ini --screenshot ${WORK_DIR}/workstation.png
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR err MATCHES "no image resources" OR NOT EXISTS ${WORK_DIR}/workstation.png)
    message(FATAL_ERROR "the moved workstation did not start from its own data (${result}):\n${out}\n${err}")
endif()
