# Packages written by the tests: minizip's writer for ZIP, libarchive's for 7z.
find_package(LibArchive REQUIRED)
add_library(marlo_softwareupdate_package_writer STATIC
  ${CMAKE_CURRENT_LIST_DIR}/support/PackageWriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/PackageWriter.h)
target_include_directories(marlo_softwareupdate_package_writer PUBLIC ${CMAKE_CURRENT_LIST_DIR}/support)
target_link_libraries(marlo_softwareupdate_package_writer
  PUBLIC LibArchive::LibArchive PkgConfig::MARLO_MINIZIP PRIVATE marlo_warnings)

# The ZIP and 7z extractors.
marlo_add_test(NAME marlo_softwareupdate_unpack_tests LABEL softwareupdate
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/unpack/UnpackTest.cpp
  LIBS marlo_softwareupdate marlo_softwareupdate_package_writer marlo_test_support Qt5::Core)
target_include_directories(marlo_softwareupdate_unpack_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../src)
