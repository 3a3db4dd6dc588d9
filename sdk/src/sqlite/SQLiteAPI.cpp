/*
 * Wraps the SQLite C library in one process-wide SQLiteAPI object, whose constructor initialises
 * the library and whose destructor shuts it down; instance() creates that object on first use.
 * Pass-through members return SQLite's values unchanged, while checked members turn a failing
 * return code into a thrown sqlite_error carrying the code, the call, and, where known, the SQL
 * text, SQLite's message or the file name. Statement errors carry the expanded SQL, read through
 * expanded_sql at throw time. Columns and parameters can be named instead of numbered: names
 * resolve through column_index, which ignores case, or through parameter_index, and bind indexes
 * are zero-based and shifted by one for SQLite.
 */
#include <marlo/sqlite/SQLiteAPI.h>

#include <boost/exception/errinfo_api_function.hpp>
#include <boost/exception/errinfo_file_name.hpp>
#include <boost/exception/exception.hpp>
#include <boost/exception/info.hpp>
#include <boost/throw_exception.hpp>

#include <sqlite3.h>

#include <cstring>
#include <locale>
#include <memory>
#include <stdexcept>

namespace marlo::sqlite {

namespace {

// Deliberately unnameable outside this file: callers catch std::exception or
// boost::exception and read the attached error information.
struct sqlite_error : virtual std::exception, virtual boost::exception {
    // The message is fixed; the code, call, statement and message travel as boost error info.
    const char* what() const noexcept override { return "sqlite error"; }
};

// SQLite may return null text; this turns it into an empty string for the error info.
std::string safe_string(const char* text)
{
    return text ? std::string(text) : std::string();
}

// Reads the expanded SQL at throw time, so the error shows the values bound when the call failed;
// being noreturn, it lets step end without a return after the call.
[[noreturn]] void throw_statement_error(const SQLiteAPI& api, sqlite3_stmt* stmt, int code, const char* call,
                                        const boost::source_location& location)
{
    std::string sql;
    api.expanded_sql(stmt, sql);
    boost::throw_exception(sqlite_error() << errinfo_sqlite_code(code) << boost::errinfo_api_function(call)
                                          << errinfo_sql_statement(std::move(sql)),
                           location);
}

// Evaluates expression once and throws with the caller's source location, since
// BOOST_CURRENT_LOCATION expands where the macro is used; the do/while makes the macro one
// statement, so it works under an unbraced if.
#define MARLO_SQLITE_CHECK_STMT(api, stmt, expression, call)                                          \
    do {                                                                                               \
        const int rc_ = (expression);                                                                  \
        if (rc_ != SQLITE_OK)                                                                          \
            throw_statement_error((api), (stmt), rc_, (call), BOOST_CURRENT_LOCATION);                 \
    } while (false)

// These texts describe the failing call in the error info; they are never executed.
constexpr const char* kBindBlob =
    "::sqlite3_bind_blob(stmt, index + 1, data, size, transient ? ((sqlite3_destructor_type)-1): "
    "((sqlite3_destructor_type)0))";
constexpr const char* kBindBlob64 =
    "::sqlite3_bind_blob64(stmt, index + 1, data, size, transient ? ((sqlite3_destructor_type)-1): "
    "((sqlite3_destructor_type)0))";
constexpr const char* kBindText =
    "::sqlite3_bind_text(stmt, index + 1, data, size, transient ? ((sqlite3_destructor_type)-1): "
    "((sqlite3_destructor_type)0))";
constexpr const char* kBindText64 =
    "::sqlite3_bind_text64(stmt, index + 1, data, size, transient ? ((sqlite3_destructor_type)-1): "
    "((sqlite3_destructor_type)0), encoding)";

// SQLITE_TRANSIENT makes SQLite copy the bytes before the bind returns; SQLITE_STATIC lets it keep
// the caller's pointer, which must then stay valid while the value is bound.
sqlite3_destructor_type destructor_for(bool transient)
{
    return transient ? SQLITE_TRANSIENT : SQLITE_STATIC;
}

// Contradictory pairs are rejected first; then each known bit is translated and cleared, and any
// bit left over is an error. E.g. ReadWrite | Create maps to SQLITE_OPEN_READWRITE |
// SQLITE_OPEN_CREATE and leaves 0, while an unknown extra bit survives the loop and throws.
int mapOpeningFlags(int flags)
{
    if ((flags & SharedCache) && (flags & PrivateCache))
        BOOST_THROW_EXCEPTION(std::runtime_error("sqlite: contradictory open mode specified"));
    if ((flags & ReadOnly) && (flags & ReadWrite))
        BOOST_THROW_EXCEPTION(std::runtime_error("sqlite: contradictory open mode specified"));

    static constexpr struct {
        int ours;
        int theirs;
    } table[] = {
        {NoMutex, SQLITE_OPEN_NOMUTEX},   {SharedCache, SQLITE_OPEN_SHAREDCACHE},
        {PrivateCache, SQLITE_OPEN_PRIVATECACHE}, {ReadOnly, SQLITE_OPEN_READONLY},
        {ReadWrite, SQLITE_OPEN_READWRITE}, {Create, SQLITE_OPEN_CREATE},
    };
    int result = 0;
    for (const auto& entry : table) {
        if (flags & entry.ours) {
            result |= entry.theirs;
            // Clearing the bit is what lets the final check find unknown flags.
            flags &= ~entry.ours;
        }
    }
    if (flags != 0)
        BOOST_THROW_EXCEPTION(std::runtime_error("sqlite: unhandled opening flag"));
    return result;
}

} // namespace

// The single object lives until static destruction, and every successful call returns the same
// pointer.
SQLiteAPI* SQLiteAPI::instance()
{
    // A throwing constructor leaves the static uninitialised, so the next
    // call tries again.
    static SQLiteAPI api;
    return &api;
}

// Library setup runs once, when instance() first succeeds.
SQLiteAPI::SQLiteAPI()
{
    const int rc = sqlite3_initialize();
    if (rc != SQLITE_OK)
        BOOST_THROW_EXCEPTION(sqlite_error() << errinfo_sqlite_code(rc)
                                             << boost::errinfo_api_function("::sqlite3_initialize()"));
}

// Runs during static destruction; the result of sqlite3_shutdown is not checked.
SQLiteAPI::~SQLiteAPI()
{
    sqlite3_shutdown();
}

// ---- pass-through members -------------------------------------------------

int SQLiteAPI::changes(sqlite3* db) const { return sqlite3_changes(db); }

std::int64_t SQLiteAPI::last_insert_rowid(sqlite3* db) const { return sqlite3_last_insert_rowid(db); }

// database is a schema name such as "main"; SQLite gives null when the connection has no such
// database, and that null is passed on.
const char* SQLiteAPI::filename(sqlite3* db, const char* database) const { return sqlite3_db_filename(db, database); }

bool SQLiteAPI::readonly(sqlite3* db, const char* database) const { return sqlite3_db_readonly(db, database) != 0; }

int SQLiteAPI::errcode(sqlite3* db) const { return sqlite3_errcode(db); }

int SQLiteAPI::extended_errcode(sqlite3* db) const { return sqlite3_extended_errcode(db); }

const char* SQLiteAPI::errmsg(sqlite3* db) const { return sqlite3_errmsg(db); }

// Describes a code on its own, without a connection.
const char* SQLiteAPI::errstr(int code) const { return sqlite3_errstr(code); }

int SQLiteAPI::parameter_count(sqlite3_stmt* stmt) const { return sqlite3_bind_parameter_count(stmt); }

// SQLite returns 0 for a name that is not a parameter; the named binds rely on that.
int SQLiteAPI::parameter_index(sqlite3_stmt* stmt, const char* name) const
{
    return sqlite3_bind_parameter_index(stmt, name);
}

int SQLiteAPI::parameter_index(sqlite3_stmt* stmt, const std::string& name) const
{
    return sqlite3_bind_parameter_index(stmt, name.c_str());
}

// index here is SQLite's own 1-based one, unlike the zero-based bind indexes.
const char* SQLiteAPI::parameter_name(sqlite3_stmt* stmt, int index) const
{
    return sqlite3_bind_parameter_name(stmt, index);
}

int SQLiteAPI::column_count(sqlite3_stmt* stmt) const { return sqlite3_column_count(stmt); }

// column is 0-based, as in SQLite.
const char* SQLiteAPI::column_name(sqlite3_stmt* stmt, int column) const { return sqlite3_column_name(stmt, column); }

// Returns the first column whose name equals name ignoring case under the global locale, so "ID"
// matches a column named "id"; lengths are compared before letters, and a null name or no match
// gives -1.
int SQLiteAPI::column_index(sqlite3_stmt* stmt, const char* name) const
{
    if (!name)
        return -1;
    // Each char is upper-cased on its own through this facet.
    const auto& ctype = std::use_facet<std::ctype<char>>(std::locale());
    const std::size_t length = std::strlen(name);
    const int count = column_count(stmt);
    for (int column = 0; column < count; ++column) {
        const char* candidate = column_name(stmt, column);
        if (!candidate || std::strlen(candidate) != length)
            continue;
        bool same = true;
        for (std::size_t i = 0; i < length && same; ++i)
            same = ctype.toupper(candidate[i]) == ctype.toupper(name[i]);
        if (same)
            return column;
    }
    return -1;
}

int SQLiteAPI::column_index(sqlite3_stmt* stmt, const std::string& name) const
{
    return column_index(stmt, name.c_str());
}

// The byte count of the current row's value in that column, as SQLite reports it.
int SQLiteAPI::size(sqlite3_stmt* stmt, int column) const { return sqlite3_column_bytes(stmt, column); }

// The returned pointer equals *data and stays valid only until the next step, reset or finalize,
// or another conversion of that column; size may be null when no length is wanted.
const void* SQLiteAPI::get(sqlite3_stmt* stmt, int column, const void** data, int* size) const
{
    *data = sqlite3_column_blob(stmt, column);
    if (size)
        *size = sqlite3_column_bytes(stmt, column);
    return *data;
}

// The text is fetched before its byte count, so the count is that of the UTF-8 text just produced.
const char* SQLiteAPI::get(sqlite3_stmt* stmt, int column, const char** text, int* size) const
{
    *text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    if (size)
        *size = sqlite3_column_bytes(stmt, column);
    return *text;
}

// A NULL column reads as 0.0 here, and as 0 in the integer forms.
void SQLiteAPI::get(sqlite3_stmt* stmt, int column, double* value) const { *value = sqlite3_column_double(stmt, column); }

void SQLiteAPI::get(sqlite3_stmt* stmt, int column, int* value) const { *value = sqlite3_column_int(stmt, column); }

void SQLiteAPI::get(sqlite3_stmt* stmt, int column, std::int64_t* value) const
{
    *value = sqlite3_column_int64(stmt, column);
}

// Checks the type of the current row's value; only this tells a NULL apart from a stored zero.
bool SQLiteAPI::is_null(sqlite3_stmt* stmt, int column) const
{
    return sqlite3_column_type(stmt, column) == SQLITE_NULL;
}

// Every name-based accessor resolves the column with column_index on each call and then uses the
// index form.
int SQLiteAPI::size(sqlite3_stmt* stmt, const char* name) const { return size(stmt, column_index(stmt, name)); }
int SQLiteAPI::size(sqlite3_stmt* stmt, const std::string& name) const { return size(stmt, column_index(stmt, name)); }

const void* SQLiteAPI::get(sqlite3_stmt* stmt, const char* name, const void** data, int* size) const
{
    return get(stmt, column_index(stmt, name), data, size);
}
const void* SQLiteAPI::get(sqlite3_stmt* stmt, const std::string& name, const void** data, int* size) const
{
    return get(stmt, column_index(stmt, name), data, size);
}
const char* SQLiteAPI::get(sqlite3_stmt* stmt, const char* name, const char** text, int* size) const
{
    return get(stmt, column_index(stmt, name), text, size);
}
const char* SQLiteAPI::get(sqlite3_stmt* stmt, const std::string& name, const char** text, int* size) const
{
    return get(stmt, column_index(stmt, name), text, size);
}
void SQLiteAPI::get(sqlite3_stmt* stmt, const char* name, double* value) const
{
    get(stmt, column_index(stmt, name), value);
}
void SQLiteAPI::get(sqlite3_stmt* stmt, const std::string& name, double* value) const
{
    get(stmt, column_index(stmt, name), value);
}
void SQLiteAPI::get(sqlite3_stmt* stmt, const char* name, int* value) const
{
    get(stmt, column_index(stmt, name), value);
}
void SQLiteAPI::get(sqlite3_stmt* stmt, const std::string& name, int* value) const
{
    get(stmt, column_index(stmt, name), value);
}
void SQLiteAPI::get(sqlite3_stmt* stmt, const char* name, std::int64_t* value) const
{
    get(stmt, column_index(stmt, name), value);
}
void SQLiteAPI::get(sqlite3_stmt* stmt, const std::string& name, std::int64_t* value) const
{
    get(stmt, column_index(stmt, name), value);
}
bool SQLiteAPI::is_null(sqlite3_stmt* stmt, const char* name) const { return is_null(stmt, column_index(stmt, name)); }
bool SQLiteAPI::is_null(sqlite3_stmt* stmt, const std::string& name) const
{
    return is_null(stmt, column_index(stmt, name));
}

// The code is returned unchecked; after a failed step, it is that step's error.
int SQLiteAPI::finalize(sqlite3_stmt* stmt) const { return sqlite3_finalize(stmt); }

// Never returns null: a null statement, or one without text, gives "".
const char* SQLiteAPI::sql(sqlite3_stmt* stmt) const
{
    const char* text = stmt ? sqlite3_sql(stmt) : nullptr;
    return text ? text : "";
}

// The copy has bound values in place of their parameters; SQLite allocates it, and the unique_ptr
// frees it with sqlite3_free.
void SQLiteAPI::expanded_sql(sqlite3_stmt* stmt, std::string& out) const
{
    // SQLite gives no expansion when it runs out of memory or the text would
    // exceed its length limit; the plain text still names the statement.
    std::unique_ptr<char, decltype(&sqlite3_free)> expanded(stmt ? sqlite3_expanded_sql(stmt) : nullptr,
                                                            &sqlite3_free);
    out = expanded ? std::string(expanded.get()) : std::string(sql(stmt));
}

// ---- checked members ------------------------------------------------------

void SQLiteAPI::open(const char* filename, int flags, sqlite3** db) const
{
    // Errors from mapOpeningFlags and from sqlite3_open_v2 both reach the catch below, so each
    // gets the file name attached.
    try {
        const int mapped = mapOpeningFlags(flags);
        // On failure, SQLite usually still stores a connection handle in *db; it is left there for
        // the caller.
        const int rc = sqlite3_open_v2(filename, db, mapped, nullptr);
        if (rc != SQLITE_OK)
            BOOST_THROW_EXCEPTION(sqlite_error() << errinfo_sqlite_code(rc)
                                                 << boost::errinfo_api_function(
                                                        "::sqlite3_open_v2(filename, db, mapOpeningFlags(flags), "
                                                        "nullptr)"));
    } catch (boost::exception& e) {
        e << boost::errinfo_file_name(safe_string(filename));
        // A bare throw rethrows the same object, keeping its type and the error info just added.
        throw;
    }
}

void SQLiteAPI::open(const std::string& filename, int flags, sqlite3** db) const { open(filename.c_str(), flags, db); }

// SQLite refuses with SQLITE_BUSY while statements or backups remain unfinished; the throw then
// leaves the connection open.
void SQLiteAPI::close(sqlite3* db) const
{
    const int rc = sqlite3_close(db);
    if (rc != SQLITE_OK)
        BOOST_THROW_EXCEPTION(sqlite_error() << errinfo_sqlite_code(rc)
                                             << boost::errinfo_api_function("::sqlite3_close(db)"));
}

// error, when given, receives SQLite's own copy of the message; the thrown error takes its message
// from errmsg instead.
void SQLiteAPI::execute(sqlite3* db, const char* sql, exec_callback callback, void* argument, char** error) const
{
    const int rc = sqlite3_exec(db, sql, callback, argument, error);
    // SQLITE_ABORT is how SQLite reports a callback that asked to stop.
    if (rc != SQLITE_OK && rc != SQLITE_ABORT)
        BOOST_THROW_EXCEPTION(sqlite_error() << errinfo_sqlite_code(rc) << boost::errinfo_api_function("sqlite3_exec")
                                             << errinfo_sql_statement(safe_string(sql))
                                             << errinfo_sql_message(safe_string(errmsg(db))));
}

// These forms pass no callback, argument or error pointer.
void SQLiteAPI::execute(sqlite3* db, const char* sql) const { execute(db, sql, nullptr, nullptr, nullptr); }

void SQLiteAPI::execute(sqlite3* db, const std::string& sql) const { execute(db, sql.c_str(), nullptr, nullptr, nullptr); }

void SQLiteAPI::execute(sqlite3* db, const char* sql, exec_callback callback, void* argument) const
{
    execute(db, sql, callback, argument, nullptr);
}

void SQLiteAPI::execute(sqlite3* db, const std::string& sql, exec_callback callback, void* argument) const
{
    execute(db, sql.c_str(), callback, argument, nullptr);
}

// A negative length reads up to the first NUL; only the first statement in sql is compiled, since
// the tail pointer is not requested, and on failure SQLite sets *stmt to null.
void SQLiteAPI::prepare(sqlite3* db, const char* sql, int length, sqlite3_stmt** stmt) const
{
    const int rc = sqlite3_prepare_v2(db, sql, length, stmt, nullptr);
    if (rc != SQLITE_OK) {
        // Never read past the given length: the buffer need not end in a NUL.
        std::string text;
        if (sql)
            text = length < 0 ? std::string(sql) : std::string(sql, strnlen(sql, static_cast<std::size_t>(length)));
        BOOST_THROW_EXCEPTION(sqlite_error() << errinfo_sqlite_code(rc)
                                             << boost::errinfo_api_function("sqlite3_prepare_v2")
                                             << errinfo_sql_statement(std::move(text))
                                             << errinfo_sql_message(safe_string(errmsg(db))));
    }
}

void SQLiteAPI::prepare(sqlite3* db, const char* sql, sqlite3_stmt** stmt) const
{
    // A null sql is passed on with length 0.
    prepare(db, sql, sql ? static_cast<int>(std::strlen(sql)) : 0, stmt);
}

void SQLiteAPI::prepare(sqlite3* db, const std::string& sql, sqlite3_stmt** stmt) const
{
    prepare(db, sql.data(), static_cast<int>(sql.size()), stmt);
}

// true means a row is ready to read; false means the statement has run to completion; any other
// code, such as SQLITE_BUSY, throws with the expanded SQL.
bool SQLiteAPI::step(sqlite3_stmt* stmt) const
{
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throw_statement_error(*this, stmt, rc, "sqlite3_step", BOOST_CURRENT_LOCATION);
}

// After a failed step, sqlite3_reset returns that step's error again, so this throws as well.
void SQLiteAPI::reset(sqlite3_stmt* stmt) const
{
    MARLO_SQLITE_CHECK_STMT(*this, stmt, sqlite3_reset(stmt), "::sqlite3_reset(stmt)");
}

void SQLiteAPI::clear_bindings(sqlite3_stmt* stmt) const
{
    MARLO_SQLITE_CHECK_STMT(*this, stmt, sqlite3_clear_bindings(stmt), "::sqlite3_clear_bindings(stmt)");
}

// index is zero-based; SQLite numbers its first parameter 1, hence index + 1 in every bind.
void SQLiteAPI::bind(sqlite3_stmt* stmt, int index, const void* data, int size, bool transient) const
{
    MARLO_SQLITE_CHECK_STMT(*this, stmt, sqlite3_bind_blob(stmt, index + 1, data, size, destructor_for(transient)),
                            kBindBlob);
}

// The 64-bit size form, for values whose length does not fit in an int.
void SQLiteAPI::bind(sqlite3_stmt* stmt, int index, const void* data, std::uint64_t size, bool transient) const
{
    MARLO_SQLITE_CHECK_STMT(*this, stmt,
                            sqlite3_bind_blob64(stmt, index + 1, data, size, destructor_for(transient)), kBindBlob64);
}

void SQLiteAPI::bind(sqlite3_stmt* stmt, int index, double value) const
{
    MARLO_SQLITE_CHECK_STMT(*this, stmt, sqlite3_bind_double(stmt, index + 1, value),
                            "::sqlite3_bind_double(stmt, index + 1, value)");
}

void SQLiteAPI::bind(sqlite3_stmt* stmt, int index, int value) const
{
    MARLO_SQLITE_CHECK_STMT(*this, stmt, sqlite3_bind_int(stmt, index + 1, value),
                            "::sqlite3_bind_int(stmt, index + 1, value)");
}

void SQLiteAPI::bind(sqlite3_stmt* stmt, int index, std::int64_t value) const
{
    MARLO_SQLITE_CHECK_STMT(*this, stmt, sqlite3_bind_int64(stmt, index + 1, value),
                            "::sqlite3_bind_int64(stmt, index + 1, value)");
}

// With no value given, the parameter is bound to NULL.
void SQLiteAPI::bind(sqlite3_stmt* stmt, int index) const
{
    MARLO_SQLITE_CHECK_STMT(*this, stmt, sqlite3_bind_null(stmt, index + 1), "::sqlite3_bind_null(stmt, index + 1)");
}

// A negative size reads the text up to the first NUL.
void SQLiteAPI::bind(sqlite3_stmt* stmt, int index, const char* text, int size, bool transient) const
{
    MARLO_SQLITE_CHECK_STMT(*this, stmt, sqlite3_bind_text(stmt, index + 1, text, size, destructor_for(transient)),
                            kBindText);
}

// encoding is one of SQLite's text encoding constants and says how text is to be read.
void SQLiteAPI::bind(sqlite3_stmt* stmt, int index, const char* text, std::uint64_t size, unsigned char encoding,
                     bool transient) const
{
    MARLO_SQLITE_CHECK_STMT(*this, stmt,
                            sqlite3_bind_text64(stmt, index + 1, text, size, destructor_for(transient), encoding),
                            kBindText64);
}

// Named binds: an unknown name gives index 0, i.e. -1 here, which SQLite
// rejects with SQLITE_RANGE.
void SQLiteAPI::bind(sqlite3_stmt* stmt, const char* name, const void* data, int size, bool transient) const
{
    // E.g. a name SQLite places at position 2 gives index 1 here, which the index form turns back
    // into 2.
    bind(stmt, parameter_index(stmt, name) - 1, data, size, transient);
}
void SQLiteAPI::bind(sqlite3_stmt* stmt, const std::string& name, const void* data, int size, bool transient) const
{
    bind(stmt, parameter_index(stmt, name) - 1, data, size, transient);
}
void SQLiteAPI::bind(sqlite3_stmt* stmt, const char* name, const void* data, std::uint64_t size, bool transient) const
{
    bind(stmt, parameter_index(stmt, name) - 1, data, size, transient);
}
void SQLiteAPI::bind(sqlite3_stmt* stmt, const std::string& name, const void* data, std::uint64_t size,
                     bool transient) const
{
    bind(stmt, parameter_index(stmt, name) - 1, data, size, transient);
}
void SQLiteAPI::bind(sqlite3_stmt* stmt, const char* name, double value) const
{
    bind(stmt, parameter_index(stmt, name) - 1, value);
}
void SQLiteAPI::bind(sqlite3_stmt* stmt, const std::string& name, double value) const
{
    bind(stmt, parameter_index(stmt, name) - 1, value);
}
void SQLiteAPI::bind(sqlite3_stmt* stmt, const char* name, int value) const
{
    bind(stmt, parameter_index(stmt, name) - 1, value);
}
void SQLiteAPI::bind(sqlite3_stmt* stmt, const std::string& name, int value) const
{
    bind(stmt, parameter_index(stmt, name) - 1, value);
}
void SQLiteAPI::bind(sqlite3_stmt* stmt, const char* name, std::int64_t value) const
{
    bind(stmt, parameter_index(stmt, name) - 1, value);
}
void SQLiteAPI::bind(sqlite3_stmt* stmt, const std::string& name, std::int64_t value) const
{
    bind(stmt, parameter_index(stmt, name) - 1, value);
}
void SQLiteAPI::bind(sqlite3_stmt* stmt, const char* name) const { bind(stmt, parameter_index(stmt, name) - 1); }
void SQLiteAPI::bind(sqlite3_stmt* stmt, const std::string& name) const
{
    bind(stmt, parameter_index(stmt, name) - 1);
}
void SQLiteAPI::bind(sqlite3_stmt* stmt, const char* name, const char* text, int size, bool transient) const
{
    bind(stmt, parameter_index(stmt, name) - 1, text, size, transient);
}
void SQLiteAPI::bind(sqlite3_stmt* stmt, const std::string& name, const char* text, int size, bool transient) const
{
    bind(stmt, parameter_index(stmt, name) - 1, text, size, transient);
}
void SQLiteAPI::bind(sqlite3_stmt* stmt, const char* name, const char* text, std::uint64_t size,
                     unsigned char encoding, bool transient) const
{
    bind(stmt, parameter_index(stmt, name) - 1, text, size, encoding, transient);
}
void SQLiteAPI::bind(sqlite3_stmt* stmt, const std::string& name, const char* text, std::uint64_t size,
                     unsigned char encoding, bool transient) const
{
    bind(stmt, parameter_index(stmt, name) - 1, text, size, encoding, transient);
}

// Copies the "main" schema of source into the "main" schema of destination; the returned object is
// released through backup_finish.
sqlite3_backup* SQLiteAPI::backup_init(sqlite3* destination, sqlite3* source) const
{
    sqlite3_backup* backup = sqlite3_backup_init(destination, "main", source, "main");
    if (!backup) {
        // SQLite records why the backup could not start on the destination.
        BOOST_THROW_EXCEPTION(sqlite_error() << errinfo_sqlite_code(errcode(destination))
                                             << boost::errinfo_api_function("sqlite3_backup_init")
                                             << errinfo_sql_message(safe_string(errmsg(destination))));
    }
    return backup;
}

// A negative pages value copies all remaining pages in one call.
void SQLiteAPI::backup_step(sqlite3_backup* backup, int pages) const
{
    const int rc = sqlite3_backup_step(backup, pages);
    if (rc != SQLITE_DONE)
        BOOST_THROW_EXCEPTION(sqlite_error() << errinfo_sqlite_code(rc)
                                             << boost::errinfo_api_function("::sqlite3_backup_step(obj, page)"));
}

// Releases the backup object; its code also reports a failure from any earlier step.
void SQLiteAPI::backup_finish(sqlite3_backup* backup) const
{
    const int rc = sqlite3_backup_finish(backup);
    if (rc != SQLITE_OK)
        BOOST_THROW_EXCEPTION(sqlite_error() << errinfo_sqlite_code(rc)
                                             << boost::errinfo_api_function("::sqlite3_backup_finish(obj)"));
}

} // namespace marlo::sqlite
