# Fails when a window file runs SQL of its own: a QSqlQuery, or a statement handed to Exec, ExecSql,
# ExecPrepared, QueryValue or an exec() call. Windows call the engines for every read and write; a grid's
# model is filled by an engine function.
# Run as: cmake -DSRC=<src folder> -DFOLDERS=<a;b> -P <this file>
cmake_minimum_required(VERSION 3.25)
set(_patterns "QSqlQuery([^A-Za-z_]|$)" "(^|[^A-Za-z_])(Exec|ExecSql|ExecPrepared|QueryValue)[ \t]*\\("
              "(\\.|->)exec[ \t]*\\([ \t]*(QString|QLatin1String|\"|sql)")

# The lines of file that run SQL, one "  file: line" each.
function(sql_lines file out)
  set(_found "")
  file(STRINGS ${SRC}/${file} _lines)
  foreach(_line IN LISTS _lines)
    foreach(_pattern IN LISTS _patterns)
      if(_line MATCHES "${_pattern}")
        string(APPEND _found "  ${file}: ${_line}\n")
        break()
      endif()
    endforeach()
  endforeach()
  set(${out} "${_found}" PARENT_SCOPE)
endfunction()

set(_bad "")
foreach(_folder IN LISTS FOLDERS)
  file(GLOB _files RELATIVE ${SRC} ${SRC}/${_folder}/*.h ${SRC}/${_folder}/*.cpp)
  foreach(_file IN LISTS _files)
    sql_lines(${_file} _found)
    string(APPEND _bad "${_found}")
  endforeach()
endforeach()
if(_bad)
  message(FATAL_ERROR "A window runs SQL of its own; move the statement into an engine:\n${_bad}")
endif()
