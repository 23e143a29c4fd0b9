# cmake -P script behind the format targets: clang-format over the project's C++ files under git.
cmake_minimum_required(VERSION 3.22)
#   -DCLANG_FORMAT=<program> -DSOURCE_DIR=<project> -DMODE=fix|check
execute_process(COMMAND git ls-files -- "*.cpp" "*.h"
    WORKING_DIRECTORY ${SOURCE_DIR}
    OUTPUT_VARIABLE files
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the format targets need a git checkout of the project")
endif()
string(REPLACE "\n" ";" files "${files}")
list(FILTER files EXCLUDE REGEX "^$")

if(MODE STREQUAL "fix")
    set(arguments -i)
else()
    set(arguments --dry-run --Werror)
endif()
execute_process(COMMAND ${CLANG_FORMAT} --style=file ${arguments} ${files}
    WORKING_DIRECTORY ${SOURCE_DIR}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "files differ from .clang-format; 'cmake --build <dir> --target format' rewrites them")
endif()
