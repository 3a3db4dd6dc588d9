# The QML lists, with a test delegate and notifications pushed from C++.
marlo_add_qml_test(NAME marlo_notification_quick_tests LABEL notification
  FILES ${CMAKE_CURRENT_LIST_DIR}/quick/tst_List.qml
        ${CMAKE_CURRENT_LIST_DIR}/quick/tst_FullList.qml
        ${CMAKE_CURRENT_LIST_DIR}/quick/tst_Module.qml
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/quick/QuickSetup.cpp
  LIBS marlo_notification)

# The two lists drawn on a real X screen, grabbed into <build>/screenshots.
marlo_add_qml_test(NAME marlo_notification_screen_tests LABEL notification XVFB
  FILES ${CMAKE_CURRENT_LIST_DIR}/screen/tst_Screens.qml
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/quick/QuickSetup.cpp
  LIBS marlo_notification
  ENVIRONMENT MARLO_SCREENSHOTS=${CMAKE_BINARY_DIR}/screenshots)
