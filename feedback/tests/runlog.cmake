# The run logger: launch events, the thanks page, the screen at first focus.
marlo_add_test(NAME marlo_feedback_runlog_tests LABEL feedback
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/runlog/RunLoggerTest.cpp
  LIBS marlo_feedback marlo_feedback_test_support marlo_fixture_server Qt5::Test
  MAIN marlo_qt_test_main)
target_include_directories(marlo_feedback_runlog_tests PRIVATE ${PROJECT_SOURCE_DIR}/agreement/src)

marlo_add_test(NAME marlo_feedback_focus_tests LABEL feedback XVFB
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/runlog/FocusEventsTest.cpp
  LIBS marlo_feedback marlo_feedback_test_support marlo_fixture_server marlo_test_support Qt5::Test
  MAIN marlo_qt_test_main
  ENVIRONMENT "MARLO_XVFB_SCREEN=3840x2160x24" "MARLO_XVFB_SCREENS=-screen 0 3840x2160x24")
