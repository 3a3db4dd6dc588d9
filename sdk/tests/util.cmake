# Text, regular-expression, file-system, JSON, UUID and transfer-size helpers.
marlo_add_test(NAME marlo_util_tests LABEL sdk
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/util/StringUtilsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/util/RegexUtilsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/util/FilesystemTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/util/JsonTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/util/UuidTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/util/ContentSizeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/util/SaveFileTest.cpp
  LIBS marlo_sdk marlo_test_support)
