#pragma once

#include <marlo/sqlite/SQLiteConnection.h>
#include <marlo/sqlite/SQLiteDataReader.h>
#include <marlo/sqlite/SQLiteStatement.h>

#include <boost/fusion/include/vector.hpp>
#include <boost/none.hpp>
#include <boost/optional/optional.hpp>

#include <cstddef>
#include <string>
#include <type_traits>

namespace marlo::sqlite {

// Name/value entries in the database's own "meta" table (the stores keep
// their layout versions there). Holds its connection weakly; the forms
// without a lock take the connection's lock themselves.
class Metadata {
public:
    using LockType = Connection::LockType;

    virtual ~Metadata();

    ConnectionPtr owner() const;

    bool persistent(LockType& lock) const;
    bool persistent() const;
    void make(LockType& lock);
    void make();
    bool has(LockType& lock, const std::string& name) const;
    bool has(const std::string& name) const;

    // Rows deleted: 0 or 1.
    int erase(LockType& lock, const std::string& name);
    // Setting nothing removes the entry.
    int set(LockType& lock, const std::string& name, std::nullptr_t);
    int set(const std::string& name, std::nullptr_t);
    int set(LockType& lock, const std::string& name, boost::none_t);
    int set(const std::string& name, boost::none_t);

    // Updates the entry or inserts it. Not atomic on its own: wrap it in a
    // transaction when it must go together with other changes.
    template <class T>
        requires(!std::is_same_v<std::decay_t<T>, std::nullptr_t> && !std::is_same_v<std::decay_t<T>, boost::none_t>)
    void set(LockType& lock, const std::string& name, const T& value)
    {
        const ConnectionPtr connection = owner();
        int count = 0;
        {
            const StatementPtr query = connection->statement(lock, "SELECT count(*) FROM meta WHERE name = ?");
            query->bind(lock, 0, name);
            query->reader(lock)->get(lock, boost::fusion::vector<int&>(count));
        }
        StatementPtr write;
        if (count == 1) {
            write = connection->statement(lock, "UPDATE meta SET value = ? WHERE name = ?");
            write->bind(lock, 0, value);
            write->bind(lock, 1, name);
        } else {
            write = connection->statement(lock, "INSERT INTO meta(name, value) VALUES(?, ?)");
            write->bind(lock, 0, name);
            write->bind(lock, 1, value);
        }
        write->execute(lock);
    }

    template <class T>
        requires(!std::is_same_v<std::decay_t<T>, std::nullptr_t> && !std::is_same_v<std::decay_t<T>, boost::none_t>)
    void set(const std::string& name, const T& value)
    {
        const ConnectionPtr connection = owner();
        LockType lock(*connection);
        set(lock, name, value);
    }

    // The stored value, or the default when the entry is missing or NULL.
    template <class T>
    T get(LockType& lock, const std::string& name, const T& defaultValue) const
    {
        const ConnectionPtr connection = owner();
        const StatementPtr query = connection->statement(lock, "SELECT value FROM meta WHERE name = ?");
        query->bind(lock, 0, name);
        const DataReaderPtr reader = query->reader(lock);
        if (reader->eof())
            return defaultValue;
        boost::optional<T> value;
        reader->get(lock, boost::fusion::vector<boost::optional<T>&>(value));
        return value ? *value : defaultValue;
    }

    template <class T>
    T get(const std::string& name, const T& defaultValue) const
    {
        const ConnectionPtr connection = owner();
        LockType lock(*connection);
        return get(lock, name, defaultValue);
    }

    std::string get(LockType& lock, const std::string& name, const char* defaultValue) const;
    std::string get(const std::string& name, const char* defaultValue) const;

protected:
    explicit Metadata(const ConnectionPtr& connection);

private:
    boost::weak_ptr<Connection> connection_;
};

} // namespace marlo::sqlite
