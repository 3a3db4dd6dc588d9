# The notification centre, with analytics going to a loopback collector.
marlo_add_test(NAME marlo_notification_center_tests LABEL notification
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/center/CenterTest.cpp ${CMAKE_CURRENT_LIST_DIR}/support/CenterFixture.h
  LIBS marlo_notification marlo_fixture_server marlo_test_support SQLite::SQLite3 Qt5::Test
  MAIN marlo_qt_test_main)
set_target_properties(marlo_notification_center_tests PROPERTIES AUTOMOC ON)
target_include_directories(marlo_notification_center_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
