# The real program on Xvfb with an empty home: window, files, thanks page,
# second instance, closing. The window is closed as a window manager would.
add_executable(marlo_app_close_window ${CMAKE_CURRENT_LIST_DIR}/e2e/CloseWindow.cpp)
find_package(X11 REQUIRED)
target_link_libraries(marlo_app_close_window PRIVATE X11::X11 marlo_warnings)
# Another user's hands at the single-instance mailbox, run under uid 65534.
add_executable(marlo_app_other_users_segment ${CMAKE_CURRENT_LIST_DIR}/e2e/OtherUsersSegment.cpp)
target_link_libraries(marlo_app_other_users_segment PRIVATE Qt5::Core marlo_warnings)
# Paste, the open dialog, a second start and Ctrl+Q are driven with xclip and
# xdotool; the usage collector is a loopback server of the test.
marlo_add_test(NAME marlo_app_e2e_tests LABEL e2e XVFB
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/e2e/EndToEndTest.cpp ${CMAKE_CURRENT_LIST_DIR}/e2e/UserActionsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/e2e/HandOverTest.cpp
  LIBS Qt5::Gui marlo_fixture_server marlo_x_server_view
  MAIN marlo_test_environment)
target_include_directories(marlo_app_e2e_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/startup)
target_compile_definitions(marlo_app_e2e_tests PRIVATE
  MARLO_APP_BINARY="$<TARGET_FILE:VexoImageCompressor>"
  MARLO_CLOSE_WINDOW="$<TARGET_FILE:marlo_app_close_window>"
  MARLO_OTHER_USERS_SEGMENT="$<TARGET_FILE:marlo_app_other_users_segment>"
  MARLO_SCREENSHOTS="${CMAKE_BINARY_DIR}/screenshots")
add_dependencies(marlo_app_e2e_tests VexoImageCompressor marlo_app_close_window marlo_app_other_users_segment)
