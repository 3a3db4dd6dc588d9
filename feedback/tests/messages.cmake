# The message centre against a loopback feed server.
marlo_add_test(NAME marlo_feedback_messages_tests LABEL feedback
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/messages/MessageCenterTest.cpp
  LIBS marlo_feedback marlo_feedback_test_support marlo_fixture_server marlo_test_support
  MAIN marlo_qt_test_main)
target_include_directories(marlo_feedback_messages_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
