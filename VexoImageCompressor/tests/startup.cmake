# The product's registrations and resources, and the start-up chain's import
# paths and theme for every view.
marlo_add_test(NAME marlo_app_startup_tests LABEL app
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/startup/RegistrationTest.cpp
  LIBS marlo_app Qt5::Test
  MAIN marlo_qt_test_main
  ENVIRONMENT QT_QUICK_BACKEND=software)
target_include_directories(marlo_app_startup_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/base/tests/support ${CMAKE_CURRENT_LIST_DIR}/startup)

marlo_add_test(NAME marlo_app_chain_tests LABEL app
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/startup/ChainTest.cpp
  LIBS marlo_app
  MAIN marlo_test_environment
  ENVIRONMENT QT_QUICK_BACKEND=software)
target_include_directories(marlo_app_chain_tests PRIVATE ${PROJECT_SOURCE_DIR}/mvvm/src
  ${PROJECT_SOURCE_DIR}/base/tests/support ${CMAKE_CURRENT_LIST_DIR}/startup)
