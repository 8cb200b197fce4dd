# A window, list or binding that offers a hook (a public std::function member, or a member of an alias of one) for part
# of its behaviour gets it filled where it is declared (an initializer with the sound default) or by whoever makes it
# (an assignment in a production file), so that in the programs no button stays disabled, no rule is skipped and no
# answer is dropped because a hook is empty; tests may still replace it. This script, run by the build over every
# header outside tests/, gallery/, bench/ and fuzz/, stops the build at such a member declared without an initializer
# and assigned in no production file, naming the file and line.
#
# Events are exempt: a notice to whoever listens (a command about to run, a changed filter, a step of a read), whose
# emptiness changes nothing the user sees, is declared as THLEvent<Signature> (core/HLEvent.h), or as a member of an
# alias of THLEvent; the check tells them by that type and nothing else (no naming convention).
#
# A member counts as assigned when a production source writes "x.Name =", "x->Name =", ".Name{" or "SetName(", or
# starts a statement with "Name =" (a constructor filling its own member, a registry its static). A member is public in a struct and after
# "public:"; the check reads the innermost "class", "struct" or access label before it.
#   cmake -DSOURCE_DIR=<the source tree> -DSTAMP=<file written when clean> -P HLCheckFilledHooks.cmake
cmake_policy(VERSION 3.20)
if(NOT SOURCE_DIR OR NOT STAMP)
  message(FATAL_ERROR "HLCheckFilledHooks.cmake needs SOURCE_DIR and STAMP")
endif()

set(headers "")
set(sources "")
foreach(folder core data desktop exchange funcs model platform reporting rest screens server service servicectl ui
               worktime)
  file(GLOB_RECURSE found_headers RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h)
  file(GLOB_RECURSE found_sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.cpp)
  list(APPEND headers ${found_headers})
  list(APPEND sources ${found_sources})
endforeach()
list(FILTER headers EXCLUDE REGEX "/(tests|gallery|bench|fuzz)/")
list(FILTER sources EXCLUDE REGEX "/(tests|gallery|bench|fuzz)/")

# A ";" of the code would split CMake's lists: it reads as the unit separator.
string(ASCII 31 end)
set(name "[A-Za-z_][A-Za-z0-9_]*")

# The names assigned anywhere in production, and the aliases of std::function (THLEvent is none of them).
set(assigned "")
set(function_aliases "")
foreach(file ${headers} ${sources})
  file(READ ${SOURCE_DIR}/${file} content)
  string(REPLACE ";" "${end}" content "${content}")
  string(REGEX MATCHALL "[.>]${name}[ \t]*(=[^=]|{)|[{}${end}\n):][ \t]*${name}[ \t]*=[^=]" hits "${content}")
  list(TRANSFORM hits REPLACE "^[^A-Za-z_]*(${name}).*$" "\\1")
  string(REGEX MATCHALL "Set${name}[ \t]*\\(" setters "${content}")
  list(TRANSFORM setters REPLACE "^Set(${name}).*$" "\\1")
  list(APPEND assigned ${hits} ${setters})
  if(file MATCHES "\\.h$")
    string(REGEX MATCHALL "using[ \t]+${name}[ \t\n]*=[ \t\n]*std::function[ \t]*<" aliases "${content}")
    list(TRANSFORM aliases REPLACE "^using[ \t]+(${name}).*$" "\\1")
    list(APPEND function_aliases ${aliases})
  endif()
endforeach()
list(REMOVE_DUPLICATES assigned)
list(REMOVE_ITEM function_aliases THLEvent)
list(JOIN function_aliases "|" alias_pattern)

# The members declared without an initializer in production headers.
function(hl_brace_depth text result)
  string(REGEX REPLACE "[^{]" "" opened "${text}")
  string(REGEX REPLACE "[^}]" "" closed "${text}")
  string(LENGTH "${opened}" opened)
  string(LENGTH "${closed}" closed)
  math(EXPR depth "${opened} - ${closed}")
  set(${result} ${depth} PARENT_SCOPE)
endfunction()
set(type "(std::function[ \t]*<[^${end}{}]*>|(${name}::)*(${alias_pattern}))")
set(found "")
foreach(header ${headers})
  file(READ ${SOURCE_DIR}/${header} content)
  if(NOT content MATCHES "std::function|${alias_pattern}")
    continue()
  endif()
  string(REGEX REPLACE "//[^\n]*" "" content "${content}")
  string(REPLACE ";" "${end}" content "${content}")
  string(REGEX REPLACE "enum[ \t]+(class|struct)" "enum" content "${content}")
  string(REGEX REPLACE "([<,][ \t]*)class" "\\1typename" content "${content}")
  string(REGEX MATCHALL "(^|[{}${end}:])[ \t\n]*((static|inline|mutable)[ \t\n]+)*${type}[ \t\n]+${name}[ \t\n]*${end}"
               declarations "${content}")
  foreach(declaration IN LISTS declarations)
    string(REGEX REPLACE "^.*[^A-Za-z0-9_](${name})[ \t\n]*${end}$" "\\1" member "${declaration}")
    if(member IN_LIST assigned)
      continue()
    endif()
    string(FIND "${content}" "${declaration}" position)
    if(declaration MATCHES "^[{}${end}:]")
      math(EXPR position "${position} + 1")
    endif()
    string(SUBSTRING "${content}" 0 ${position} before)
    hl_brace_depth("${before}" depth)
    # The innermost class, struct or access label at the member's own depth; a deeper declaration is a function's.
    set(rest "${before}")
    set(public FALSE)
    while(TRUE)
      string(REGEX MATCHALL "(public|protected|private)[ \t]*:|(class|struct)[ \t\n]+${name}[^${end}(){}]*{" scopes
                   "${rest}")
      if(NOT scopes)
        break()
      endif()
      list(POP_BACK scopes scope)
      string(FIND "${rest}" "${scope}" scope_position REVERSE)
      string(SUBSTRING "${rest}" 0 ${scope_position} rest)
      hl_brace_depth("${rest}" scope_depth)
      if(scope MATCHES "{$")
        math(EXPR scope_depth "${scope_depth} + 1")
      endif()
      if(scope_depth EQUAL depth)
        if(scope MATCHES "^(public|struct)")
          set(public TRUE)
        endif()
        break()
      elseif(scope_depth LESS depth)
        break()
      endif()
    endwhile()
    if(NOT public)
      continue()
    endif()
    string(REGEX MATCHALL "\n" newlines "${before}${declaration}")
    list(LENGTH newlines line)
    math(EXPR line "${line} + 1")
    list(APPEND found "${header}:${line}:${member}")
  endforeach()
endforeach()

set(report "")
foreach(entry ${found})
  string(REGEX REPLACE "^(.*:[0-9]+):(.*)$" "\\1: \\2 is empty in the programs" text "${entry}")
  list(APPEND report "${text}")
endforeach()

if(report)
  list(JOIN report "\n" report)
  message(NOTICE "${report}")
  message(FATAL_ERROR "A window's hook is filled where it is declared (the sound default as its "
                      "initializer) or by whoever makes the window; a notice to listeners is a THLEvent "
                      "(core/HLEvent.h).")
endif()
file(WRITE ${STAMP} "")
