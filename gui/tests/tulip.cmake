# The control library "marlo.gui.tulip" in Qt Quick Test, with its Theme as
# the engine's "themeContext": offscreen with the software scene graph, and
# under Xvfb for what needs OpenGL effects or real windows.
set(tulip ${CMAKE_CURRENT_LIST_DIR}/tulip)
set(tulip_sources ${CMAKE_CURRENT_LIST_DIR}/quick/QuickSetup.cpp ${CMAKE_CURRENT_LIST_DIR}/quick/QuickSupport.h
    ${tulip}/TulipSetup.cpp)
file(GLOB tulip_offscreen CONFIGURE_DEPENDS ${tulip}/tst_*.qml)
marlo_add_qml_test(NAME marlo_gui_tulip_tests LABEL gui
  FILES ${tulip_offscreen}
  SOURCES ${tulip_sources}
  LIBS marlo_gui
  IMPORT_PATHS ${tulip}/stubs)

# Blur, shadows and recoloured pictures need OpenGL; where text stands is
# read from pictures, which a real window gives.
marlo_add_qml_test(NAME marlo_gui_tulip_effect_tests LABEL gui XVFB
  FILES ${tulip}/effects/tst_effects.qml ${tulip}/effects/tst_labels.qml
  SOURCES ${tulip_sources}
  LIBS marlo_gui
  IMPORT_PATHS ${tulip}/stubs)

# Backgrounds meant for a blur, as the software scene graph draws them: read
# from the pictures of a real window, which an offscreen one does not give.
marlo_add_qml_test(NAME marlo_gui_tulip_software_tests LABEL gui XVFB
  FILES ${tulip}/software/tst_backdrops.qml
  SOURCES ${tulip_sources}
  LIBS marlo_gui
  IMPORT_PATHS ${tulip}/stubs
  ENVIRONMENT QT_QUICK_BACKEND=software)
