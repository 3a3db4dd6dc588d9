# The fixture web server the network-service suites share.
marlo_add_test(NAME marlo_fixture_server_tests LABEL base
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fixture/FixtureServerTest.cpp
  LIBS marlo_fixture_server marlo_base
  MAIN marlo_qt_test_main)
