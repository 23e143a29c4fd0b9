# cmake -P script: build the Debian packages, unpack them with dpkg-deb into a scratch root, then
# configure, build and run the consumer against what the packages hold and nothing else.
file(REMOVE_RECURSE ${WORK_DIR})
set(root ${WORK_DIR}/root)
file(MAKE_DIRECTORY ${root})

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "failed: ${ARGN}\n${out}\n${err}")
    endif()
endfunction()

run(${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR}/packages)
file(GLOB debs ${WORK_DIR}/packages/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 3)
    message(FATAL_ERROR "expected the runtime, -dev and workstation packages, got: ${debs}")
endif()
foreach(deb ${debs})
    run(dpkg-deb -x ${deb} ${root})
    execute_process(COMMAND dpkg-deb -f ${deb} Package Depends OUTPUT_VARIABLE fields)
    message(STATUS "${fields}")
endforeach()
foreach(expected usr/include/PelkOxaUiInfrastructure/base/Oxa_FlattenProxyModel.h
                 usr/lib/cmake/PelkOxaUiInfrastructure/PelkOxaUiInfrastructureConfig.cmake
                 usr/bin/oxa_workstation)
    if(NOT EXISTS ${root}/${expected})
        message(FATAL_ERROR "the packages do not hold ${expected}")
    endif()
endforeach()
file(GLOB_RECURSE designer_plugin ${root}/usr/lib/*/qt6/plugins/designer/*.so)
if(NOT designer_plugin)
    message(FATAL_ERROR "the -dev package holds no Designer plugin")
endif()

run(${CMAKE_COMMAND} -S ${CONSUMER_SOURCE} -B ${WORK_DIR}/build -G ${GENERATOR}
    -DCMAKE_PREFIX_PATH=${root}/usr -DCMAKE_BUILD_TYPE=Release -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build)
run(${WORK_DIR}/build/oxa_consumer)
