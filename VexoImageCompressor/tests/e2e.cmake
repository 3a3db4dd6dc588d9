# The real program on Xvfb with an empty home: window, files, thanks page,
# second instance, closing. The window is closed as a window manager would.
add_executable(marlo_app_close_window ${CMAKE_CURRENT_LIST_DIR}/e2e/CloseWindow.cpp)
find_package(X11 REQUIRED)
target_link_libraries(marlo_app_close_window PRIVATE X11::X11 marlo_warnings)
marlo_add_test(NAME marlo_app_e2e_tests LABEL e2e XVFB
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/e2e/EndToEndTest.cpp
  LIBS Qt5::Core
  MAIN marlo_test_environment)
target_include_directories(marlo_app_e2e_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/startup)
target_compile_definitions(marlo_app_e2e_tests PRIVATE
  MARLO_APP_BINARY="$<TARGET_FILE:VexoImageCompressor>"
  MARLO_CLOSE_WINDOW="$<TARGET_FILE:marlo_app_close_window>")
add_dependencies(marlo_app_e2e_tests VexoImageCompressor marlo_app_close_window)
