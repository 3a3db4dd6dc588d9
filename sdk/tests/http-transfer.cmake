# HTTP transfers: the loopback test server kit, the transfer layer's suites and
# the two command-line tools used to try the client by hand.
add_library(marlo_http_test_kit STATIC ${CMAKE_CURRENT_LIST_DIR}/http/TestServer.cpp)
target_include_directories(marlo_http_test_kit PUBLIC ${CMAKE_CURRENT_LIST_DIR}/http)
target_link_libraries(marlo_http_test_kit PUBLIC marlo_sdk Boost::iostreams PRIVATE marlo_warnings)

marlo_add_test(NAME marlo_http_decompressor_tests LABEL http
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/http/DecompressorTest.cpp
  LIBS marlo_http_test_kit)
