# Restyling text with Unicode's mathematical letters.
marlo_add_test(NAME marlo_gui_text_tests LABEL gui
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/text/UnicodeFontConverterTest.cpp
  LIBS marlo_gui marlo_gui_test_support
  MAIN marlo_qt_test_main)
