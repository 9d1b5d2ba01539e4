# Fails when a window file runs SQL of its own: a QSqlQuery, or a statement handed to Exec, ExecSql,
# ExecPrepared, QueryValue or an exec() call. Windows call the engines for every read and write; a grid's
# model is filled by an engine function. REMAINING names the files (relative to SRC) still allowed to; a
# name there that no longer runs SQL, or no longer exists, fails too, so that the list only shrinks.
# Run as: cmake -DSRC=<src folder> -DFOLDERS=<a;b> [-DREMAINING=<x.cpp;y.cpp>] -P <this file>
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
set(_stale "")
set(_unseen "${REMAINING}")
foreach(_folder IN LISTS FOLDERS)
  file(GLOB _files RELATIVE ${SRC} ${SRC}/${_folder}/*.h ${SRC}/${_folder}/*.cpp)
  foreach(_file IN LISTS _files)
    sql_lines(${_file} _found)
    if(_file IN_LIST REMAINING)
      list(REMOVE_ITEM _unseen ${_file})
      if(NOT _found)
        list(APPEND _stale ${_file})
      endif()
    else()
      string(APPEND _bad "${_found}")
    endif()
  endforeach()
endforeach()
if(_bad)
  message(FATAL_ERROR "A window runs SQL of its own; move the statement into an engine:\n${_bad}")
endif()
list(APPEND _stale ${_unseen})
if(_stale)
  message(FATAL_ERROR "Listed as still running SQL, but no window file of that name does; take it off the "
                      "list: ${_stale}")
endif()
