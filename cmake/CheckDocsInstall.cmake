# Installs the "docs" component of a build tree into a scratch prefix and checks that the reference's
# HTML and (when the build makes one) its Qt help file arrive where the install rules say.
#   cmake -DBUILD_DIR=<build> -DPREFIX=<scratch> -DDOCDIR=<relative docdir> -DQCH=<relative qch path or empty>
#         -P CheckDocsInstall.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --component docs --prefix "${PREFIX}"
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "installing the docs component failed")
endif()
set(expected "${PREFIX}/${DOCDIR}/html/index.html" "${PREFIX}/${DOCDIR}/html/namespaces.html")
if(QCH)
    list(APPEND expected "${PREFIX}/${QCH}")
endif()
foreach(file ${expected})
    if(NOT EXISTS "${file}")
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()
file(GLOB_RECURSE installed RELATIVE "${PREFIX}" "${PREFIX}/*")
foreach(file ${installed})
    if(NOT file MATCHES "^${DOCDIR}/html/" AND NOT file STREQUAL "${QCH}")
        message(FATAL_ERROR "the docs component installs something else: ${file}")
    endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
message(STATUS "docs installed: ${expected}")
