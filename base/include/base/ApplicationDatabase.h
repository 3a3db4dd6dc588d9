#pragma once

// The application's SQLite database: opened (created when missing), refused
// when damaged, and put in the mode its stores expect (exclusive locking,
// write-ahead log). Derived classes build their stores on the connection.
//
//   try { db = std::make_shared<MyDatabase>(path); }
//   catch (const Base::AppDbCreationError& e) { /* back the file up, retry */ }

#include <exception>
#include <string>

#include <marlo/sqlite/SQLiteConnection.h>

namespace Base {

// The integrity check failed; what() is its text. The file is left as it was.
class AppDbCreationError : public std::exception {
public:
    explicit AppDbCreationError(std::string text);
    const char* what() const noexcept override;

private:
    std::string m_text;
};

class ApplicationDatabase {
public:
    // Throws AppDbCreationError for a damaged file, the access layer's error
    // when the file cannot be opened or configured.
    explicit ApplicationDatabase(const std::string& path);
    virtual ~ApplicationDatabase();

    ApplicationDatabase(const ApplicationDatabase&) = delete;
    ApplicationDatabase& operator=(const ApplicationDatabase&) = delete;

    // The value stored under key; empty when absent or NULL.
    std::string metadata(const std::string& key) const;
    void setMetadata(const std::string& key, const std::string& value);

protected:
    marlo::sqlite::ConnectionPtr m_connection;
};

}  // namespace Base
