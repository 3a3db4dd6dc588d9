# Translation catalogues and the translator.
marlo_add_test(NAME marlo_gui_translation_tests LABEL gui
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/translation/CataloguesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/translation/TranslatorTest.cpp
  LIBS marlo_gui marlo_gui_test_support marlo_test_support
  MAIN marlo_qt_test_main)
# Qt's signal observer and system-locale hooks, for the test only.
target_include_directories(marlo_gui_translation_tests PRIVATE ${Qt5Core_PRIVATE_INCLUDE_DIRS})
# Small catalogues of the test's own: Main decides the languages, Second
# has Finnish besides, Orphan has no English file and is no catalogue.
foreach(catalogue Main Second Orphan)
  marlo_add_translations(marlo_gui_translation_tests CATALOGUE ${catalogue}
    DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/translation/catalogues)
endforeach()
