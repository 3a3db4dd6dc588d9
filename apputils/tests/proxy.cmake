# The proxy page's view models.
marlo_add_test(NAME marlo_apputils_proxy_tests LABEL apputils
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/proxy/ProxyViewModelTest.cpp
  LIBS marlo_apputils marlo_gui_test_support Qt5::Test
  MAIN marlo_qt_test_main)
