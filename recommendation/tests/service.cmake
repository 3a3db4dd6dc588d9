# The statistics sender against a loopback server named by RECO_TEST_SERVER;
# a probe program checks a clean exit with the service still alive.
add_executable(marlo_recommendation_exit_probe ${CMAKE_CURRENT_LIST_DIR}/service/ExitProbe.cpp)
target_link_libraries(marlo_recommendation_exit_probe PRIVATE marlo_recommendation marlo_test_environment
  marlo_warnings)

marlo_add_test(NAME marlo_recommendation_tests LABEL recommendation
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/service/RecommendationServiceTest.cpp
  LIBS marlo_recommendation marlo_fixture_server marlo_test_support
  MAIN marlo_qt_test_main)
target_compile_definitions(marlo_recommendation_tests PRIVATE
  MARLO_RECOMMENDATION_EXIT_PROBE="$<TARGET_FILE:marlo_recommendation_exit_probe>")
add_dependencies(marlo_recommendation_tests marlo_recommendation_exit_probe)
