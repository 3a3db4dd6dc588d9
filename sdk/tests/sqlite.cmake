# SQLite access layer.
find_package(SQLite3 REQUIRED)
marlo_add_test(NAME marlo_sqlite_tests LABEL sdk
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sqlite/MakeSharedHelperTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sqlite/SQLiteApiTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sqlite/SQLiteConnectionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sqlite/SQLiteStatementTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sqlite/SQLiteTransactionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sqlite/SQLiteMetadataTest.cpp
  LIBS marlo_sdk SQLite::SQLite3)
