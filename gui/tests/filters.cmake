# Filters, sorters and the sort and filter model.
marlo_add_test(NAME marlo_gui_filters_tests LABEL gui
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/filters/FilterSorterTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/filters/SortFilterModelTest.cpp
  LIBS marlo_gui marlo_gui_test_support
  MAIN marlo_qt_test_main)
