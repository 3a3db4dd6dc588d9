# The settings view model base: restore protocol and the beta flag.
marlo_add_test(NAME marlo_apputils_settings_tests LABEL apputils
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/settings/SettingsViewModelTest.cpp
  LIBS marlo_apputils marlo_apputils_test_support marlo_gui_test_support Qt5::Test
  MAIN marlo_qt_test_main)
