# Dispatch, singletons and per-class loggers.
set(MARLO_BASE_HELPERS_DIR ${CMAKE_CURRENT_LIST_DIR}/helpers)

marlo_add_test(NAME marlo_base_helpers_tests LABEL base CONCURRENCY
  SOURCES ${MARLO_BASE_HELPERS_DIR}/DispatchTest.cpp
          ${MARLO_BASE_HELPERS_DIR}/SingletonTest.cpp
          ${MARLO_BASE_HELPERS_DIR}/LoggerTest.cpp
  LIBS marlo_base marlo_test_support
  MAIN marlo_qt_test_main)

# Destroys its own application objects, so it has a plain main.
marlo_add_test(NAME marlo_base_singleton_lifetime_tests LABEL base
  SOURCES ${MARLO_BASE_HELPERS_DIR}/SingletonLifetimeTest.cpp
  LIBS marlo_base marlo_test_environment marlo_test_support)

# Only ThreadSanitizer gives it a meaning: it passes when the deliberate race
# it holds is reported.
if(MARLO_SANITIZE MATCHES "thread")
  add_executable(marlo_base_queued_call_race_test ${MARLO_BASE_HELPERS_DIR}/QueuedCallRaceTest.cpp)
  target_link_libraries(marlo_base_queued_call_race_test PRIVATE marlo_base marlo_warnings)
  add_dependencies(marlo_concurrency_tests marlo_base_queued_call_race_test)
  add_test(NAME QueuedCallRace.IsReported COMMAND marlo_base_queued_call_race_test)
  set_tests_properties(QueuedCallRace.IsReported PROPERTIES LABELS "base;concurrency"
    PASS_REGULAR_EXPRESSION "WARNING: ThreadSanitizer: data race")
endif()
