# Items dropped while their decoding or compression runs.
# Not run under ThreadSanitizer: the items scale pictures with QImage, whose
# smooth scaling runs on Qt's own (uninstrumented) thread pool, so the reports
# would be about QtCore's internals rather than the items' hand-over.
marlo_add_test(NAME marlo_app_media_removal_tests LABEL app
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/media/MediaItemRemovalTest.cpp
  LIBS marlo_app_media_test_support marlo_gui_test_support Qt5::Test
  MAIN marlo_qt_test_main)
