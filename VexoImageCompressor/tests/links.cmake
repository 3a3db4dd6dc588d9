# The product's links: exact addresses and the crash report key's setting.
marlo_add_test(NAME marlo_app_links_tests LABEL app
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/links/ApplicationLinksTest.cpp
  LIBS marlo_app marlo_test_support
  MAIN marlo_qt_test_main)
