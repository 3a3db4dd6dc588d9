# Network reachability probe and URL check. The probe's core runs without Qt
# against loopback servers (plain and TLS, with a test authority made at run
# time), so its suite also runs under ThreadSanitizer.
set(MARLO_BASE_REACHABILITY_DIR ${CMAKE_CURRENT_LIST_DIR}/reachability)

add_library(marlo_base_tls_test_kit STATIC ${MARLO_BASE_REACHABILITY_DIR}/TlsTestServer.cpp)
target_include_directories(marlo_base_tls_test_kit PUBLIC ${MARLO_BASE_REACHABILITY_DIR})
target_link_libraries(marlo_base_tls_test_kit PUBLIC marlo_sdk OpenSSL::SSL OpenSSL::Crypto PRIVATE marlo_warnings)
# g++ 12 pairs the coroutine frame's own operator delete with the global
# operator new once the frame's allocation is inlined, and warns of a mismatch
# that is not there.
target_compile_options(marlo_base_tls_test_kit PRIVATE -Wno-mismatched-new-delete)

marlo_add_test(NAME marlo_base_probe_tests LABEL base CONCURRENCY
  SOURCES ${MARLO_BASE_REACHABILITY_DIR}/ProbeTest.cpp
  LIBS marlo_base marlo_base_tls_test_kit marlo_http_test_kit marlo_test_support)
target_include_directories(marlo_base_probe_tests PRIVATE ${PROJECT_SOURCE_DIR}/base/src)

marlo_add_test(NAME marlo_base_reachability_tests LABEL base
  SOURCES ${MARLO_BASE_REACHABILITY_DIR}/NetworkReachabilityTest.cpp
          ${MARLO_BASE_REACHABILITY_DIR}/UrlTest.cpp
  LIBS marlo_base marlo_http_test_kit marlo_test_support Qt5::Test
  MAIN marlo_qt_test_main)
target_include_directories(marlo_base_reachability_tests PRIVATE ${PROJECT_SOURCE_DIR}/base/src)
