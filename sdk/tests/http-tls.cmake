# HTTP over TLS: a CA and certificates made at run time, a TLS server in front
# of the loopback test server, and relays that reset or corrupt handshakes.
find_package(OpenSSL REQUIRED)
add_library(marlo_http_tls_kit STATIC ${CMAKE_CURRENT_LIST_DIR}/http/TlsTestKit.cpp)
target_include_directories(marlo_http_tls_kit PUBLIC ${CMAKE_CURRENT_LIST_DIR}/http)
target_link_libraries(marlo_http_tls_kit PUBLIC marlo_http_test_kit marlo_test_support OpenSSL::SSL OpenSSL::Crypto
  PRIVATE marlo_warnings)

marlo_add_test(NAME marlo_http_tls_tests LABEL http
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/http/TlsTransferTest.cpp
  LIBS marlo_http_tls_kit)
