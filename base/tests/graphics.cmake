marlo_add_test(NAME marlo_base_graphics_tests LABEL base
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/graphics/GraphicsTest.cpp
  MAIN marlo_qt_test_main)
