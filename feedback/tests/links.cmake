# Link parameters, the link table, type registration and mail to support.
add_library(marlo_feedback_test_support STATIC
  ${CMAKE_CURRENT_LIST_DIR}/support/UrlRecorder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/UrlRecorder.h
  ${CMAKE_CURRENT_LIST_DIR}/support/TestLinks.h
  ${CMAKE_CURRENT_LIST_DIR}/support/EventPump.h)
set_target_properties(marlo_feedback_test_support PROPERTIES AUTOMOC ON)
target_include_directories(marlo_feedback_test_support PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(marlo_feedback_test_support PUBLIC marlo_feedback Qt5::Gui PRIVATE marlo_warnings)

marlo_add_test(NAME marlo_feedback_links_tests LABEL feedback
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/links/LinksTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/links/CommunicationTest.cpp
  LIBS marlo_feedback marlo_feedback_test_support
  MAIN marlo_qt_test_main)
