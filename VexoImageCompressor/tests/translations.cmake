# The shipped catalogues against every text the program asks to translate,
# and every shipped catalogue complete in each of its languages.
marlo_add_test(NAME marlo_app_translation_tests LABEL app
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/translations/CatalogueTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/translations/CatalogueCompletenessTest.cpp
  LIBS Qt5::Core)
target_compile_definitions(marlo_app_translation_tests PRIVATE
  MARLO_SOURCE_DIR="${PROJECT_SOURCE_DIR}" MARLO_LUPDATE="$<TARGET_FILE:Qt5::lupdate>")
