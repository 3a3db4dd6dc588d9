# The record of where each version of the maker's applications runs from.
marlo_add_test(NAME marlo_apputils_finder_tests LABEL apputils
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/finder/ApplicationFinderTest.cpp
  LIBS marlo_apputils
  MAIN marlo_qt_test_main)
