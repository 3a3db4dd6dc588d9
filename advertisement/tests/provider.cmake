# The ad feed provider against feeds served on loopback; its loading thread
# runs under ThreadSanitizer too.
marlo_add_test(NAME marlo_advertisement_provider_tests LABEL advertisement CONCURRENCY
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/provider/ProviderTest.cpp
  LIBS marlo_advertisement marlo_fixture_server marlo_test_support
  MAIN marlo_qt_test_main)
