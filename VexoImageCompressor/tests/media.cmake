# Media items: one file or pasted picture from the settings checks to the
# written output, with fixtures made by the tests.
add_library(marlo_app_media_test_support STATIC
  ${CMAKE_CURRENT_LIST_DIR}/media/MediaFixtures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/media/MediaFixtures.h
  ${CMAKE_CURRENT_LIST_DIR}/media/MediaTestKit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/media/MediaTestKit.h)
target_include_directories(marlo_app_media_test_support
  PUBLIC ${CMAKE_CURRENT_LIST_DIR}/media ${CMAKE_CURRENT_SOURCE_DIR}/src)
target_link_libraries(marlo_app_media_test_support
  PUBLIC marlo_app marlo_apputils_test_support marlo_test_support marlo_test_environment Qt5::Gui
  PRIVATE marlo_warnings)

marlo_add_test(NAME marlo_app_media_tests LABEL app
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/media/MediaItemTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/media/MediaPartsTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/media/MediaOutputFilesTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/media/MediaLanguageTest.cpp
  LIBS marlo_app_media_test_support marlo_animation_fixtures marlo_gui_test_support Qt5::Test
  MAIN marlo_qt_test_main)
# The screens' scale, changed by a thumbnail test.
target_include_directories(marlo_app_media_tests PRIVATE ${Qt5Gui_PRIVATE_INCLUDE_DIRS})
