# The product's pages in Qt Quick Test over the real view models: offscreen
# with the software scene graph; the pages are read from the source folder.
set(screens ${CMAKE_CURRENT_LIST_DIR}/screens)
file(GLOB MARLO_APP_SCREEN_TESTS CONFIGURE_DEPENDS ${screens}/tst_*.qml)
set(screen_sources ${screens}/ScreensSetup.cpp ${screens}/ScreensFactory.cpp ${screens}/ScreensFactory.h)
marlo_add_qml_test(NAME marlo_app_screen_tests LABEL app
  FILES ${MARLO_APP_SCREEN_TESTS}
  SOURCES ${screen_sources}
  LIBS marlo_app_media_test_support marlo_mvvm)
# A garbage collection on every allocation: faults in what the collector sees
# show at once instead of now and then under load.
set_property(TEST marlo_app_screen_tests.tst_SettingsPages APPEND PROPERTY ENVIRONMENT QV4_MM_AGGRESSIVE_GC=1)
# The keyboard's walk opens and closes every window and menu the keys reach,
# each with its fade: half a minute alone, four times that on two busy cores.
set_property(TEST marlo_app_screen_tests.tst_Keyboard PROPERTY TIMEOUT 400)
# Pictures of the screens, as a user sees them, into <build>/screenshots.
marlo_add_qml_test(NAME marlo_app_screenshots LABEL app XVFB
  FILES ${screens}/shots/tst_Screenshots.qml
  SOURCES ${screen_sources}
  LIBS marlo_app_media_test_support marlo_mvvm)
# Pixels read back as the software scene graph paints them: a real window on
# Xvfb, since an offscreen one gives no picture of itself.
marlo_add_qml_test(NAME marlo_app_drawn_tests LABEL app XVFB
  FILES ${screens}/drawn/tst_Drawn.qml
  SOURCES ${screen_sources}
  LIBS marlo_app_media_test_support marlo_mvvm
  ENVIRONMENT QT_QUICK_BACKEND=software)
# The side-by-side view once more at a fractional scale, where the edges
# of the halves and of the line between them fall inside device pixels.
add_test(NAME marlo_app_drawn_tests.tst_Drawn_x1.25
  COMMAND ${MARLO_XVFB_RUNNER} $<TARGET_FILE:marlo_app_drawn_tests> -input ${screens}/drawn/tst_Drawn.qml
          Drawn::test_sideBySideShowsBothPicturesWhole
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
set_tests_properties(marlo_app_drawn_tests.tst_Drawn_x1.25 PROPERTIES LABELS "app;xvfb" TIMEOUT 300
  ENVIRONMENT "LIBGL_ALWAYS_SOFTWARE=1;QT_QUICK_BACKEND=software;QT_SCALE_FACTOR=1.25")
foreach(runner marlo_app_screen_tests marlo_app_screenshots marlo_app_drawn_tests)
  target_compile_definitions(${runner} PRIVATE
    MARLO_APP_QML_DIR="${CMAKE_CURRENT_SOURCE_DIR}/qml"
    MARLO_SCREENSHOT_DIR="${CMAKE_BINARY_DIR}/screenshots")
endforeach()
