# Below the windows the screen areas and the desktop's widgets read the user, the rights, the settings and the
# connections from the desktop context they are given (funcs/HLFuncsDesktopContext.h), never from the process-wide
# holders: this script, run by the build over every source of screens/ and ui/ but the tests, stops the build at a
# call of HLCurrentUser(), HLDBConnectionOrMain or a use of adcMain, naming the file and line. The programs build
# their context where they start (desktop/, the programs' main files, the gallery's set-up), which keep the
# process-wide accessors; so do the two dialogs of the program's own connection, which come before any context
# (the login, which opens it, and the reconnect of a lost connection).
#   cmake -DSOURCE_DIR=<the source tree> -DSTAMP=<file written when clean> -P HLCheckContextAccessors.cmake
cmake_policy(VERSION 3.20)
if(NOT SOURCE_DIR OR NOT STAMP)
  message(FATAL_ERROR "HLCheckContextAccessors.cmake needs SOURCE_DIR and STAMP")
endif()

set(patterns "HLCurrentUser[ \t]*\\(" "HLDBConnectionOrMain" "adcMain")
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/screens/*.cpp ${SOURCE_DIR}/screens/*.h
     ${SOURCE_DIR}/ui/*.cpp ${SOURCE_DIR}/ui/*.h)
list(FILTER sources EXCLUDE REGEX "/tests/")
list(REMOVE_ITEM sources ui/dialogs/FormHLDBLogin.cpp ui/dialogs/FormHLDBReconnect.cpp)
set(found "")
foreach(source ${sources})
  file(READ ${SOURCE_DIR}/${source} content)
  foreach(pattern ${patterns})
    set(rest "${content}")
    set(offset 0)
    while(TRUE)
      string(REGEX MATCH "[^A-Za-z0-9_]${pattern}[^A-Za-z0-9_]" hit "${rest}")
      if(NOT hit)
        break()
      endif()
      string(FIND "${rest}" "${hit}" position)
      math(EXPR position "${position} + 1")
      string(SUBSTRING "${rest}" 0 ${position} before)
      string(REGEX MATCHALL "\n" breaks "${before}")
      list(LENGTH breaks count)
      math(EXPR offset "${offset} + ${count}")
      math(EXPR line "${offset} + 1")
      string(REGEX MATCH "[A-Za-z_]+" name "${hit}")
      list(APPEND found "${source}:${line}: ${name}")
      string(SUBSTRING "${rest}" ${position} -1 rest)
    endwhile()
  endforeach()
endforeach()

if(found)
  list(JOIN found "\n" lines)
  message(FATAL_ERROR "${lines}\nThe screen areas and widgets take the user, the rights, the settings and the "
                      "connections from the desktop context their window was given (funcs/HLFuncsDesktopContext.h: HLContextUser, "
                      "HLContextConnection, THLDesktopContext::HasRight), not from the process-wide accessors.")
endif()
file(WRITE ${STAMP} "")
