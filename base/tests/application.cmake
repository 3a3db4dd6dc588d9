# Application object, single-instance guard, Qt message routing and the log bridge.
set(MARLO_BASE_APPLICATION_DIR ${CMAKE_CURRENT_LIST_DIR}/application)

# si-demo KEY [words...]: a minimal program around the guard (not installed).
add_executable(si-demo ${MARLO_BASE_APPLICATION_DIR}/SiDemo.cpp)
target_link_libraries(si-demo PRIVATE marlo_base marlo_warnings)

# foreign-segment: a segment as another user of the machine makes it.
add_executable(foreign-segment ${MARLO_BASE_APPLICATION_DIR}/ForeignSegment.cpp)
target_link_libraries(foreign-segment PRIVATE marlo_warnings)

marlo_add_test(NAME marlo_base_application_tests LABEL base
  SOURCES ${MARLO_BASE_APPLICATION_DIR}/SingleInstanceTest.cpp
          ${MARLO_BASE_APPLICATION_DIR}/MessageHandlerTest.cpp
  LIBS marlo_base marlo_test_support
  MAIN marlo_qt_test_main)
target_compile_definitions(marlo_base_application_tests PRIVATE MARLO_SI_DEMO="$<TARGET_FILE:si-demo>"
  MARLO_FOREIGN_SEGMENT="$<TARGET_FILE:foreign-segment>")
# The tests hold the instance lock themselves.
target_include_directories(marlo_base_application_tests PRIVATE ${PROJECT_SOURCE_DIR}/base/src)
add_dependencies(marlo_base_application_tests si-demo foreign-segment)

# Starting the logging core is once per process: every case runs in its own.
marlo_add_test(NAME marlo_base_log_tests LABEL base
  SOURCES ${MARLO_BASE_APPLICATION_DIR}/LogTest.cpp
  LIBS marlo_base marlo_test_support
  MAIN marlo_qt_test_main)
target_include_directories(marlo_base_log_tests PRIVATE ${PROJECT_SOURCE_DIR}/base/src)
