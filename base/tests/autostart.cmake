# Autostart entry, sleep switch and sandbox: each test is its own process,
# so every one starts from an empty home folder and settings store.
marlo_add_test(NAME marlo_base_autostart_tests LABEL base
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/autostart/AutoStartTest.cpp
  MAIN marlo_qt_test_main)
marlo_add_test(NAME marlo_base_sleep_tests LABEL base
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/sleep/SleepAndSandboxTest.cpp
  MAIN marlo_qt_test_main)
