# Transfers through proxies: scripted CONNECT, SOCKS4 and SOCKS5 proxies on
# loopback that record the exact bytes and forward to the test servers.
add_library(marlo_http_proxy_kit STATIC ${CMAKE_CURRENT_LIST_DIR}/http/ProxyKit.cpp)
target_include_directories(marlo_http_proxy_kit PUBLIC ${CMAKE_CURRENT_LIST_DIR}/http)
target_link_libraries(marlo_http_proxy_kit PUBLIC marlo_http_test_kit PRIVATE marlo_warnings)

marlo_add_test(NAME marlo_http_proxy_tests LABEL http
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/http/ProxyTest.cpp
  LIBS marlo_http_proxy_kit marlo_http_tls_kit marlo_test_support)
# "two.proxy.test" names 127.0.0.3 and then 127.0.0.2 (nss_wrapper), so that
# a SOCKS4 refusal of one address can be followed by the next.
set(MARLO_HTTP_PROXY_HOSTS "${CMAKE_CURRENT_BINARY_DIR}/http-proxy.hosts")
file(WRITE "${MARLO_HTTP_PROXY_HOSTS}" "127.0.0.3 two.proxy.test\n127.0.0.2 two.proxy.test\n")
set(MARLO_HTTP_PROXY_ENV_FILE "${CMAKE_CURRENT_BINARY_DIR}/marlo_http_proxy_tests_env.cmake")
file(WRITE "${MARLO_HTTP_PROXY_ENV_FILE}"
  "if(marlo_http_proxy_tests_TESTS)\n"
  "  set_tests_properties(\${marlo_http_proxy_tests_TESTS} PROPERTIES ENVIRONMENT\n"
  "    \"LD_PRELOAD=libnss_wrapper.so;NSS_WRAPPER_HOSTS=${MARLO_HTTP_PROXY_HOSTS}\")\n"
  "endif()\n")
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${MARLO_HTTP_PROXY_ENV_FILE}")

# Against Debian's proxy daemons (tinyproxy, microsocks, dante-server; see
# scripts/bootstrap), each started by its test on loopback. The command-line
# client is tried through one of them too.
marlo_add_test(NAME marlo_http_proxy_interop_tests LABEL http-interop
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/http/ProxyInteropTest.cpp
  LIBS marlo_http_test_kit marlo_http_tls_kit)
target_compile_definitions(marlo_http_proxy_interop_tests PRIVATE
  MARLO_HTTP_GET_TOOL="$<TARGET_FILE:marlo-http-get>")
add_dependencies(marlo_http_proxy_interop_tests marlo-http-get)
