# The QML of "marlo.gui" in Qt Quick Test: offscreen with the software scene
# graph, except the effects, which need OpenGL (Xvfb with Mesa).
set(quick ${CMAKE_CURRENT_LIST_DIR}/quick)
marlo_add_qml_test(NAME marlo_gui_qml_tests LABEL gui
  FILES ${quick}/tst_helpers.qml ${quick}/tst_textfield.qml ${quick}/tst_messagedialog.qml
        ${quick}/tst_modaldialog.qml ${quick}/tst_selectionlogic.qml ${quick}/tst_datepicker.qml
        ${quick}/tst_palette.qml ${quick}/tst_about.qml ${quick}/tst_controls.qml
  SOURCES ${quick}/QuickSetup.cpp ${quick}/QuickSupport.h ${quick}/AboutLogo.qrc
  LIBS marlo_gui)
set_target_properties(marlo_gui_qml_tests PROPERTIES AUTORCC ON)

marlo_add_qml_test(NAME marlo_gui_qml_theme_tests LABEL gui
  FILES ${quick}/tst_theme.qml
  SOURCES ${quick}/ThemeContextSetup.cpp
  LIBS marlo_gui)

marlo_add_qml_test(NAME marlo_gui_qml_effect_tests LABEL gui XVFB
  FILES ${quick}/tst_coloredimage.qml ${quick}/tst_roundimage.qml
  SOURCES ${quick}/QuickSetup.cpp ${quick}/QuickSupport.h
  LIBS marlo_gui)
