# HTTP context, requests-performer queue and request pool.
set(MARLO_HTTP_POOL_TEST_DIR ${CMAKE_CURRENT_SOURCE_DIR}/http)

marlo_add_test(NAME marlo_http_context_tests LABEL http
  SOURCES ${MARLO_HTTP_POOL_TEST_DIR}/HttpContextTest.cpp LIBS marlo_sdk)

marlo_add_test(NAME marlo_http_queue_tests LABEL http CONCURRENCY
  SOURCES ${MARLO_HTTP_POOL_TEST_DIR}/HttpQueueTest.cpp LIBS marlo_sdk marlo_test_support)

marlo_add_test(NAME marlo_http_pool_tests LABEL http CONCURRENCY
  SOURCES ${MARLO_HTTP_POOL_TEST_DIR}/HttpPoolTest.cpp LIBS marlo_sdk marlo_test_support)
