# Below the windows the screen areas and the desktop's widgets read the user, the rights, the settings and the
# connections from the desktop context they are given (funcs/HLFuncsDesktopContext.h), never from the process-wide
# holders: this script, run by the build over every source of screens/ and ui/ but the tests, stops the build at a
# call of HLCurrentUser(), HLDBConnectionOrMain, a use of adcMain or a read of the process-wide settings objects
# (SysConfiguration, Configuration, or through their readers HLSysConfigurationValue and HLReadSysConfiguration),
# naming the file and line. The programs build their context where they start
# (desktop/, the programs' main files, the gallery's set-up), which keep the process-wide accessors; so do the two
# dialogs of the program's own connection, which come before any context (the login, which opens it, and the
# reconnect of a lost connection), and the places that load and save the settings themselves: the reset, copy and
# reload of the user's own settings and the work-time configuration dialog.
#   cmake -DSOURCE_DIR=<the source tree> -DSTAMP=<file written when clean> -P HLCheckContextAccessors.cmake
cmake_policy(VERSION 3.20)
if(NOT SOURCE_DIR OR NOT STAMP)
  message(FATAL_ERROR "HLCheckContextAccessors.cmake needs SOURCE_DIR and STAMP")
endif()

set(settings_patterns "SysConfiguration" "Configuration" "HLSysConfigurationValue" "HLReadSysConfiguration")
set(patterns "HLCurrentUser[ \t]*\\(" "HLDBConnectionOrMain" "adcMain" ${settings_patterns})
# the places that load and save the settings (see above)
set(settings_places ui/HLFuncsUserSettings.cpp ui/HLFuncsUserSettingsDB.cpp
                    screens/worktimemaster/widgets/FormWTConfig.cpp)
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/screens/*.cpp ${SOURCE_DIR}/screens/*.h
     ${SOURCE_DIR}/ui/*.cpp ${SOURCE_DIR}/ui/*.h)
list(FILTER sources EXCLUDE REGEX "/tests/")
list(REMOVE_ITEM sources ui/dialogs/FormHLDBLogin.cpp ui/dialogs/FormHLDBReconnect.cpp)
set(found "")
foreach(source ${sources})
  file(READ ${SOURCE_DIR}/${source} content)
  foreach(pattern ${patterns})
    if(source IN_LIST settings_places AND pattern IN_LIST settings_patterns)
      continue()
    endif()
    set(rest "${content}")
    set(offset 0)
    while(TRUE)
      string(REGEX MATCH "[^A-Za-z0-9_\"]${pattern}[^A-Za-z0-9_\"\\]" hit "${rest}")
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
                      "HLContextConnection, THLDesktopContext::HasRight; funcs/HLFuncsDesktopSettings.h: "
                      "HLContextSystemSettings, HLContextUserSettings), not from the process-wide accessors.")
endif()
file(WRITE ${STAMP} "")
