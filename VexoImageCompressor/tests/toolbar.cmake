# The toolbar's compression settings: format, mode, target size and unit.
marlo_add_test(NAME marlo_app_toolbar_tests LABEL app
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/toolbar/AdvancedCompressingSettingsTest.cpp
  LIBS marlo_app marlo_apputils_test_support marlo_gui_test_support marlo_fixture_server Qt5::Test
  MAIN marlo_qt_test_main)
