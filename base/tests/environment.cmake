# The test set-up itself.
marlo_add_test(NAME marlo_base_environment_tests LABEL base
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/environment/TestEnvironmentTest.cpp
  MAIN marlo_qt_test_main)
