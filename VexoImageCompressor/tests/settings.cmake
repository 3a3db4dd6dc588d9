# The compression settings view model: presets, manual values, output folder.
marlo_add_test(NAME marlo_app_settings_tests LABEL app
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/settings/SettingsTest.cpp
  LIBS marlo_app marlo_apputils_test_support marlo_gui_test_support Qt5::Test
  MAIN marlo_qt_test_main)
