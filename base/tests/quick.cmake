# Services for QML: image providers and screen information.
marlo_add_test(NAME marlo_base_quick_tests LABEL base
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/quick/ImageProviderTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/quick/ScreenTest.cpp
  MAIN marlo_qt_test_main)

# Two X screens, which the offscreen platform cannot give.
marlo_add_test(NAME marlo_base_screen_move_tests LABEL base XVFB
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/quick/ScreenMoveTest.cpp
  MAIN marlo_qt_test_main)
