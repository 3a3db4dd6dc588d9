/*
 * Shared helpers for the SQLite tests: a temporary folder removed after each test, a capture of
 * what a failing call threw, and a factory for private in-memory connections.
 */
#pragma once

#include <marlo/sqlite/SQLiteAPI.h>
#include <marlo/sqlite/SQLiteConnection.h>

#include <boost/exception/diagnostic_information.hpp>
#include <boost/exception/errinfo_api_function.hpp>
#include <boost/exception/errinfo_file_name.hpp>
#include <boost/exception/get_error_info.hpp>
#include <boost/optional.hpp>
#include <boost/optional/optional_io.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace marlo::sqlite::test {

// A fresh folder per test, removed afterwards.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "marlo-sqlite-XXXXXX").string();
        // mkdtemp creates the folder and replaces the trailing XXXXXX in place, so the string's
        // buffer must be writable.
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir()
    {
        std::error_code ignored;
        // The error-code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(path_, ignored);
    }
    // Copying is disabled so that two objects never remove the same folder.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// What a failure of the layer carried.
struct Failure {
    bool thrown = false;
    std::string what;
    std::optional<int> code;
    std::string call;
    std::optional<std::string> statement;
    std::optional<std::string> message;
    std::optional<std::string> file;
    std::string diagnostic;
};

// Runs the action and records what its exception carried. If nothing is thrown, thrown stays false
// and every field stays empty, so a check on what fails visibly. Exceptions of other types
// propagate.
template <class F>
Failure failureOf(F&& action)
{
    Failure failure;
    try {
        action();
    } catch (const boost::exception& e) {
        failure.thrown = true;
        // The boost::exception handler comes first so that the SQLite error details are read.
        // what() is taken only when the object is also a std::exception.
        if (const auto* std_e = dynamic_cast<const std::exception*>(&e))
            failure.what = std_e->what();
        if (const auto* code = boost::get_error_info<errinfo_sqlite_code>(e))
            failure.code = *code;
        if (const auto* call = boost::get_error_info<boost::errinfo_api_function>(e))
            failure.call = *call;
        if (const auto* sql = boost::get_error_info<errinfo_sql_statement>(e))
            failure.statement = *sql;
        if (const auto* message = boost::get_error_info<errinfo_sql_message>(e))
            failure.message = *message;
        if (const auto* file = boost::get_error_info<boost::errinfo_file_name>(e))
            failure.file = *file;
        failure.diagnostic = boost::diagnostic_information(e, true);
    } catch (const std::exception& e) {
        failure.thrown = true;
        failure.what = e.what();
    }
    return failure;
}

inline ConnectionPtr openMemory()
{
    // Each :memory: connection gets its own private database, so two calls never share data.
    return Connection::open(":memory:", ReadWrite | Create);
}

} // namespace marlo::sqlite::test
