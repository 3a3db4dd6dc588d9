# The dialog manager and the window callbacks, on small pages written for
# them (dialog/qml), with the software Quick backend.
marlo_add_test(NAME marlo_mvvm_dialog_tests LABEL mvvm
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/dialog/DialogFixture.h
    ${CMAKE_CURRENT_LIST_DIR}/dialog/DialogTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialog/CallbacksTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialog/StandardDialogsTest.cpp
  LIBS marlo_mvvm Qt5::Test
  MAIN marlo_qt_test_main
  ENVIRONMENT QT_QUICK_BACKEND=software)
target_compile_definitions(marlo_mvvm_dialog_tests PRIVATE
  MARLO_MVVM_TEST_QML="${CMAKE_CURRENT_LIST_DIR}/dialog/qml")
set_target_properties(marlo_mvvm_dialog_tests PROPERTIES AUTOMOC ON)
# The window placement's arithmetic, over screens the offscreen platform
# cannot make.
target_include_directories(marlo_mvvm_dialog_tests PRIVATE ${PROJECT_SOURCE_DIR}/mvvm/src)
