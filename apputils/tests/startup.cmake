# The start-up chain: options, step and service order, feed addresses, the
# second instance's hand-over, install and updated runs, a main window that
# cannot be shown. Its own main(): the hand-over starts it again as the first
# instance.
marlo_add_test(NAME marlo_apputils_startup_tests LABEL apputils
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/startup/StartupTest.cpp
  LIBS marlo_apputils marlo_feedback_test_support marlo_fixture_server Qt5::Test
  MAIN marlo_test_environment
  ENVIRONMENT QT_QUICK_BACKEND=software)
