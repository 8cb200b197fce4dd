# The process-wide settings objects (Configuration, SysConfiguration, GlobaluserConfiguration) are made, read and
# freed by the programs' start-up step alone (data/HLConfigGlobal.cpp, called through HLInitProgramStartupState):
# this script, run by the build over every source of the tree, tests, gallery, benchmarks and fuzz targets
# included, stops the build at any other assignment to one of them, naming the file and line. A window, list or
# request reads the settings of its context; a test writes a setting into the system row or the user's settings
# and lets the program read it.
#   cmake -DSOURCE_DIR=<the source tree> -DSTAMP=<file written when clean> -P HLCheckSettingsPointers.cmake
cmake_policy(VERSION 3.20)
if(NOT SOURCE_DIR OR NOT STAMP)
  message(FATAL_ERROR "HLCheckSettingsPointers.cmake needs SOURCE_DIR and STAMP")
endif()

set(pattern "(^|[^A-Za-z0-9_.>])(Sys|Globaluser)?Configuration[ \t]*=[^=]")
set(definition "^T(Sys|Globaluser)?Configuration\\* (Sys|Globaluser)?Configuration = nullptr,$")
set(sources "")
foreach(folder core data funcs model worktime rest server service servicectl ui reporting exchange screens desktop
               gallery platform tests bench fuzz)
  file(GLOB_RECURSE found_sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
  list(APPEND sources ${found_sources})
endforeach()
list(REMOVE_ITEM sources data/HLConfigGlobal.cpp)
set(found "")
foreach(source ${sources})
  file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "Configuration[ \t]*=")
  if(NOT lines)
    continue()
  endif()
  # one list element a line (a ";" of the code would split it)
  file(READ ${SOURCE_DIR}/${source} content)
  string(REPLACE ";" "," content "${content}")
  string(REPLACE "[" "<" content "${content}")
  string(REPLACE "]" ">" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(line 0)
  foreach(text IN LISTS lines)
    math(EXPR line "${line} + 1")
    string(REGEX REPLACE "//.*$" "" code "${text}")
    if(code MATCHES "${definition}" AND source MATCHES "^data/HLConfig")
      continue()
    endif()
    if(code MATCHES "${pattern}")
      list(APPEND found "${source}:${line}: ${text}")
    endif()
  endforeach()
endforeach()

if(found)
  list(JOIN found "\n" report)
  message(FATAL_ERROR "${report}\nThe settings objects are the start-up step's (HLInitProgramStartupState): read "
                      "the settings of the context, or write them into the system row or the user's settings.")
endif()
file(WRITE ${STAMP} "")
