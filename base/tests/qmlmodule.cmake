# The "marlo.base" QML module: registrations from C++, scripts in Quick Test.
marlo_add_test(NAME marlo_base_qml_module_tests LABEL base
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/qmlmodule/QmlModuleTest.cpp
  MAIN marlo_qt_test_main)
target_include_directories(marlo_base_qml_module_tests PRIVATE ${PROJECT_SOURCE_DIR}/base/src)

marlo_add_qml_test(NAME marlo_base_qml_scripts LABEL base
  FILES ${CMAKE_CURRENT_LIST_DIR}/qmlmodule/tst_string.qml
        ${CMAKE_CURRENT_LIST_DIR}/qmlmodule/tst_graphics.qml
        ${CMAKE_CURRENT_LIST_DIR}/qmlmodule/tst_date.qml)
