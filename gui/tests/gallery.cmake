# The gallery: a page of controls in a light or dark palette, optionally
# written to a PNG (not installed). Pages live in gallery/pages.
add_executable(marlo_gui_gallery ${CMAKE_CURRENT_LIST_DIR}/gallery/GalleryMain.cpp)
set_target_properties(marlo_gui_gallery PROPERTIES OUTPUT_NAME gallery)
target_link_libraries(marlo_gui_gallery PRIVATE marlo_gui Qt5::Quick Qt5::Widgets marlo_warnings)
marlo_gui_folder_resource(marlo_gui_gallery GalleryPages gallery/pages gallery/pages)
# The stand-ins of later modules that the composite controls read (never in
# the product's resources).
target_compile_definitions(marlo_gui_gallery PRIVATE
  MARLO_GALLERY_IMPORT_PATH="${CMAKE_CURRENT_LIST_DIR}/tulip/stubs")

# Every page in both palettes, grabbed into the build tree's screenshots
# folder for review. The gallery waits for each page as long as it takes:
# only the time limit ends one that never settles. Twelve seconds alone took
# a minute on two cores shared with six busy ones.
marlo_add_test(NAME marlo_gui_gallery_tests LABEL gui XVFB
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/gallery/GalleryScreenshotTest.cpp
  MAIN marlo_qt_test_main
  ENVIRONMENT LIBGL_ALWAYS_SOFTWARE=1 MARLO_XVFB_SCREEN=1280x1024x24
  TIMEOUT 600)
target_compile_definitions(marlo_gui_gallery_tests PRIVATE
  MARLO_GALLERY="$<TARGET_FILE:marlo_gui_gallery>"
  MARLO_SCREENSHOTS="${PROJECT_BINARY_DIR}/screenshots")
add_dependencies(marlo_gui_gallery_tests marlo_gui_gallery)
