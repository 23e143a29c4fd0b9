# Runs the API reference's Doxygen configuration on one fixture header and succeeds only when Doxygen
# refuses it for naming the undocumented member, so a setting that hides bare members (and with them the
# gate's findings) fails the suite.
#   cmake -DDOXYGEN=<doxygen> -DDOXYFILE=<configured Doxyfile> -DFIXTURE=<header> -DMEMBER=<name>
#         -DWORK=<scratch dir> -P CheckDocsGate.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/Doxyfile"
    "@INCLUDE = ${DOXYFILE}\n"
    "INPUT = ${FIXTURE}\n"
    "USE_MDFILE_AS_MAINPAGE =\n"
    "OUTPUT_DIRECTORY = ${WORK}\n"
    "GENERATE_QHP = NO\n")
execute_process(COMMAND "${DOXYGEN}" "${WORK}/Doxyfile"
    WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(result EQUAL 0)
    message(FATAL_ERROR "the docs gate accepted a header with the undocumented member ${MEMBER}")
endif()
string(FIND "${out}${err}" "${MEMBER}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "the docs gate failed, but not on ${MEMBER}:\n${out}${err}")
endif()
message(STATUS "the docs gate refuses the undocumented member ${MEMBER}")
