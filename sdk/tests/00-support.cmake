# Test support shared by the suites (in-memory log capture, changes to the
# environment only while no other thread runs). Included first so that every
# later fragment can link it.
add_library(marlo_test_support STATIC ${CMAKE_CURRENT_LIST_DIR}/support/LogCapture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/EnvironmentChange.cpp)
target_include_directories(marlo_test_support PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(marlo_test_support PUBLIC marlo_sdk PRIVATE marlo_warnings)

# Small animations made in the tests (APNG, animated WebP and GIF).
find_package(PkgConfig REQUIRED)
find_package(ZLIB REQUIRED)
pkg_check_modules(MARLO_ANIMATION_WEBP REQUIRED IMPORTED_TARGET libwebpmux libwebp)
add_library(marlo_animation_fixtures STATIC ${CMAKE_CURRENT_LIST_DIR}/support/AnimatedPictures.cpp)
target_include_directories(marlo_animation_fixtures PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(marlo_animation_fixtures
  PRIVATE PkgConfig::MARLO_ANIMATION_WEBP ZLIB::ZLIB marlo_warnings)
