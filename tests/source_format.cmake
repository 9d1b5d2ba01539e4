# Fails when a source file of the project differs from what clang-format makes of it with the repository's
# .clang-format, naming each file and line. Run as: cmake -DROOT=<repository> -DCLANG_FORMAT=<program> -P <this file>
if(NOT CLANG_FORMAT OR NOT EXISTS "${CLANG_FORMAT}")
  message(FATAL_ERROR "clang-format is not installed: the format of the sources cannot be checked")
endif()
file(GLOB_RECURSE _files RELATIVE ${ROOT} ${ROOT}/src/*.cpp ${ROOT}/src/*.h ${ROOT}/tests/*.cpp ${ROOT}/tests/*.h
     ${ROOT}/bench/*.cpp ${ROOT}/bench/*.h ${ROOT}/bench/*.c)
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror --style=file ${_files}
                WORKING_DIRECTORY ${ROOT} RESULT_VARIABLE _result ERROR_VARIABLE _errors)
if(NOT _result EQUAL 0)
  message("${_errors}")
  message(FATAL_ERROR "These lines are not laid out as .clang-format says: run clang-format -i on their files.")
endif()
