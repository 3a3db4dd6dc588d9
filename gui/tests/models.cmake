# Choice lists, sliders and the About record.
marlo_add_test(NAME marlo_gui_models_tests LABEL gui
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/models/ListModelWithIndexTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/models/RangeModelTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/models/AboutTest.cpp
  LIBS marlo_gui marlo_gui_test_support
  MAIN marlo_qt_test_main)
