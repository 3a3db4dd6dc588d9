# Observable lists, their item models and property binding.
marlo_add_test(NAME marlo_base_list_tests LABEL base
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/lists/NotifyListTest.cpp
  MAIN marlo_qt_test_main)
