# Shell and autostart. The shell tests start a small program that records
# the arguments it receives.
add_executable(marlo_argv_recorder ${CMAKE_CURRENT_LIST_DIR}/shell/ArgvRecorder.cpp)
target_link_libraries(marlo_argv_recorder PRIVATE marlo_warnings)

marlo_add_test(NAME marlo_base_shell_tests LABEL base
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/shell/ShellTest.cpp
  MAIN marlo_qt_test_main)
target_compile_definitions(marlo_base_shell_tests PRIVATE
  MARLO_ARGV_RECORDER="$<TARGET_FILE:marlo_argv_recorder>")
add_dependencies(marlo_base_shell_tests marlo_argv_recorder)
