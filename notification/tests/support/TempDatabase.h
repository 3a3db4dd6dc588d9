#pragma once

// A database file of its own for each test, and a second, plain SQLite
// connection to it.

#include <stdexcept>
#include <string>
#include <vector>

#include <sqlite3.h>

#include <marlo/sqlite/SQLiteAPI.h>
#include <marlo/sqlite/SQLiteConnection.h>

#include "sqlite/SQLiteTestSupport.h"

namespace marlo::test {

// The table as an older file may hold it: with a rowid, so its key may be NULL.
inline constexpr const char* tableWithRowid =
    "CREATE TABLE Notifications (id BLOB PRIMARY KEY, title TEXT, description INT, type INT, timestamp INT, "
    "attributes TEXT)";

class TempDatabase {
public:
    std::string path() const { return m_folder.file("app.db"); }

    boost::shared_ptr<marlo::sqlite::Connection> open() const
    {
        return marlo::sqlite::Connection::open(path(), marlo::sqlite::ReadWrite | marlo::sqlite::Create);
    }

private:
    marlo::sqlite::test::TempDir m_folder;
};

// A second, plain connection to the same file: looks at what the store wrote,
// plants rows the store would never write, and takes locks.
class Peek {
public:
    explicit Peek(const std::string& path)
    {
        if (sqlite3_open(path.c_str(), &m_db) != SQLITE_OK)
            throw std::runtime_error("cannot open " + path);
    }
    ~Peek() { sqlite3_close(m_db); }

    void exec(const std::string& sql)
    {
        char* error = nullptr;
        if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string text = error ? error : "?";
            sqlite3_free(error);
            throw std::runtime_error(sql + ": " + text);
        }
    }

    // Every row of the query, columns as text ("NULL" for NULL, "x'..'" for blobs).
    std::vector<std::vector<std::string>> rows(const std::string& sql)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        std::vector<std::vector<std::string>> out;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                switch (sqlite3_column_type(statement, i)) {
                case SQLITE_NULL:
                    row.push_back("NULL");
                    break;
                case SQLITE_BLOB: {
                    const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(statement, i));
                    std::string hex = "x'";
                    for (int b = 0; b < sqlite3_column_bytes(statement, i); ++b) {
                        static const char digits[] = "0123456789abcdef";
                        hex += digits[bytes[b] >> 4];
                        hex += digits[bytes[b] & 15];
                    }
                    row.push_back(hex + "'");
                    break;
                }
                default:
                    row.push_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, i)));
                }
            }
            out.push_back(std::move(row));
        }
        sqlite3_finalize(statement);
        return out;
    }

    std::string value(const std::string& sql)
    {
        const auto all = rows(sql);
        return all.empty() || all[0].empty() ? "<none>" : all[0][0];
    }

private:
    sqlite3* m_db = nullptr;
};


}  // namespace marlo::test
