# cmake -P script: a module author's first module. Installs the package into a scratch prefix, copies the
# guide's notes module into a fresh directory, runs the guide's shell block as written there, and has the
# installed workstation load the module and show its view.
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
set(fresh ${WORK_DIR}/fresh)

include(${CMAKE_CURRENT_LIST_DIR}/RunStep.cmake)

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
file(MAKE_DIRECTORY ${fresh})
file(COPY ${SOURCE_DIR}/examples/notes_module DESTINATION ${fresh})

# The block after the marker in the guide's module section, every line of it.
file(READ ${SOURCE_DIR}/docs/module-guide.md guide)
string(FIND "${guide}" "<!-- build-and-load -->" marker)
if(marker EQUAL -1)
    message(FATAL_ERROR "the guide has no build-and-load block")
endif()
string(SUBSTRING "${guide}" ${marker} -1 guide)
string(REGEX MATCH "```sh\n([^`]*)```" block "${guide}")
set(steps "${CMAKE_MATCH_1}")
if(NOT steps MATCHES "oxa_workstation")
    message(FATAL_ERROR "the guide's block does not start the workstation:\n${steps}")
endif()
# The workstation's line runs as written, told to take a screenshot, log and quit.
string(REGEX REPLACE "(\"\\$PREFIX/bin/oxa_workstation\"[^\n]*)"
       "\\1 --quit-after 4000 --screenshot \"$SHOT\" --log \"$LOG\" --options \"$OPTIONS\" --station-settings \"$STATION\""
       steps "${steps}")
file(WRITE ${WORK_DIR}/steps.sh "set -e\n${steps}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env PREFIX=${prefix} SHOT=${WORK_DIR}/workstation.png
        LOG=${WORK_DIR}/native.log OPTIONS=${WORK_DIR}/options.ini STATION=${WORK_DIR}/station.ini
        sh -x ${WORK_DIR}/steps.sh
    WORKING_DIRECTORY ${fresh} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the guide's steps failed (${result}):\n${out}\n${err}")
endif()

# Loaded from the installed module folder, its view shown, its options saved with the others.
file(GLOB installed ${prefix}/lib*/oxa_workstation/modules/libnotes_module.so ${prefix}/lib/*/oxa_workstation/modules/libnotes_module.so)
if(NOT installed)
    message(FATAL_ERROR "the guide's steps installed no module into the workstation's module folder:\n${out}\n${err}")
endif()
file(READ ${WORK_DIR}/native.log log)
if(NOT log MATCHES "Module loaded: Notes from [^\n]*/oxa_workstation/modules/libnotes_module.so, showing Notes")
    message(FATAL_ERROR "the workstation did not load the notes module:\n${log}\n${err}")
endif()
if(log MATCHES "Module not loaded")
    message(FATAL_ERROR "the workstation refused a module:\n${log}")
endif()
file(READ ${WORK_DIR}/options.ini options)
if(NOT options MATCHES "NotesOptionsProvider-fontSize=12")
    message(FATAL_ERROR "the notes module's options were not saved:\n${options}")
endif()
if(NOT EXISTS ${WORK_DIR}/workstation.png)
    message(FATAL_ERROR "no screenshot")
endif()
