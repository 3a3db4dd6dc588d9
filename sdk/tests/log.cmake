# Logging core, per-object logger, safe formatting, text conversions and file access.

set(MARLO_LOG_TEST_DIR ${CMAKE_CURRENT_SOURCE_DIR}/log)

marlo_add_test(NAME marlo_text_tests LABEL sdk
  SOURCES ${MARLO_LOG_TEST_DIR}/text_conversion_test.cpp LIBS marlo_sdk marlo_test_support)

marlo_add_test(NAME marlo_format_tests LABEL sdk
  SOURCES ${MARLO_LOG_TEST_DIR}/format_test.cpp LIBS marlo_sdk)

marlo_add_test(NAME marlo_file_access_tests LABEL sdk
  SOURCES ${MARLO_LOG_TEST_DIR}/file_access_test.cpp LIBS marlo_sdk)

marlo_add_test(NAME marlo_log_concurrency_tests LABEL sdk CONCURRENCY
  SOURCES ${MARLO_LOG_TEST_DIR}/concurrency_test.cpp LIBS marlo_sdk marlo_test_support)

# Logging scenarios run in a driver process each: shutdown is final per process.
add_executable(marlo_log_driver ${MARLO_LOG_TEST_DIR}/log_driver.cpp)
target_link_libraries(marlo_log_driver PRIVATE marlo_sdk marlo_warnings)

marlo_add_test(NAME marlo_logging_tests LABEL sdk
  SOURCES ${MARLO_LOG_TEST_DIR}/logging_test.cpp LIBS marlo_sdk)
target_compile_definitions(marlo_logging_tests PRIVATE MARLO_LOG_DRIVER="$<TARGET_FILE:marlo_log_driver>")
add_dependencies(marlo_logging_tests marlo_log_driver)
