# File formats: texts to formats, formats to the engine's image formats.
marlo_add_test(NAME marlo_app_formats_tests LABEL app
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/formats/FileFormatTest.cpp
  LIBS marlo_app
  MAIN marlo_qt_test_main)
