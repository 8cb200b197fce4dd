# One library target per folder: every .cpp directly in the folder belongs to it.
# Tests: every tests/*.cpp becomes one test program, registered with CTest case by case.

function(hl_add_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  # A program's main file ("<program>_main.cpp") is not part of the library.
  list(FILTER sources EXCLUDE REGEX "_main\\.cpp$")
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# hl_add_tests(<library> [LABEL <label>] [DIR <folder>] [DEPS ...])
# The test files are <folder>/*.cpp, by default the tests/ folder beside the library's sources.
# A test file may name its own labels in a first-line comment: "// labels: sqlite http".
function(hl_add_tests library)
  cmake_parse_arguments(ARG "" "LABEL;DIR" "DEPS" ${ARGN})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  endif()
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  file(GLOB tests CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  foreach(test_source ${tests})
    get_filename_component(name ${test_source} NAME_WE)
    set(exe ${folder}_${name})
    add_executable(${exe} ${test_source})
    target_link_libraries(${exe} PRIVATE ${library} ${ARG_DEPS} GTest::gmock GTest::gtest_main)
    set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    file(STRINGS ${test_source} first_line LIMIT_COUNT 1)
    set(labels ${ARG_LABEL})
    if(first_line MATCHES "^// labels: (.*)$")
      string(REPLACE " " ";" labels "${CMAKE_MATCH_1}")
    endif()
    # Firebird 3 does not take concurrent schema changes in one database well ("table id ... is not
    # defined"): the tests that share the test server's database run one at a time; those that make a
    # database file of their own (label "owndb") run in parallel like the other kinds.
    set(locks "")
    if("firebird" IN_LIST labels AND NOT "owndb" IN_LIST labels)
      set(locks RESOURCE_LOCK firebird)
    endif()
    # The tests that run the service program share the machine's one service status block (label "statusblock"):
    # they run one at a time. The lock goes first among the properties: the discovered tests get them as one flat
    # list, in which a list of several labels does not stay one value.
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
