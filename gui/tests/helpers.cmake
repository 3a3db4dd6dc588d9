# The range functions and the global mouse offered to QML.
marlo_add_test(NAME marlo_gui_helpers_tests LABEL gui
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/helpers/RangeFunctionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/helpers/GlobalMouseTest.cpp
  LIBS marlo_gui marlo_gui_test_support
  MAIN marlo_qt_test_main)
