# The reader of XML from outside.
marlo_add_test(NAME marlo_base_xml_tests LABEL base
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/xml/XmlTreeTest.cpp
  MAIN marlo_qt_test_main)
