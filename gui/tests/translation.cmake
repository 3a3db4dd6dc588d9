# Translation catalogues and the translator.
marlo_add_test(NAME marlo_gui_translation_tests LABEL gui
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/translation/CataloguesTest.cpp
  LIBS marlo_gui
  MAIN marlo_qt_test_main)
