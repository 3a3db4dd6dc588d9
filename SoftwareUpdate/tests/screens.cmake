# The dialogs on an X screen, grabbed into <build>/screenshots.
marlo_add_test(NAME marlo_softwareupdate_screen_tests LABEL softwareupdate XVFB
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/screens/UpdateScreensTest.cpp
  LIBS marlo_softwareupdate marlo_softwareupdate_dialog_kit Qt5::Test
  MAIN marlo_qt_test_main)
target_compile_definitions(marlo_softwareupdate_screen_tests PRIVATE
  MARLO_SCREENSHOTS="${CMAKE_BINARY_DIR}/screenshots")
