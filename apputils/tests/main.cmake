# The main view model base: the application database, its backup and the
# services it drives.
marlo_add_test(NAME marlo_apputils_main_tests LABEL apputils
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/main/MainViewModelTest.cpp
  LIBS marlo_apputils marlo_apputils_analytics_probe marlo_fixture_server Qt5::Test
  MAIN marlo_qt_test_main)
set_target_properties(marlo_apputils_main_tests PROPERTIES AUTOMOC ON)
