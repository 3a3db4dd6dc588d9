# Observable lists, their item models and property binding.
marlo_add_test(NAME marlo_base_list_tests LABEL base
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/lists/NotifyListTest.cpp
  MAIN marlo_qt_test_main)

find_package(Qt5 5.15 REQUIRED COMPONENTS Test)
marlo_add_test(NAME marlo_base_list_model_tests LABEL base
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/lists/NotifyListModelTest.cpp
  LIBS Qt5::Test
  MAIN marlo_qt_test_main)
set_target_properties(marlo_base_list_model_tests PROPERTIES AUTOMOC ON)

marlo_add_test(NAME marlo_base_property_binding_tests LABEL base
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/lists/PropertyBindingTest.cpp
  MAIN marlo_qt_test_main)
set_target_properties(marlo_base_property_binding_tests PROPERTIES AUTOMOC ON)
