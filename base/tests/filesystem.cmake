marlo_add_test(NAME marlo_base_filesystem_tests LABEL base
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/filesystem/FileSystemTest.cpp
  LIBS marlo_test_support Qt5::Test
  MAIN marlo_qt_test_main)
set_target_properties(marlo_base_filesystem_tests PROPERTIES AUTOMOC ON)
