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

# Deliberate races that only ThreadSanitizer gives a meaning: a call queued
# through QtCore, and a pool job's result read after its watcher has been
# given a second run.
marlo_add_race_test(NAME QueuedCallRace.IsReported TARGET marlo_base_queued_call_race_test LABEL base
  SOURCE ${MARLO_BASE_HELPERS_DIR}/QueuedCallRaceTest.cpp LIBS marlo_base)
marlo_add_race_test(NAME RestartedWatcherRace.IsReported TARGET marlo_base_restarted_watcher_race_test LABEL base
  SOURCE ${MARLO_BASE_HELPERS_DIR}/RestartedWatcherRaceTest.cpp LIBS marlo_base)
