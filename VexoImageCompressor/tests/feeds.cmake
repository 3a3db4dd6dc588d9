# Hostile feed shapes through every feed reader: work (counted under
# callgrind) and memory against the size of the feed.
marlo_add_test(NAME marlo_app_feed_shape_tests LABEL app
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/feeds/HostileFeedsTest.cpp
  LIBS marlo_feedback marlo_advertisement marlo_softwareupdate marlo_fixture_server marlo_test_support
  MAIN marlo_qt_test_main)
