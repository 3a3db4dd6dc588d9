# The X server the runner of XVFB tests starts.
find_package(X11 REQUIRED)
marlo_add_test(NAME marlo_base_xserver_tests LABEL base XVFB
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/xserver/XvfbRunnerTest.cpp
  LIBS X11::xcb)
