# The news centre against a loopback feed server, and its SQLite store.
marlo_add_test(NAME marlo_feedback_news_tests LABEL feedback
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/news/NewsStorageTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/news/NewsCenterTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/news/SchemeRecorder.h
  LIBS marlo_feedback marlo_feedback_test_support marlo_fixture_server marlo_test_support Qt5::Test
  MAIN marlo_qt_test_main)
target_include_directories(marlo_feedback_news_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
set_target_properties(marlo_feedback_news_tests PROPERTIES AUTOMOC ON)
