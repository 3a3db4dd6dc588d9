# Installer mode: the update options, the copy over the installed version
# with its rollback, the relaunch and the installer's dialogs, offscreen.
marlo_add_test(NAME marlo_softwareupdate_installer_tests LABEL softwareupdate CONCURRENCY
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/installer/TreeCopyTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/installer/InstallerTest.cpp
  LIBS marlo_softwareupdate_test_kit marlo_softwareupdate_dialog_kit marlo_softwareupdate_package_writer
       marlo_test_support Qt5::Test
  MAIN marlo_qt_test_main)
target_include_directories(marlo_softwareupdate_installer_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../src)
