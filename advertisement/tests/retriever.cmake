find_package(ZLIB REQUIRED)
# The retriever and the adapter: feed, banners and analytics on loopback
# servers; the loading thread and the banner tasks run under ThreadSanitizer too.
marlo_add_test(NAME marlo_advertisement_retriever_tests LABEL advertisement CONCURRENCY
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/retriever/RetrieverTest.cpp
  LIBS marlo_advertisement marlo_fixture_server Qt5::Test ZLIB::ZLIB
  MAIN marlo_qt_test_main)
set_target_properties(marlo_advertisement_retriever_tests PROPERTIES AUTOMOC ON)
