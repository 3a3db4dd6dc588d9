# Image compressor and the engine front.

if(TARGET marlo_engine)
  set(MARLO_COMPRESSOR_TEST_DIR ${CMAKE_CURRENT_LIST_DIR}/compressor)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(MARLO_COMPRESSOR_TEST_WEBP REQUIRED IMPORTED_TARGET libwebp)

  add_library(marlo_compressor_fixtures STATIC ${MARLO_COMPRESSOR_TEST_DIR}/TestSupport.cpp)
  target_link_libraries(marlo_compressor_fixtures PUBLIC marlo_engine PRIVATE marlo_warnings)
  # The tests reach the job and the engine through their internal headers.
  target_include_directories(marlo_compressor_fixtures PUBLIC
    ${MARLO_COMPRESSOR_TEST_DIR} ${CMAKE_CURRENT_LIST_DIR}/../src/compressor)

  marlo_add_test(NAME marlo_image_compressor_tests LABEL engine
    SOURCES ${MARLO_COMPRESSOR_TEST_DIR}/ImageCompressorTest.cpp
    LIBS marlo_compressor_fixtures marlo_test_support)

  marlo_add_test(NAME marlo_engine_front_tests LABEL engine CONCURRENCY
    SOURCES ${MARLO_COMPRESSOR_TEST_DIR}/EngineFrontTest.cpp
    LIBS marlo_compressor_fixtures marlo_test_support)

  marlo_add_test(NAME marlo_engine_photo_tests LABEL engine
    SOURCES ${MARLO_COMPRESSOR_TEST_DIR}/EnginePhotoTest.cpp
    LIBS marlo_compressor_fixtures PkgConfig::MARLO_COMPRESSOR_TEST_WEBP)
endif()
