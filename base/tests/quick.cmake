# Services for QML: image providers and screen information.
marlo_add_test(NAME marlo_base_quick_tests LABEL base
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/quick/ImageProviderTest.cpp
  MAIN marlo_qt_test_main)
