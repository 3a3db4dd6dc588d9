# Helpers shared by the settings suites of this library and of the product.
add_library(marlo_apputils_test_support STATIC ${CMAKE_CURRENT_LIST_DIR}/support/SettingsTestKit.cpp)
target_include_directories(marlo_apputils_test_support PUBLIC ${CMAKE_CURRENT_LIST_DIR}/support)
target_link_libraries(marlo_apputils_test_support
  PUBLIC marlo_softwareupdate marlo_sdk Qt5::Core PRIVATE marlo_warnings)

# Usage events as the analytics service records them, for the main view models.
add_library(marlo_apputils_analytics_probe STATIC ${CMAKE_CURRENT_LIST_DIR}/support/AnalyticsEvents.cpp)
target_include_directories(marlo_apputils_analytics_probe PUBLIC ${CMAKE_CURRENT_LIST_DIR}/support)
target_link_libraries(marlo_apputils_analytics_probe
  PUBLIC marlo_feedback marlo_test_support marlo_sdk Qt5::Core PRIVATE marlo_warnings)
