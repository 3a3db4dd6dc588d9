# HTTP transfers: the loopback test server kit, the transfer layer's suites and
# the two command-line tools used to try the client by hand.
add_library(marlo_http_test_kit STATIC ${CMAKE_CURRENT_LIST_DIR}/http/TestServer.cpp)
target_include_directories(marlo_http_test_kit PUBLIC ${CMAKE_CURRENT_LIST_DIR}/http)
target_link_libraries(marlo_http_test_kit PUBLIC marlo_sdk Boost::iostreams marlo_test_support PRIVATE marlo_warnings)

marlo_add_test(NAME marlo_http_decompressor_tests LABEL http
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/http/DecompressorTest.cpp
  LIBS marlo_http_test_kit)

marlo_add_test(NAME marlo_http_read_coro_tests LABEL http
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/http/ReadCoroTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/http/DownloadStreamTest.cpp
  LIBS marlo_http_test_kit)

marlo_add_test(NAME marlo_http_transfer_tests LABEL http
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/http/TransferTest.cpp
  LIBS marlo_http_test_kit)

# Requests through the pool, the performer and the page downloader.
marlo_add_test(NAME marlo_http_pool_transfer_tests LABEL http CONCURRENCY
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/http/PoolTransferTest.cpp
  LIBS marlo_http_test_kit marlo_test_support)

marlo_add_test(NAME marlo_http_cancel_tests LABEL http CONCURRENCY
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/http/CancelTest.cpp
  LIBS marlo_http_test_kit)

# Tools for trying the client by hand; never installed. No test runs the
# server, so it is built only when asked for (bench/run names it).
find_package(OpenSSL REQUIRED)
add_executable(marlo-http-testserver EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/http/tools/HttpTestServerMain.cpp)
target_link_libraries(marlo-http-testserver PRIVATE marlo_http_tls_kit marlo_warnings)
add_executable(marlo-http-get ${CMAKE_CURRENT_LIST_DIR}/http/tools/HttpGetMain.cpp)
target_link_libraries(marlo-http-get PRIVATE marlo_sdk OpenSSL::Crypto marlo_warnings)

# Name resolution through a hosts table of the suite's own (nss_wrapper), so
# that one name has two loopback addresses.
marlo_add_test(NAME marlo_http_direct_connect_tests LABEL http
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/http/DirectConnectTest.cpp
  LIBS marlo_http_test_kit)
set(MARLO_HTTP_HOSTS "${CMAKE_CURRENT_BINARY_DIR}/http-two-addresses.hosts")
file(WRITE "${MARLO_HTTP_HOSTS}" "127.0.0.3 twoaddr.test\n127.0.0.1 twoaddr.test\n")
set(MARLO_HTTP_ENV_FILE "${CMAKE_CURRENT_BINARY_DIR}/marlo_http_direct_connect_tests_env.cmake")
file(WRITE "${MARLO_HTTP_ENV_FILE}"
  "if(marlo_http_direct_connect_tests_TESTS)\n"
  "  set_tests_properties(\${marlo_http_direct_connect_tests_TESTS} PROPERTIES ENVIRONMENT\n"
  "    \"LD_PRELOAD=libnss_wrapper.so;NSS_WRAPPER_HOSTS=${MARLO_HTTP_HOSTS}\")\n"
  "endif()\n")
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${MARLO_HTTP_ENV_FILE}")
