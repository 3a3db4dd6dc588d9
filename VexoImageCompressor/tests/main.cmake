# The main view model: inputs to items, counts, deletion, filter and links.
marlo_add_test(NAME marlo_app_main_tests LABEL app
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/main/MainTest.cpp ${CMAKE_CURRENT_LIST_DIR}/main/FileCalls.cpp
  LIBS marlo_app marlo_apputils_test_support marlo_apputils_analytics_probe marlo_feedback_test_support
    marlo_fixture_server Qt5::Test
  MAIN marlo_qt_test_main)
# Stands in for C library entries, declared without the system headers that
# the other sources of a unity build bring.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/main/FileCalls.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
