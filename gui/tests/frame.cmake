# The window frame's keys on a real window (Xvfb).
marlo_add_test(NAME marlo_gui_frame_tests LABEL gui XVFB
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/frame/ApplicationWindowTest.cpp
  LIBS marlo_gui Qt5::Test Qt5::Quick
  MAIN marlo_qt_test_main
  ENVIRONMENT LIBGL_ALWAYS_SOFTWARE=1)

# The frame's menu bar on a real X screen, with the control library's theme
# as the application has it: its drop-downs are windows of their own, placed on the screen, which is short enough for a drop-down to
# fit on neither side of a title in its middle; pictures into
# <build>/screenshots.
marlo_add_qml_test(NAME marlo_gui_frame_qml_tests LABEL gui XVFB
  FILES ${CMAKE_CURRENT_LIST_DIR}/frame/tst_menubar.qml
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/quick/QuickSetup.cpp ${CMAKE_CURRENT_LIST_DIR}/quick/QuickSupport.h
    ${CMAKE_CURRENT_LIST_DIR}/tulip/TulipSetup.cpp ${CMAKE_CURRENT_LIST_DIR}/frame/ScreenGrab.cpp
  LIBS marlo_gui
  ENVIRONMENT MARLO_XVFB_SCREEN=800x220x24)
target_compile_definitions(marlo_gui_frame_qml_tests PRIVATE
  MARLO_SCREENSHOTS="${CMAKE_BINARY_DIR}/screenshots")
