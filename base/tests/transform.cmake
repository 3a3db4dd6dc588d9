# Value texts. The system locale is read once at start, so each locale the
# tests need is a process of its own.
marlo_add_test(NAME marlo_base_transform_tests LABEL base
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/transform/TransformTest.cpp
  MAIN marlo_qt_test_main
  ENVIRONMENT LC_ALL=C.UTF-8)
marlo_add_test(NAME marlo_base_transform_system_locale_tests LABEL base
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/transform/TransformSystemLocaleTest.cpp
  MAIN marlo_qt_test_main
  ENVIRONMENT LC_ALL=en_US.UTF-8)
