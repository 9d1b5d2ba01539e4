# Fails when a file of a GUI-free layer includes a widgets header by its module path (<QtWidgets/QWidget>, which
# the compiler finds through Qt's own include root) or climbs out of its folder ("../cpos_quick.h"): the include
# roots of the build stop every other way up. Run as: cmake -DSRC=<src folder> -DFOLDERS=<a;b> -P <this file>
set(_bad "")
foreach(_folder IN LISTS FOLDERS)
  file(GLOB _files ${SRC}/${_folder}/*.h ${SRC}/${_folder}/*.cpp ${SRC}/${_folder}/*.in)
  foreach(_file IN LISTS _files)
    file(STRINGS ${_file} _includes REGEX "^[ \t]*#[ \t]*include")
    foreach(_line IN LISTS _includes)
      if(_line MATCHES "QtWidgets" OR _line MATCHES "[\"<]\\.\\.")
        string(APPEND _bad "  ${_file}: ${_line}\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(_bad)
  message(FATAL_ERROR "A GUI-free layer reaches for a widget or out of its folder:\n${_bad}")
endif()
