# End to end over HTTPS on loopback: a harness program stands for the new
# version and runs the installer.
add_executable(marlo_softwareupdate_harness ${CMAKE_CURRENT_LIST_DIR}/e2e/Harness.cpp)
target_link_libraries(marlo_softwareupdate_harness PRIVATE marlo_softwareupdate marlo_warnings)
# Packaged by the tests: symbols would only make the package large.
target_link_options(marlo_softwareupdate_harness PRIVATE -s)

marlo_add_test(NAME marlo_softwareupdate_e2e_tests LABEL softwareupdate
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/e2e/EndToEndTest.cpp
  LIBS marlo_softwareupdate_test_kit marlo_softwareupdate_dialog_kit marlo_softwareupdate_package_writer
       marlo_http_tls_kit marlo_test_support Qt5::Test
  MAIN marlo_qt_test_main)
add_dependencies(marlo_softwareupdate_e2e_tests marlo_softwareupdate_harness)
target_compile_definitions(marlo_softwareupdate_e2e_tests PRIVATE
  MARLO_HARNESS_PATH="$<TARGET_FILE:marlo_softwareupdate_harness>")
