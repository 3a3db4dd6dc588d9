#pragma once

#include <boost/exception/error_info.hpp>

#include <cstdint>
#include <string>

// SQLite's handle types, declared so that callers need not include sqlite3.h.
struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_backup;

namespace marlo::sqlite {

// The layer's own open flags; mapped onto SQLite's by SQLiteAPI::open.
enum OpenFlag : int {
    NoMutex = 0x01,
    SharedCache = 0x04,
    PrivateCache = 0x08,
    ReadOnly = 0x10,
    ReadWrite = 0x20,
    Create = 0x40,
};

// Error information carried by the layer's SQLite failures, next to
// boost::errinfo_api_function (the failed call) and boost::errinfo_file_name.
struct errinfo_sqlite_code_;
struct errinfo_sql_statement_;
struct errinfo_sql_message_;
using errinfo_sqlite_code = boost::error_info<errinfo_sqlite_code_, std::int32_t>;
using errinfo_sql_statement = boost::error_info<errinfo_sql_statement_, std::string>;
using errinfo_sql_message = boost::error_info<errinfo_sql_message_, std::string>;

// The one gateway to libsqlite3. Binds count parameters from 0; parameter
// lookups by index or name keep SQLite's numbering from 1; columns count from 0.
// Checked members throw an exception carrying the items above.
class SQLiteAPI {
public:
    using exec_callback = int (*)(void*, int, char**, char**);

    static SQLiteAPI* instance();

    SQLiteAPI(const SQLiteAPI&) = delete;
    SQLiteAPI& operator=(const SQLiteAPI&) = delete;
    ~SQLiteAPI();

    // Pass-through members: never throw.
    int changes(sqlite3* db) const;
    std::int64_t last_insert_rowid(sqlite3* db) const;
    const char* filename(sqlite3* db, const char* database) const;
    bool readonly(sqlite3* db, const char* database) const;
    int errcode(sqlite3* db) const;
    int extended_errcode(sqlite3* db) const;
    const char* errmsg(sqlite3* db) const;
    const char* errstr(int code) const;

    int parameter_count(sqlite3_stmt* stmt) const;
    int parameter_index(sqlite3_stmt* stmt, const char* name) const;
    int parameter_index(sqlite3_stmt* stmt, const std::string& name) const;
    const char* parameter_name(sqlite3_stmt* stmt, int index) const;

    int column_count(sqlite3_stmt* stmt) const;
    const char* column_name(sqlite3_stmt* stmt, int column) const;
    int column_index(sqlite3_stmt* stmt, const char* name) const;
    int column_index(sqlite3_stmt* stmt, const std::string& name) const;

    int size(sqlite3_stmt* stmt, int column) const;
    const void* get(sqlite3_stmt* stmt, int column, const void** data, int* size = nullptr) const;
    const char* get(sqlite3_stmt* stmt, int column, const char** text, int* size = nullptr) const;
    void get(sqlite3_stmt* stmt, int column, double* value) const;
    void get(sqlite3_stmt* stmt, int column, int* value) const;
    void get(sqlite3_stmt* stmt, int column, std::int64_t* value) const;
    bool is_null(sqlite3_stmt* stmt, int column) const;

    int size(sqlite3_stmt* stmt, const char* name) const;
    int size(sqlite3_stmt* stmt, const std::string& name) const;
    const void* get(sqlite3_stmt* stmt, const char* name, const void** data, int* size = nullptr) const;
    const void* get(sqlite3_stmt* stmt, const std::string& name, const void** data, int* size = nullptr) const;
    const char* get(sqlite3_stmt* stmt, const char* name, const char** text, int* size = nullptr) const;
    const char* get(sqlite3_stmt* stmt, const std::string& name, const char** text, int* size = nullptr) const;
    void get(sqlite3_stmt* stmt, const char* name, double* value) const;
    void get(sqlite3_stmt* stmt, const std::string& name, double* value) const;
    void get(sqlite3_stmt* stmt, const char* name, int* value) const;
    void get(sqlite3_stmt* stmt, const std::string& name, int* value) const;
    void get(sqlite3_stmt* stmt, const char* name, std::int64_t* value) const;
    void get(sqlite3_stmt* stmt, const std::string& name, std::int64_t* value) const;
    bool is_null(sqlite3_stmt* stmt, const char* name) const;
    bool is_null(sqlite3_stmt* stmt, const std::string& name) const;

    int finalize(sqlite3_stmt* stmt) const;
    // Never null: "" for a statement without text.
    const char* sql(sqlite3_stmt* stmt) const;
    // Falls back to the unexpanded text when SQLite cannot expand it.
    void expanded_sql(sqlite3_stmt* stmt, std::string& out) const;

    // Checked members.
    void open(const char* filename, int flags, sqlite3** db) const;
    void open(const std::string& filename, int flags, sqlite3** db) const;
    void close(sqlite3* db) const;

    void execute(sqlite3* db, const char* sql) const;
    void execute(sqlite3* db, const std::string& sql) const;
    void execute(sqlite3* db, const char* sql, exec_callback callback, void* argument) const;
    void execute(sqlite3* db, const std::string& sql, exec_callback callback, void* argument) const;
    void execute(sqlite3* db, const char* sql, exec_callback callback, void* argument, char** error) const;

    void prepare(sqlite3* db, const char* sql, int length, sqlite3_stmt** stmt) const;
    void prepare(sqlite3* db, const char* sql, sqlite3_stmt** stmt) const;
    void prepare(sqlite3* db, const std::string& sql, sqlite3_stmt** stmt) const;

    // True while rows come, false once the statement is done.
    bool step(sqlite3_stmt* stmt) const;
    void reset(sqlite3_stmt* stmt) const;
    void clear_bindings(sqlite3_stmt* stmt) const;

    // transient: SQLite copies the data; otherwise the caller's buffer must
    // stay valid until the parameter is rebound or the statement finalized.
    void bind(sqlite3_stmt* stmt, int index, const void* data, int size, bool transient) const;
    void bind(sqlite3_stmt* stmt, int index, const void* data, std::uint64_t size, bool transient) const;
    void bind(sqlite3_stmt* stmt, int index, double value) const;
    void bind(sqlite3_stmt* stmt, int index, int value) const;
    void bind(sqlite3_stmt* stmt, int index, std::int64_t value) const;
    void bind(sqlite3_stmt* stmt, int index) const;
    void bind(sqlite3_stmt* stmt, int index, const char* text, int size, bool transient) const;
    void bind(sqlite3_stmt* stmt, int index, const char* text, std::uint64_t size, unsigned char encoding,
              bool transient) const;

    void bind(sqlite3_stmt* stmt, const char* name, const void* data, int size, bool transient) const;
    void bind(sqlite3_stmt* stmt, const std::string& name, const void* data, int size, bool transient) const;
    void bind(sqlite3_stmt* stmt, const char* name, const void* data, std::uint64_t size, bool transient) const;
    void bind(sqlite3_stmt* stmt, const std::string& name, const void* data, std::uint64_t size,
              bool transient) const;
    void bind(sqlite3_stmt* stmt, const char* name, double value) const;
    void bind(sqlite3_stmt* stmt, const std::string& name, double value) const;
    void bind(sqlite3_stmt* stmt, const char* name, int value) const;
    void bind(sqlite3_stmt* stmt, const std::string& name, int value) const;
    void bind(sqlite3_stmt* stmt, const char* name, std::int64_t value) const;
    void bind(sqlite3_stmt* stmt, const std::string& name, std::int64_t value) const;
    void bind(sqlite3_stmt* stmt, const char* name) const;
    void bind(sqlite3_stmt* stmt, const std::string& name) const;
    void bind(sqlite3_stmt* stmt, const char* name, const char* text, int size, bool transient) const;
    void bind(sqlite3_stmt* stmt, const std::string& name, const char* text, int size, bool transient) const;
    void bind(sqlite3_stmt* stmt, const char* name, const char* text, std::uint64_t size, unsigned char encoding,
              bool transient) const;
    void bind(sqlite3_stmt* stmt, const std::string& name, const char* text, std::uint64_t size,
              unsigned char encoding, bool transient) const;

    // Copies database "main" of source into "main" of destination.
    sqlite3_backup* backup_init(sqlite3* destination, sqlite3* source) const;
    // Must copy everything in one step: any result but "done" fails.
    void backup_step(sqlite3_backup* backup, int pages) const;
    void backup_finish(sqlite3_backup* backup) const;

private:
    SQLiteAPI();
};

} // namespace marlo::sqlite
