# cmake -P script: build the Debian packages from a copy of the source the way Debian builds them
# (dpkg-buildpackage, debhelper), check them with lintian, then unpack them into a scratch root and
# configure, build and run the consumer against what the packages hold and nothing else.
#   -DSOURCE_DIR= -DBUILD_DIR= -DWORK_DIR= -DCONSUMER_SOURCE= -DGENERATOR= -DVERSION= -DJOBS=
set(source ${WORK_DIR}/source)
set(root ${WORK_DIR}/root)

include(${CMAKE_CURRENT_LIST_DIR}/RunStep.cmake)

# The copy keeps its debhelper build folder from the last run, so a run rebuilds only what changed; the
# sources themselves are copied afresh with their times, so removed files do not linger.
file(GLOB previous LIST_DIRECTORIES true ${source}/* ${source}/.[a-z]*)
list(FILTER previous EXCLUDE REGEX "/obj-[^/]*$")
if(previous)
    file(REMOVE_RECURSE ${previous})
endif()
file(REMOVE_RECURSE ${root})
file(GLOB old_packages ${WORK_DIR}/*.deb ${WORK_DIR}/*.ddeb ${WORK_DIR}/*.changes ${WORK_DIR}/*.buildinfo)
if(old_packages)
    file(REMOVE ${old_packages})
endif()
file(MAKE_DIRECTORY ${source} ${root})
string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" source_regex "${SOURCE_DIR}")
string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" build_regex "${BUILD_DIR}")
file(COPY ${SOURCE_DIR}/ DESTINATION ${source}
    REGEX "^${source_regex}/(build[^/]*|obj-[^/]*|\\.git|\\.cache)$" EXCLUDE
    REGEX "^${build_regex}$" EXCLUDE)

set(ENV{DEB_BUILD_OPTIONS} "nocheck parallel=${JOBS}")
run(dpkg-buildpackage -us -uc -b -nc WORKING_DIRECTORY ${source})
file(GLOB changes ${WORK_DIR}/*.changes)

# lintian: no error and no warning; what is overridden is overridden with its reason in debian/.
execute_process(COMMAND lintian --fail-on error,warning --display-info --show-overrides ${changes}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "lintian:\n${out}")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lintian finds errors or warnings (${result}):\n${out}\n${err}")
endif()

# The packages Debian's tools made: each named package, at the project's version, and the separate
# debug symbols of each architecture-dependent one.
set(expected_packages
    libpelk-oxa-ui-infrastructure1 libpelk-oxa-ui-infrastructure-dev pelk-oxa-workstation
    pelk-oxa-ui-infrastructure-doc libpelk-oxa-ui-infrastructure1-dbgsym
    libpelk-oxa-ui-infrastructure-dev-dbgsym pelk-oxa-workstation-dbgsym)
file(GLOB debs ${WORK_DIR}/*.deb ${WORK_DIR}/*.ddeb)
set(built_packages)
foreach(deb ${debs})
    execute_process(COMMAND dpkg-deb -f ${deb} Package OUTPUT_VARIABLE package OUTPUT_STRIP_TRAILING_WHITESPACE)
    execute_process(COMMAND dpkg-deb -f ${deb} Version OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT version STREQUAL VERSION)
        message(FATAL_ERROR "${package} has version ${version}, the project ${VERSION}")
    endif()
    list(APPEND built_packages ${package})
    if(NOT package MATCHES "-dbgsym$")
        run(dpkg-deb -x ${deb} ${root})
    endif()
endforeach()
list(SORT built_packages)
list(SORT expected_packages)
if(NOT built_packages STREQUAL expected_packages)
    message(FATAL_ERROR "built ${built_packages}, expected ${expected_packages}")
endif()

execute_process(COMMAND dpkg-architecture -qDEB_HOST_MULTIARCH OUTPUT_VARIABLE multiarch
    OUTPUT_STRIP_TRAILING_WHITESPACE)
foreach(expected
        usr/include/PelkOxaUiInfrastructure/base/Oxa_FlattenProxyModel.h
        usr/lib/${multiarch}/libpelk_oxa_ui_infrastructure.so.${VERSION}
        usr/lib/${multiarch}/cmake/PelkOxaUiInfrastructure/PelkOxaUiInfrastructureConfig.cmake
        usr/lib/${multiarch}/qt6/plugins/designer/libpelk_oxa_ui_designer.so
        usr/bin/oxa_workstation
        usr/share/applications/oxa-workstation.desktop
        usr/share/icons/hicolor/scalable/apps/oxa-workstation.svg
        usr/share/man/man1/oxa_workstation.1.gz)
    if(NOT EXISTS ${root}/${expected})
        message(FATAL_ERROR "the packages do not hold ${expected}")
    endif()
endforeach()

run(${CMAKE_COMMAND} -S ${CONSUMER_SOURCE} -B ${WORK_DIR}/build -G ${GENERATOR}
    -DCMAKE_PREFIX_PATH=${root}/usr -DCMAKE_BUILD_TYPE=Release -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build)
run(${WORK_DIR}/build/oxa_consumer)
