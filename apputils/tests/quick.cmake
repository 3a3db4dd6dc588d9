# The proxy editor in QML, with Qt Quick Test: offscreen, software scene graph,
# one process per QML test file.
find_package(Qt5 5.15 REQUIRED COMPONENTS QuickTest)
add_executable(marlo_apputils_quick_tests ${CMAKE_CURRENT_LIST_DIR}/quick/QuickTestMain.cpp)
set_target_properties(marlo_apputils_quick_tests PROPERTIES AUTOMOC ON)
target_link_libraries(marlo_apputils_quick_tests PRIVATE marlo_apputils marlo_test_environment marlo_test_support
  Qt5::QuickTest marlo_warnings)
file(GLOB MARLO_APPUTILS_QML_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/quick/tst_*.qml)
foreach(qml_test IN LISTS MARLO_APPUTILS_QML_TESTS)
  get_filename_component(stem ${qml_test} NAME_WE)
  add_test(NAME marlo_apputils_quick_tests.${stem}
    COMMAND marlo_apputils_quick_tests -input ${qml_test})
  set_tests_properties(marlo_apputils_quick_tests.${stem} PROPERTIES LABELS apputils
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software")
endforeach()
