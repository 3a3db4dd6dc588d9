# The update dialogs and their controller, offscreen.
add_library(marlo_softwareupdate_dialog_kit STATIC
  ${CMAKE_CURRENT_LIST_DIR}/support/ModalBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/ModalBox.h)
target_include_directories(marlo_softwareupdate_dialog_kit PUBLIC ${CMAKE_CURRENT_LIST_DIR}/support)
target_link_libraries(marlo_softwareupdate_dialog_kit PUBLIC Qt5::Widgets Qt5::Test PRIVATE marlo_warnings)

marlo_add_test(NAME marlo_softwareupdate_dialog_tests LABEL softwareupdate
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/dialogs/DialogsTest.cpp
  LIBS marlo_softwareupdate marlo_softwareupdate_dialog_kit Qt5::Test
  MAIN marlo_qt_test_main)

marlo_add_test(NAME marlo_softwareupdate_controller_tests LABEL softwareupdate
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/controller/ManagerControllerTest.cpp
  LIBS marlo_softwareupdate_test_kit marlo_softwareupdate_dialog_kit Qt5::Test
  MAIN marlo_qt_test_main)
set_target_properties(marlo_softwareupdate_controller_tests PROPERTIES AUTOMOC ON)
