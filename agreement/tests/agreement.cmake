# The agreement check and its dialog; the screenshot needs a real X server.
marlo_add_test(NAME marlo_agreement_tests LABEL agreement
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/agreement/AgreementTest.cpp
  LIBS marlo_agreement marlo_test_support Qt5::Test
  MAIN marlo_qt_test_main)
target_include_directories(marlo_agreement_tests PRIVATE ${PROJECT_SOURCE_DIR}/agreement/src)

marlo_add_test(NAME marlo_agreement_screen_tests LABEL agreement XVFB
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/agreement/AgreementScreenTest.cpp
  LIBS marlo_agreement Qt5::Test
  MAIN marlo_qt_test_main)
target_compile_definitions(marlo_agreement_screen_tests PRIVATE
  MARLO_SCREENSHOT_DIR="${CMAKE_BINARY_DIR}/screenshots")
