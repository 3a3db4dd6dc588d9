# The desktop notification and colour-scheme facades.
marlo_add_test(NAME marlo_gui_system_tests LABEL gui
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/system/SystemNotificationCenterTest.cpp
  LIBS marlo_gui marlo_gui_test_support
  MAIN marlo_qt_test_main)
