# HTTP client: values, headers and cookies, URL and URI text, error categories.
marlo_add_test(NAME marlo_http_values_tests LABEL http
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/http/HttpHeadersTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/http/HttpValuesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/http/HttpErrorsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/http/HttpBandwidthTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/http/UriHandlerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/http/HttpUtilsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/http/HttpUrlEncodeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/http/HttpTextDecodeTest.cpp
  LIBS marlo_sdk marlo_test_support)
