# The desktop's handlers run behind their own boundary (ui/qdHLConnect.h), so that an exception out of one is shown
# before it could cross Qt's frames: this script, run by the build over every source of ui/, the areas' widgets,
# reporting/, desktop/ and gallery/ but the tests, stops the build at a bare QObject::connect, a QTimer::singleShot or a menu
# action given a lambda without HLGuarded, naming the file and line; they go through HLConnect, HLSingleShot and
# HLGuarded instead.
#   cmake -DSOURCE_DIR=<the source tree> -DSTAMP=<file written when clean> -P HLCheckGuardedHandlers.cmake
cmake_policy(VERSION 3.20)
if(NOT SOURCE_DIR OR NOT STAMP)
  message(FATAL_ERROR "HLCheckGuardedHandlers.cmake needs SOURCE_DIR and STAMP")
endif()

set(patterns "[^A-Za-z0-9_.>:~]connect[ \t]*\\(" "QObject::connect[ \t]*\\(" "QTimer::singleShot[ \t]*\\("
             "addAction\\([^<]*,[ \t]*<")
set(sources "")
foreach(folder ui screens reporting desktop gallery)
  file(GLOB_RECURSE found_sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
  if(folder STREQUAL "screens") # the widgets, not the areas' headless halves
    list(FILTER found_sources INCLUDE REGEX "/widgets/")
  endif()
  list(APPEND sources ${found_sources})
endforeach()
list(FILTER sources EXCLUDE REGEX "/tests/")
list(REMOVE_ITEM sources ui/qdHLConnect.h)
set(found "")
foreach(source ${sources})
  # one list element a line (a ";" of the code would split it, a "[" or "]" join lines: a lambda's "[" reads "<")
  file(READ ${SOURCE_DIR}/${source} content)
  string(REPLACE ";" "," content "${content}")
  string(REPLACE "[" "<" content "${content}")
  string(REPLACE "]" ">" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(line 0)
  foreach(text IN LISTS lines)
    math(EXPR line "${line} + 1")
    string(REGEX REPLACE "//.*$" "" code " ${text}")
    if(code MATCHES "HLGuarded\\(|HLConnect\\(")
      continue()
    endif()
    foreach(pattern ${patterns})
      if(code MATCHES "${pattern}")
        list(APPEND found "${source}:${line}: ${text}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(found)
  list(JOIN found "\n" report)
  message(FATAL_ERROR "${report}\nA handler of the desktop runs behind its boundary: connect through HLConnect, start "
                      "timers through HLSingleShot and give menu actions HLGuarded(...) (ui/qdHLConnect.h).")
endif()
file(WRITE ${STAMP} "")
