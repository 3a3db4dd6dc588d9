# The window frame's keys on a real window (Xvfb).
marlo_add_test(NAME marlo_gui_frame_tests LABEL gui XVFB
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/frame/ApplicationWindowTest.cpp
  LIBS marlo_gui Qt5::Test Qt5::Quick
  MAIN marlo_qt_test_main
  ENVIRONMENT LIBGL_ALWAYS_SOFTWARE=1)
