# A main window on a real X screen of 1280x1024, drawn with Mesa's software
# OpenGL; its windows are grabbed into <build>/screenshots.
marlo_add_test(NAME marlo_mvvm_screen_tests LABEL mvvm XVFB
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/screen/MainWindowScreenTest.cpp
  LIBS marlo_mvvm Qt5::Test marlo_x_server_view
  MAIN marlo_qt_test_main
  ENVIRONMENT MARLO_XVFB_SCREEN=1280x1024x24)
target_compile_definitions(marlo_mvvm_screen_tests PRIVATE
  MARLO_MVVM_TEST_QML="${CMAKE_CURRENT_LIST_DIR}/screen"
  MARLO_SCREENSHOTS="${CMAKE_BINARY_DIR}/screenshots")
