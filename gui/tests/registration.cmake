# Registration of the toolkit's types and its compiled-in QML and pictures.
marlo_add_test(NAME marlo_gui_registration_tests LABEL gui
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/registration/RegistrationTest.cpp
  LIBS marlo_gui
  MAIN marlo_qt_test_main
  ENVIRONMENT QT_QUICK_BACKEND=software)
target_include_directories(marlo_gui_registration_tests PRIVATE ${PROJECT_SOURCE_DIR}/gui/src)
