# Analytics events against a loopback collector.
marlo_add_test(NAME marlo_feedback_analytics_tests LABEL feedback
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/analytics/AnalyticsTest.cpp
  LIBS marlo_feedback marlo_fixture_server marlo_test_support
  MAIN marlo_qt_test_main)
target_include_directories(marlo_feedback_analytics_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
