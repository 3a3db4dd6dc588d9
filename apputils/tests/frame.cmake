# The control library's application frame (the main window's frame) in Qt
# Quick Test: offscreen with the software scene graph; its picture with the
# banner and the blurring control panel under Xvfb into <build>/screenshots.
set(frame ${CMAKE_CURRENT_LIST_DIR}/frame)
set(frame_libs marlo_apputils marlo_advertisement marlo_apputils_analytics_probe marlo_feedback_test_support
  marlo_mvvm marlo_notification)
marlo_add_qml_test(NAME marlo_apputils_frame_tests LABEL apputils
  FILES ${frame}/tst_Frame.qml
  SOURCES ${frame}/FrameSetup.cpp
  LIBS ${frame_libs})
marlo_add_qml_test(NAME marlo_apputils_frame_screenshots LABEL apputils XVFB
  FILES ${frame}/shots/tst_FrameScreenshot.qml
  SOURCES ${frame}/FrameSetup.cpp
  LIBS ${frame_libs})
target_compile_definitions(marlo_apputils_frame_screenshots PRIVATE
  MARLO_SCREENSHOT_DIR="${CMAKE_BINARY_DIR}/screenshots")
