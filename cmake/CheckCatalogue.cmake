# Refreshes a copy of a committed catalogue from the sources, through the same lupdate project that
# qt_add_translations writes for the target, and compares the two with oxa_check_translations.
#   cmake -DLUPDATE=... -DCHECKER=... -DCATALOGUE=x_de.ts -DPROJECT_IN=<target>_project.cmake
#         [-DCONTEXT_SOURCE_DIR=dir] -DWORK_DIR=scratch -P CheckCatalogue.cmake
# With CONTEXT_SOURCE_DIR, every context must also name a class of those sources.
foreach(var LUPDATE CHECKER CATALOGUE PROJECT_IN WORK_DIR)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "CheckCatalogue: ${var} is not set")
    endif()
endforeach()
get_filename_component(name ${CATALOGUE} NAME)
get_filename_component(project_dir ${PROJECT_IN} DIRECTORY)
file(MAKE_DIRECTORY ${WORK_DIR})
file(COPY_FILE ${CATALOGUE} ${WORK_DIR}/${name})
execute_process(COMMAND ${CMAKE_COMMAND} -DIN_FILE=${PROJECT_IN} -DOUT_FILE=${WORK_DIR}/project.json
        -P ${GENERATE_PROJECT_SCRIPT}
    WORKING_DIRECTORY ${project_dir}/.. RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "could not write the lupdate project (${rc})")
endif()
execute_process(COMMAND ${LUPDATE} -silent -no-obsolete -project ${WORK_DIR}/project.json -ts ${WORK_DIR}/${name}
    RESULT_VARIABLE rc ERROR_VARIABLE lupdate_err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "lupdate failed (${rc}): ${lupdate_err}")
endif()
execute_process(COMMAND ${CHECKER} ${CATALOGUE} ${WORK_DIR}/${name} ${CONTEXT_SOURCE_DIR} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name} does not match its sources")
endif()
message(STATUS "${name}: every text current and translated")
