# Asynchronous runtime: exception-capturing executor, thread pool, asynchronous context.

set(MARLO_ASYNC_TEST_DIR ${CMAKE_CURRENT_SOURCE_DIR}/async)

marlo_add_test(NAME marlo_async_executor_tests LABEL sdk CONCURRENCY
  SOURCES ${MARLO_ASYNC_TEST_DIR}/ExceptionCapturingExecutorTest.cpp LIBS marlo_sdk marlo_test_support)

marlo_add_test(NAME marlo_async_thread_pool_tests LABEL sdk CONCURRENCY
  SOURCES ${MARLO_ASYNC_TEST_DIR}/ThreadPoolTest.cpp LIBS marlo_sdk)

marlo_add_test(NAME marlo_async_context_tests LABEL sdk CONCURRENCY
  SOURCES ${MARLO_ASYNC_TEST_DIR}/AsyncContextTest.cpp LIBS marlo_sdk marlo_test_support)

marlo_add_test(NAME marlo_async_shared_from_this_tests LABEL sdk
  SOURCES ${MARLO_ASYNC_TEST_DIR}/SharedFromThisTest.cpp LIBS marlo_sdk)

marlo_add_test(NAME marlo_async_late_work_tests LABEL sdk CONCURRENCY
  SOURCES ${MARLO_ASYNC_TEST_DIR}/LateWorkTest.cpp LIBS marlo_sdk marlo_test_support)

# A deliberate race in a completion handler run on the asynchronous context's
# HTTP executor; only ThreadSanitizer gives it a meaning.
marlo_add_race_test(NAME HttpExecutorHandlerRace.IsReported TARGET marlo_async_handler_race_test LABEL sdk
  SOURCE ${MARLO_ASYNC_TEST_DIR}/HttpExecutorHandlerRaceTest.cpp LIBS marlo_sdk)
