# Shared by the update suites: isolated settings and folders, a manager over
# a loopback HTTP client, the signal recorder.
add_library(marlo_softwareupdate_test_kit STATIC
  ${CMAKE_CURRENT_LIST_DIR}/support/UpdateTestKit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/UpdateTestKit.h)
set_target_properties(marlo_softwareupdate_test_kit PROPERTIES AUTOMOC ON)
target_include_directories(marlo_softwareupdate_test_kit PUBLIC ${CMAKE_CURRENT_LIST_DIR}/support)
target_link_libraries(marlo_softwareupdate_test_kit
  PUBLIC marlo_softwareupdate marlo_fixture_server marlo_test_environment Qt5::Core PRIVATE marlo_warnings)

# The manager's state machine and the appcast rules.
marlo_add_test(NAME marlo_softwareupdate_manager_tests LABEL softwareupdate
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/manager/ManagerTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/manager/AppcastParserTest.cpp
  LIBS marlo_softwareupdate_test_kit marlo_test_support
  MAIN marlo_qt_test_main)
target_include_directories(marlo_softwareupdate_manager_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../src)

# The download, its digest check, the unpacking and the hand-over.
marlo_add_test(NAME marlo_softwareupdate_install_tests LABEL softwareupdate CONCURRENCY
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/manager/ManagerInstallTest.cpp
  LIBS marlo_softwareupdate_test_kit marlo_softwareupdate_package_writer marlo_test_support
  MAIN marlo_qt_test_main)
