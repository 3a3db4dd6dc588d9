# The banner component in Qt Quick, on Xvfb so that it can be grabbed: its
# pictures go to <build>/screenshots.
marlo_add_qml_test(NAME marlo_advertisement_qml_tests LABEL advertisement
  FILES ${CMAKE_CURRENT_LIST_DIR}/quick/tst_adbanner.qml
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/quick/BannerSetup.cpp
  LIBS marlo_advertisement XVFB)
target_compile_definitions(marlo_advertisement_qml_tests PRIVATE MARLO_SCREENSHOTS="${CMAKE_BINARY_DIR}/screenshots")
