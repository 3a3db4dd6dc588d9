# Helpers shared by the settings suites of this library and of the product.
add_library(marlo_apputils_test_support STATIC ${CMAKE_CURRENT_LIST_DIR}/support/SettingsTestKit.cpp)
target_include_directories(marlo_apputils_test_support PUBLIC ${CMAKE_CURRENT_LIST_DIR}/support)
target_link_libraries(marlo_apputils_test_support
  PUBLIC marlo_softwareupdate marlo_sdk Qt5::Core PRIVATE marlo_warnings)
