# Image codecs and the pixel buffer.
find_package(PkgConfig REQUIRED)
find_package(JPEG REQUIRED)
find_package(PNG REQUIRED)
pkg_check_modules(MARLO_CODEC_TESTS REQUIRED IMPORTED_TARGET libwebp libheif imagequant)

add_library(marlo_codec_fixtures STATIC codecs/Pictures.cpp codecs/PngFixtures.cpp)
target_link_libraries(marlo_codec_fixtures PUBLIC marlo_engine PRIVATE PNG::PNG marlo_warnings)
# Small files that once broke the decoders, kept as regression inputs.
target_compile_definitions(marlo_codec_fixtures PRIVATE MARLO_HOSTILE_DIR="${CMAKE_CURRENT_LIST_DIR}/hostile")

marlo_add_test(NAME marlo_codecs_test LABEL engine
  SOURCES codecs/ImageTest.cpp codecs/JpegCodecTest.cpp codecs/PngCodecTest.cpp
          codecs/PngLossyCodecTest.cpp codecs/WebpCodecTest.cpp codecs/HeifCodecTest.cpp
  LIBS marlo_codec_fixtures marlo_animation_fixtures marlo_engine marlo_test_support PNG::PNG JPEG::JPEG PkgConfig::MARLO_CODEC_TESTS)

# Our JPEG output must match the system's cjpeg byte for byte.
find_program(MARLO_CJPEG_PROGRAM cjpeg)
if(MARLO_CJPEG_PROGRAM)
  target_compile_definitions(marlo_codecs_test PRIVATE MARLO_CJPEG="${MARLO_CJPEG_PROGRAM}")
endif()

# Stands in for the HEIF decoder helper, to show what the engine takes from one.
add_executable(marlo_fake_heif_decoder codecs/FakeHeifDecoder.cpp)
set_target_properties(marlo_fake_heif_decoder PROPERTIES OUTPUT_NAME marlo-heif-fake)
target_include_directories(marlo_fake_heif_decoder PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../src/maheif)
target_link_libraries(marlo_fake_heif_decoder PRIVATE marlo_warnings)
add_dependencies(marlo_codecs_test marlo_fake_heif_decoder)
target_compile_definitions(marlo_codecs_test PRIVATE
  MARLO_FAKE_HEIF_DECODER="$<TARGET_FILE:marlo_fake_heif_decoder>")
