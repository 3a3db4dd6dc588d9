find_package(Qt5 5.15 REQUIRED COMPONENTS Test)
# Screen facade and window placement.
marlo_add_test(NAME marlo_gui_window_tests LABEL gui
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/window/ScreenWindowTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window/KeyboardPlaceKeeperTest.cpp
  LIBS marlo_gui Qt5::Test Qt5::Quick
  MAIN marlo_qt_test_main)
