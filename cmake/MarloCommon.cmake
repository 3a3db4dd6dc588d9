# Shared build settings: warnings, sanitizers and the test registration helper.

add_library(marlo_warnings INTERFACE)
target_compile_options(marlo_warnings INTERFACE -Wall -Wextra -Wpedantic
  $<$<BOOL:${MARLO_WERROR}>:-Werror>)

if(MARLO_SANITIZE)
  message(STATUS "Sanitizers: ${MARLO_SANITIZE}")
  add_compile_options(-fsanitize=${MARLO_SANITIZE} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${MARLO_SANITIZE})
  if(MARLO_SANITIZE MATCHES "thread")
    # Boost.Asio's fences are not instrumented; the warning says nothing about our code.
    add_compile_options(-Wno-tsan)
  endif()
endif()

# Debug info goes to .dwo files beside the objects, so the linker no longer
# copies it into every test program (the SDK's archive alone held 160 MB of
# it). Sanitizer builds keep it inline: their reports and file-named
# suppressions need it in the binary.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT MARLO_SANITIZE)
  add_compile_options($<$<CONFIG:Debug,RelWithDebInfo>:-gsplit-dwarf>)
endif()

# Without location views and statement frontiers (refinements of where, within
# one instruction, a variable's location or a statement begins) a unit
# compiles in a tenth less time; variables, types and line tables stay whole.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options($<$<CONFIG:Debug,RelWithDebInfo>:-gno-variable-location-views>
                      $<$<CONFIG:Debug,RelWithDebInfo>:-gno-statement-frontiers>)
endif()

# ThreadSanitizer builds keep line tables only (-g1): its reports and the
# suppressions need function names, files, lines and inlined frames, which
# -g1 holds as well as -g; the variable and type descriptions it drops took a
# third of each unit's compile time.
if(MARLO_SANITIZE MATCHES "thread")
  add_compile_options($<$<CONFIG:Debug,RelWithDebInfo>:-g1>)
  # -O1 is enough for ThreadSanitizer's reports and takes a fifth less time
  # to compile than -O2 for the instrumented libraries.
  add_compile_options($<$<CONFIG:RelWithDebInfo,Release>:-O1>)
endif()

# gold links a test program in a quarter of the CPU time ld.bfd takes, most
# of which went to reading the static archives.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=gold MARLO_LINKER_GOLD)
  if(MARLO_LINKER_GOLD)
    add_link_options(-fuse-ld=gold)
  endif()
endif()

# Test code (every target whose sources all lie in a tests/ or fuzz/ folder)
# is optimised less (-O1) and keeps line tables only (-g1): it is compiled
# once per run and read only in backtraces, and its units took two thirds of
# a clean build. The libraries under test keep the build type's flags.
function(marlo_compile_test_code_lightly dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(test_code FALSE)
    foreach(source IN LISTS sources)
      if(source MATCHES "^\\$<" OR source MATCHES "\\.(qrc|h|hpp)$")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} OUTPUT_VARIABLE path)
      if(path MATCHES "/(tests|fuzz)/")
        set(test_code TRUE)
      elseif(NOT path MATCHES "_autogen/|/CMakeFiles/|^${CMAKE_BINARY_DIR}/")
        set(test_code FALSE)
        break()
      endif()
    endforeach()
    if(test_code)
      target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O1>
                                               $<$<CONFIG:RelWithDebInfo>:-g1>)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    marlo_compile_test_code_lightly(${subdir})
  endforeach()
endfunction()

# libFuzzer harnesses (fuzz/): the whole build gets the fuzzer's coverage
# instrumentation and the address and undefined-behaviour sanitizers.
option(MARLO_BUILD_FUZZ "Build the libFuzzer harnesses of fuzz/ (clang only)" OFF)
if(MARLO_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "MARLO_BUILD_FUZZ needs clang (CC=clang CXX=clang++); fuzz/run sets it up")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Tests that exercise threads; a ThreadSanitizer build runs just these.
add_custom_target(marlo_concurrency_tests)

# marlo_add_race_test(NAME <test> TARGET <program> LABEL <label> SOURCE <file> [LIBS ...])
# A program holding one deliberate data race, built and run only under
# ThreadSanitizer. It passes only when the summary of the report names its own
# source file: a run blind to that kind of race fails, and so does one that
# stops at some other race first.
function(marlo_add_race_test)
  if(NOT MARLO_SANITIZE MATCHES "thread")
    return()
  endif()
  cmake_parse_arguments(T "" "NAME;TARGET;LABEL;SOURCE" "LIBS" ${ARGN})
  add_executable(${T_TARGET} ${T_SOURCE})
  target_link_libraries(${T_TARGET} PRIVATE ${T_LIBS} marlo_warnings)
  add_dependencies(marlo_concurrency_tests ${T_TARGET})
  add_test(NAME ${T_NAME} COMMAND ${T_TARGET})
  get_filename_component(file ${T_SOURCE} NAME)
  string(REPLACE "." "[.]" file ${file})
  set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABEL};concurrency"
    PASS_REGULAR_EXPRESSION "SUMMARY: ThreadSanitizer: data race [^ ]*/${file}:")
endfunction()

# Runs its arguments under Xvfb (two screens, xcb platform).
set(MARLO_XVFB_RUNNER ${CMAKE_CURRENT_LIST_DIR}/xvfb-run-test)

# marlo_add_test(NAME <target> LABEL <label> SOURCES ... [LIBS ...] [MAIN <lib>] [CONCURRENCY] [XVFB]
#                [ENVIRONMENT VAR=value ...] [TIMEOUT <seconds>])
# One GoogleTest executable per call; each test case is its own CTest test
# (and process), which the logging tests rely on. MAIN names a library holding
# main() in place of GoogleTest's (the Qt suites use marlo_qt_test_main).
# ENVIRONMENT is set for every test of the target (not for discovery);
# TIMEOUT bounds each of them, also where ctest is given no --timeout.
# XVFB runs every case on its own X server (label xvfb), for real windows.
function(marlo_add_test)
  cmake_parse_arguments(T "CONCURRENCY;XVFB" "NAME;LABEL;MAIN;TIMEOUT" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  if(NOT T_MAIN)
    set(T_MAIN GTest::gtest_main)
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} ${T_MAIN} GTest::gtest GTest::gmock marlo_warnings)
  set(labels ${T_LABEL})
  if(T_CONCURRENCY)
    list(APPEND labels concurrency)
    add_dependencies(marlo_concurrency_tests ${T_NAME})
  endif()
  if(T_XVFB)
    list(APPEND labels xvfb)
    # Discovery and every case go through the runner.
    set_property(TARGET ${T_NAME} PROPERTY CROSSCOMPILING_EMULATOR ${MARLO_XVFB_RUNNER})
  endif()
  gtest_discover_tests(${T_NAME}
    PROPERTIES LABELS "${T_LABEL}"
    DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  # Discovery cannot pass a list-valued property (it splits "a;b" into loose
  # arguments), so the full label list is set once the tests are known.
  set(labels_file "${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_labels.cmake")
  file(WRITE "${labels_file}"
    "if(${T_NAME}_TESTS)\n  set_tests_properties(\${${T_NAME}_TESTS} PROPERTIES LABELS \"${labels}\")\n")
  if(T_ENVIRONMENT)
    file(APPEND "${labels_file}"
      "  set_tests_properties(\${${T_NAME}_TESTS} PROPERTIES ENVIRONMENT \"${T_ENVIRONMENT}\")\n")
  endif()
  if(T_TIMEOUT)
    file(APPEND "${labels_file}"
      "  set_tests_properties(\${${T_NAME}_TESTS} PROPERTIES TIMEOUT ${T_TIMEOUT})\n")
  endif()
  file(APPEND "${labels_file}" "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${labels_file}")
endfunction()

# marlo_autogen_follows_sources(<target> <sources>...)
# With a globbed source list, moc runs again when a header joins or leaves
# the list, not only when a known one changes (the list file is rewritten
# only when it differs).
function(marlo_autogen_follows_sources target)
  string(REPLACE ";" "\n" source_list "${ARGN}")
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
  file(CONFIGURE OUTPUT ${list_file} CONTENT "${source_list}" @ONLY)
  set_property(TARGET ${target} APPEND PROPERTY AUTOGEN_TARGET_DEPENDS ${list_file})
endfunction()

# marlo_add_qml_test(NAME <target> LABEL <label> FILES <tst_x.qml> ... [SOURCES ...] [LIBS ...]
#                    [IMPORT_PATHS <dir|qrc:/path> ...] [XVFB] [ENVIRONMENT VAR=value ...])
# One Qt Quick Test runner per call; each QML file is its own CTest test
# <target>.<file name without .qml>, run in its own process with its own HOME
# and XDG folders and an application object. Engines import "marlo.base";
# SOURCES are compiled into the runner (static QuickTestSetup hooks there add
# import paths or context properties and keep a library's registration unit
# linked). Without XVFB the tests run offscreen with the software scene graph;
# XVFB runs them on Xvfb with xcb and Mesa's software GL (label xvfb), for
# OpenGL effects and real windows.
function(marlo_add_qml_test)
  cmake_parse_arguments(T "XVFB" "NAME;LABEL" "FILES;SOURCES;LIBS;IMPORT_PATHS;ENVIRONMENT" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  # An object library: its main() and static objects are always linked in.
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} marlo_quick_test_main marlo_warnings)
  set_target_properties(${T_NAME} PROPERTIES AUTOMOC ON)

  set(labels ${T_LABEL})
  set(environment ${T_ENVIRONMENT})
  set(runner)
  if(T_XVFB)
    list(APPEND labels xvfb)
    list(APPEND environment LIBGL_ALWAYS_SOFTWARE=1)
    set(runner ${MARLO_XVFB_RUNNER})
  endif()
  set(imports)
  foreach(path IN LISTS T_IMPORT_PATHS)
    list(APPEND imports -import ${path})
  endforeach()
  foreach(file IN LISTS T_FILES)
    get_filename_component(path ${file} ABSOLUTE)
    get_filename_component(stem ${file} NAME_WE)
    add_test(NAME ${T_NAME}.${stem}
      COMMAND ${runner} $<TARGET_FILE:${T_NAME}> -input ${path} ${imports}
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    # Only bounds a hang: what takes seconds alone took well over a minute on
    # two cores shared with busy work, rendering in software.
    set_tests_properties(${T_NAME}.${stem} PROPERTIES LABELS "${labels}" TIMEOUT 300)
    if(environment)
      set_tests_properties(${T_NAME}.${stem} PROPERTIES ENVIRONMENT "${environment}")
    endif()
  endforeach()
endfunction()
