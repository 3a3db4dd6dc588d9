# The product's catalogues against the texts its screens ask to translate,
# and every shipped catalogue complete in each of its languages.
marlo_add_test(NAME marlo_app_translation_tests LABEL app
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/translations/CatalogueTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/translations/CatalogueCompletenessTest.cpp
  LIBS Qt5::Core)
target_compile_definitions(marlo_app_translation_tests PRIVATE
  MARLO_APP_QML_DIR="${CMAKE_CURRENT_SOURCE_DIR}/qml"
  MARLO_APP_TS_DIR="${CMAKE_CURRENT_SOURCE_DIR}/translations"
  MARLO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
