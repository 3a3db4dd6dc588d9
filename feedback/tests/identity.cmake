# Client and affiliate identifiers, A/B groups.
marlo_add_test(NAME marlo_feedback_identity_tests LABEL feedback
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/identity/IdentifiersTest.cpp
  LIBS marlo_feedback
  MAIN marlo_qt_test_main)
