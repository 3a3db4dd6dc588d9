# The family's links: addresses, parameters, the checked table lookup.
marlo_add_test(NAME marlo_vexo_links_tests LABEL vexo
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/links/ApplicationLinksTest.cpp
  LIBS marlo_vexo marlo_feedback_test_support marlo_test_support
  MAIN marlo_qt_test_main)
