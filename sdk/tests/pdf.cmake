# PDF compressor tests: the fixtures are PDFs built with qpdf in the tests.

if(TARGET marlo_engine)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(MARLO_PDF_TEST_QPDF REQUIRED IMPORTED_TARGET libqpdf)

  add_library(marlo_pdf_fixtures STATIC ${CMAKE_CURRENT_LIST_DIR}/pdf/PdfFixtures.cpp)
  target_link_libraries(marlo_pdf_fixtures PUBLIC PkgConfig::MARLO_PDF_TEST_QPDF PRIVATE marlo_warnings)
  target_compile_definitions(marlo_pdf_fixtures PUBLIC POINTERHOLDER_TRANSITION=4
    MARLO_HOSTILE_DIR="${CMAKE_CURRENT_LIST_DIR}/hostile")

  marlo_add_test(NAME pdf_compressor_test LABEL engine
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/pdf/PdfCompressorTest.cpp
    LIBS marlo_engine marlo_pdf_fixtures marlo_test_support)

  marlo_add_test(NAME pdf_compressor_concurrency_test LABEL engine CONCURRENCY
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/pdf/PdfCompressorConcurrencyTest.cpp
    LIBS marlo_engine marlo_pdf_fixtures)
endif()
