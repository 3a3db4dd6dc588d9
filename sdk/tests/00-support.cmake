# Test support shared by the suites (in-memory log capture). Included first so
# that every later fragment can link it.
add_library(marlo_test_support STATIC ${CMAKE_CURRENT_LIST_DIR}/support/LogCapture.cpp)
target_include_directories(marlo_test_support PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(marlo_test_support PUBLIC marlo_sdk PRIVATE marlo_warnings)
