# Application database, platform and version texts, crash consent and actions.
set(MARLO_BASE_SERVICES_DIR ${CMAKE_CURRENT_LIST_DIR}/services)

marlo_add_test(NAME marlo_base_services_tests LABEL base
  SOURCES ${MARLO_BASE_SERVICES_DIR}/DatabaseTest.cpp
          ${MARLO_BASE_SERVICES_DIR}/PlatformTest.cpp
          ${MARLO_BASE_SERVICES_DIR}/CrashDumpActionTest.cpp
  LIBS marlo_base
  MAIN marlo_qt_test_main)
target_include_directories(marlo_base_services_tests PRIVATE ${PROJECT_SOURCE_DIR}/base/src)
