# Registration of the toolkit's types and its compiled-in QML and pictures.
marlo_add_test(NAME marlo_gui_registration_tests LABEL gui
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/registration/RegistrationTest.cpp
  LIBS marlo_gui
  MAIN marlo_qt_test_main
  ENVIRONMENT QT_QUICK_BACKEND=software)
target_include_directories(marlo_gui_registration_tests PRIVATE ${PROJECT_SOURCE_DIR}/gui/src)
# The effects' stand-ins where Qt Quick draws without shaders.
marlo_add_test(NAME marlo_gui_software_effects_tests LABEL gui
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/effects/SoftwareEffectsTest.cpp
  LIBS marlo_gui Qt5::Test
  MAIN marlo_qt_test_main
  ENVIRONMENT QT_QUICK_BACKEND=software)
target_include_directories(marlo_gui_software_effects_tests PRIVATE ${PROJECT_SOURCE_DIR}/gui/src)
