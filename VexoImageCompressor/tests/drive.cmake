# The whole program driven from inside on a folder of mixed files: rows,
# outputs decoded back, inputs untouched, screenshots of the window.
include(${CMAKE_CURRENT_LIST_DIR}/driver/Driver.cmake)
marlo_add_test(NAME marlo_app_drive_tests LABEL e2e
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/drive/DriveTest.cpp
  LIBS marlo_app_media_test_support marlo_gui_test_support marlo_pdf_fixtures marlo_fixture_server Qt5::Gui Qt5::Test
  MAIN marlo_test_environment)
target_include_directories(marlo_app_drive_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/startup
  ${PROJECT_SOURCE_DIR}/sdk/tests/pdf)
target_compile_definitions(marlo_app_drive_tests PRIVATE
  MARLO_APP_DRIVER="$<TARGET_FILE:marlo_app_driver>"
  MARLO_SCREENSHOTS="${CMAKE_BINARY_DIR}/screenshots"
  MARLO_APP_CATALOGUES="${CMAKE_BINARY_DIR}/VexoImageCompressor/translation/vexoImageCompressor"
  MARLO_XVFB_RUNNER_PATH="${MARLO_XVFB_RUNNER}")
add_dependencies(marlo_app_drive_tests marlo_app_driver)
# Hostile inputs shared between projects lie beside the clone; the drive
# that pastes them is skipped where they are not.
set(MARLO_SHARED_DIR "${PROJECT_SOURCE_DIR}/../shared" CACHE PATH "Shared test inputs beside the clone")
target_compile_definitions(marlo_app_drive_tests PRIVATE MARLO_HOSTILE_INPUTS="${MARLO_SHARED_DIR}/hostile")
