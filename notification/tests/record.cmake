# The notification record, its store and the list filters.
marlo_add_test(NAME marlo_notification_record_tests LABEL notification
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/record/NotificationTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/filters/FiltersTest.cpp
  LIBS marlo_notification Qt5::Test
  MAIN marlo_qt_test_main)

marlo_add_test(NAME marlo_notification_storage_tests LABEL notification
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/storage/StorageTest.cpp
  LIBS marlo_notification marlo_test_support SQLite::SQLite3)
target_include_directories(marlo_notification_storage_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
