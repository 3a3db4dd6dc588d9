# Items dropped while their decoding or compression runs.
marlo_add_test(NAME marlo_app_media_removal_tests LABEL app CONCURRENCY
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/media/MediaItemRemovalTest.cpp
  LIBS marlo_app_media_test_support marlo_gui_test_support Qt5::Test
  MAIN marlo_qt_test_main)
