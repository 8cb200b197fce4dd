# One library target per folder: every .cpp directly in the folder belongs to it. The libraries are static, or
# shared objects with HL_SHARED_LIBS (the sanitizer build: linking the libraries whole into every test program
# with debug information and the sanitizers' runtime would take many gigabytes).
if(HL_SHARED_LIBS)
  set(HL_LIBRARY_KIND SHARED)
else()
  set(HL_LIBRARY_KIND STATIC)
endif()

# Tests: the tests/*.cpp of a folder become one test program per set of labels, registered with CTest case by case.

# hl_add_library(<target> [HEADLESS] DEPS ...)
# A library is headless, and must not reach Qt Widgets (nor PrintSupport or Charts, which stand on it) through its
# links, unless it is a Qt half: its folder is named "widgets" (an area's or a subsystem's widgets beside its
# headless part), or it lies in ui/ (the controls and dialogs) or desktop/ (the programs' windows). A library in
# ui/ that is headless all the same (the list core) says HEADLESS. hl_check_headless_libraries, run at the end
# of the configure step, walks the links.
function(hl_add_library target)
  cmake_parse_arguments(ARG "HEADLESS" "" "DEPS" ${ARGN})
  file(RELATIVE_PATH folder_path ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  get_filename_component(folder_name ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  if(ARG_HEADLESS OR (NOT folder_name STREQUAL "widgets" AND NOT folder_path MATCHES "^(ui|desktop)(/|$)"))
    set_property(GLOBAL APPEND PROPERTY HL_HEADLESS_LIBRARIES ${target})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  # A program's main file ("<program>_main.cpp") is not part of the library.
  list(FILTER sources EXCLUDE REGEX "_main\\.cpp$")
  if(sources)
    add_library(${target} ${HL_LIBRARY_KIND} ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# The Qt modules a headless library must not reach.
set(HL_WIDGETS_MODULES Qt6::Widgets Qt::Widgets Qt6::PrintSupport Qt::PrintSupport Qt6::Charts Qt::Charts)

# Stops the configure step when a headless library (above) reaches one of HL_WIDGETS_MODULES through its links
# (LINK_LIBRARIES and INTERFACE_LINK_LIBRARIES, followed through every target, ours and imported), naming the
# library and the path of links. Called once all folders are read (cmake_language(DEFER) in the top
# CMakeLists.txt).
function(hl_check_headless_libraries)
  # Imported targets are seen in the folder that finds them: the Qt modules are found here as well, so that the
  # walk follows them (Qt Charts and PrintSupport stand on Widgets); other imported targets end the walk.
  find_package(Qt6 6.4 REQUIRED COMPONENTS Gui Widgets PrintSupport Charts)
  get_property(headless GLOBAL PROPERTY HL_HEADLESS_LIBRARIES)
  foreach(library ${headless})
    set(queue ${library})
    set(seen ${library})
    string(MAKE_C_IDENTIFIER "${library}" key)
    set(path_${key} ${library})
    while(queue)
      list(POP_FRONT queue node)
      string(MAKE_C_IDENTIFIER "${node}" node_key)
      set(links "")
      get_target_property(type ${node} TYPE)
      if(NOT type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(direct ${node} LINK_LIBRARIES)
        if(direct)
          list(APPEND links ${direct})
        endif()
      endif()
      get_target_property(interface ${node} INTERFACE_LINK_LIBRARIES)
      if(interface)
        list(APPEND links ${interface})
      endif()
      foreach(link ${links})
        # A static library's private links appear as $<LINK_ONLY:...>; other generator expressions are left out.
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
        if(link MATCHES "^\\$<|^::@" OR link IN_LIST seen)
          continue()
        endif()
        list(APPEND seen ${link})
        string(MAKE_C_IDENTIFIER "${link}" link_key)
        set(path_${link_key} "${path_${node_key}} -> ${link}")
        if(link IN_LIST HL_WIDGETS_MODULES)
          message(FATAL_ERROR "The headless library ${library} reaches ${link}: ${path_${link_key}}. Its widgets "
                              "belong in the widgets/ folder beside it.")
        endif()
        if(TARGET ${link})
          list(APPEND queue ${link})
        endif()
      endforeach()
    endwhile()
  endforeach()
endfunction()

# The test programs of the tests labelled "unit" (with what they run), and those of the tests that `make
# test-sanitize` runs: the unit tests, the SQLite tests and the widget tests (labels "unit", "sqlite", "ui"; not the
# load tests, label "soak").
add_custom_target(hl_unit_tests)
add_custom_target(hl_sanitize_tests)

# hl_add_tests(<library> [LABEL <label>] [DIR <folder>] [DEPS ...])
# The test files are <folder>/*.cpp, by default the tests/ folder beside the library's sources.
# A test file may name its own labels in a first-line comment: "// labels: sqlite http".
# The test files of a folder that have the same labels form one test program (linking is what a build of the
# tests spends most of its time and disk on); CTest still runs and shows every single test, named
# "<folder>.<suite>.<test>" and labelled as its file says. A file that needs a process of its own (a test that ends
# the program, state set up by the program's start) says so in a comment among its first lines:
# "// test program of its own".
function(hl_add_tests library)
  cmake_parse_arguments(ARG "" "LABEL;DIR" "DEPS" ${ARGN})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  endif()
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  # Programs are named by the folder's path, as several folders end in the same name (server, rest/server).
  file(RELATIVE_PATH folder_path ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" program_prefix "${folder_path}")
  file(GLOB tests CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  hl_write_kind_suites(kind_tests ${ARG_DIR})
  list(APPEND tests ${kind_tests})
  set(groups "")
  foreach(test_source ${tests})
    file(STRINGS ${test_source} first_lines LIMIT_COUNT 3)
    list(GET first_lines 0 first_line)
    set(labels ${ARG_LABEL})
    if(first_line MATCHES "^// labels: (.*)$")
      string(REPLACE " " ";" labels "${CMAKE_MATCH_1}")
    endif()
    set(group_labels ${labels})
    list(SORT group_labels)
    string(REPLACE ";" "_" group "${group_labels}")
    if(first_lines MATCHES "// test program of its own")
      # Named as the file, as such a test may check its program's name.
      get_filename_component(name ${test_source} NAME_WE)
      set(group ${name})
      set(group_${group}_program ${folder}_${name})
    endif()
    if(NOT group IN_LIST groups)
      list(APPEND groups ${group})
      set(group_${group}_labels ${labels})
    endif()
    list(APPEND group_${group}_sources ${test_source})
  endforeach()
  foreach(group ${groups})
    set(exe ${program_prefix}_tests_${group})
    if(group_${group}_program)
      set(exe ${group_${group}_program})
    endif()
    set(labels ${group_${group}_labels})
    add_executable(${exe} ${group_${group}_sources})
    target_link_libraries(${exe} PRIVATE ${library} ${ARG_DEPS} hl_test_support GTest::gmock GTest::gtest_main)
    set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    # As `ctest -L unit` picks them: a label that holds "unit".
    if(labels MATCHES "unit")
      add_dependencies(hl_unit_tests ${exe})
    endif()
    if(("unit" IN_LIST labels OR "sqlite" IN_LIST labels OR "ui" IN_LIST labels) AND NOT "soak" IN_LIST labels)
      add_dependencies(hl_sanitize_tests ${exe})
    endif()
    foreach(test_source ${group_${group}_sources})
      set_property(GLOBAL PROPERTY HL_TEST_PROGRAM_${test_source} ${exe})
    endforeach()
    # Firebird 3 does not take concurrent schema changes in one database well ("table id ... is not
    # defined"): the tests that share the test server's database run one at a time; those that make a
    # database file of their own (label "owndb") run in parallel like the other kinds.
    set(locks "")
    if("firebird" IN_LIST labels AND NOT "owndb" IN_LIST labels)
      set(locks RESOURCE_LOCK firebird)
    endif()
    # The tests that run the service program (label "statusblock") run one at a time; each test program gives the
    # service's status block a name of its own, so that runs beside each other on one machine never share it. The
    # lock goes first among the properties: the discovered tests get them as one flat list, in which a list of
    # several labels does not stay one value.
    if("statusblock" IN_LIST labels)
      set(locks RESOURCE_LOCK statusblock)
    endif()
    gtest_discover_tests(${exe}
      TEST_PREFIX "${folder}."
      TEST_LIST ${exe}_TESTS
      PROPERTIES ${locks}
      DISCOVERY_TIMEOUT 60)
    # The discovery passes its properties on as a flat list, which would keep only the first of several labels:
    # the labels are set by a file of their own, read after the discovered tests.
    set(label_file ${CMAKE_CURRENT_BINARY_DIR}/${exe}_labels.cmake)
    file(WRITE ${label_file}
      "if(${exe}_TESTS)\n  set_tests_properties(\${${exe}_TESTS} PROPERTIES LABELS \"${labels}\")\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${label_file})
  endforeach()
endfunction()

# hl_test_program(<variable> <test file>): the test program that holds a test file (a full path), for the
# links, definitions and dependencies that only some tests need.
function(hl_test_program variable test_source)
  get_property(exe GLOBAL PROPERTY HL_TEST_PROGRAM_${test_source})
  if(NOT exe)
    message(FATAL_ERROR "no test program holds ${test_source}")
  endif()
  set(${variable} ${exe} PARENT_SCOPE)
endfunction()

# hl_kind_suite(<suite header> [NAMESPACE <namespace>] SUITES <suite>... KINDS <kind>... [OWNDB])
# A suite written once (a header of the folder's tests/ with value-parameterised tests over a THLDBKind) and run
# on each of the database kinds sqlite, postgres, mariadb, firebird: hl_add_tests of the same folder writes one
# test file per kind into the build tree, "<header without Suite.h>_<kind>_test.cpp", labelled with the kind
# ("firebird owndb" with OWNDB: the suite makes a Firebird database file of its own). The tests are named
# "Kinds/<suite>.<test>/<PG|MYSQL|FB|SQLITE>". Call it before hl_add_tests.
function(hl_kind_suite header)
  cmake_parse_arguments(ARG "OWNDB" "NAMESPACE" "SUITES;KINDS" ${ARGN})
  if(NOT ARG_SUITES OR NOT ARG_KINDS)
    message(FATAL_ERROR "hl_kind_suite(${header}): SUITES and KINDS are needed")
  endif()
  string(REPLACE ";" "," suites "${ARG_SUITES}")
  string(REPLACE ";" "," kinds "${ARG_KINDS}")
  set(owndb "")
  if(ARG_OWNDB)
    set(owndb owndb)
  endif()
  set_property(DIRECTORY APPEND PROPERTY HL_KIND_SUITES "${header}|${ARG_NAMESPACE}|${suites}|${kinds}|${owndb}")
endfunction()

# Writes the per-kind test files of the folder's hl_kind_suite calls; their paths go to <variable>.
function(hl_write_kind_suites variable tests_dir)
  file(RELATIVE_PATH tests_path ${PROJECT_SOURCE_DIR} ${tests_dir})
  set(enum_sqlite hldbSQLite)
  set(enum_postgres hldbPostgreSQL)
  set(enum_mariadb hldbMySQL)
  set(enum_firebird hldbFirebird)
  set(written "")
  get_property(entries DIRECTORY PROPERTY HL_KIND_SUITES)
  foreach(entry ${entries})
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 header)
    list(GET fields 1 namespace)
    list(GET fields 2 suites)
    list(GET fields 3 kinds)
    list(GET fields 4 owndb)
    string(REPLACE "," ";" suites "${suites}")
    string(REPLACE "," ";" kinds "${kinds}")
    string(REGEX REPLACE "Suite\\.h$" "" base "${header}")
    foreach(kind ${kinds})
      if(NOT DEFINED enum_${kind})
        message(FATAL_ERROR "hl_kind_suite(${header}): unknown kind ${kind}")
      endif()
      set(labels ${kind})
      if(kind STREQUAL "firebird" AND owndb)
        set(labels "firebird owndb")
      endif()
      set(content "// labels: ${labels}\n// Written by hl_add_tests from the hl_kind_suite list of the folder's CMakeLists.txt.\n")
      string(APPEND content "#include \"${tests_path}/${header}\"\n#include \"tests/support/HLDBTestServers.h\"\n\n")
      if(namespace)
        string(APPEND content "namespace ${namespace} {\n")
      endif()
      foreach(suite ${suites})
        string(APPEND content "INSTANTIATE_TEST_SUITE_P(Kinds, ${suite}, ::testing::Values(${enum_${kind}}),\n"
          "                         [](const ::testing::TestParamInfo<THLDBKind>& kind) {\n"
          "                             return std::string(::hl::test::TestServerEnvKind(kind.param));\n"
          "                         });\n")
      endforeach()
      if(namespace)
        string(APPEND content "} // namespace ${namespace}\n")
      endif()
      set(file ${CMAKE_CURRENT_BINARY_DIR}/kind_tests/${base}_${kind}_test.cpp)
      file(CONFIGURE OUTPUT ${file} CONTENT "${content}" @ONLY)
      list(APPEND written ${file})
    endforeach()
  endforeach()
  set(${variable} ${written} PARENT_SCOPE)
endfunction()
