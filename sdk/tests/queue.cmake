# Key-value map, execution states and the execution queue.
marlo_add_test(NAME marlo_key_value_map_tests LABEL sdk
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/queue/KeyValueMapTest.cpp
  LIBS marlo_sdk)

marlo_add_test(NAME marlo_execution_queue_tests LABEL sdk CONCURRENCY
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/queue/ExecutionStateTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/queue/DispatchThreadTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/queue/ExecutionQueueTest.cpp
  LIBS marlo_sdk marlo_test_support)
