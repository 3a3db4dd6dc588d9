#pragma once

#include <marlo/sqlite/SQLiteAPI.h>
#include <marlo/sqlite/SQLiteConnection.h>
#include <marlo/sqlite/SQLiteTypeTraits.h>

#include <boost/fusion/include/at_c.hpp>
#include <boost/fusion/include/size.hpp>
#include <boost/optional/optional.hpp>
#include <boost/throw_exception.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace marlo::sqlite {

// One prepared statement of a connection. Parameters are numbered from 0.
// Holds its connection weakly; every operation taking a lock fails with
// "sqlite statement: owner is dead" once the connection is gone.
class Statement : public boost::enable_shared_from_this<Statement> {
public:
    using LockType = Connection::LockType;

    virtual ~Statement();

    ConnectionPtr owner() const;
    static void checkLock(LockType& lock, const ConnectionPtr& connection);
    void checkLock(LockType& lock) const;

    std::string text() const;
    int count() const;
    std::string expanded_text(LockType& lock) const;
    void reset(LockType& lock);

    // Not copied: the string must outlive the statement's use of it.
    void bind(LockType& lock, int index, const std::string& value) const;
    // Copied by SQLite.
    void bind(LockType& lock, int index, std::string&& value) const;
    // Up to the NUL, not copied.
    void bind(LockType& lock, int index, const char* value) const;
    // NULL.
    void bind(LockType& lock, int index) const;
    // A blob from memory; not copied unless transient.
    void bind(LockType& lock, int index, const void* data, std::size_t size, bool transient = false) const;

    template <detail::Number T>
    void bind(LockType& lock, int index, T value) const
    {
        checkLock(lock);
        if constexpr (std::is_floating_point_v<T>) {
            api_->bind(handle_, index, static_cast<double>(value));
        } else if constexpr (detail::fits_int_v<T>) {
            api_->bind(handle_, index, static_cast<int>(value));
        } else {
            static_assert(std::is_signed_v<T> || sizeof(T) < sizeof(std::int64_t),
                          "SQLite integers are signed 64-bit: this type does not fit");
            api_->bind(handle_, index, static_cast<std::int64_t>(value));
        }
    }

    template <class T>
    void bind(LockType& lock, int index, const boost::optional<T>& value) const
    {
        if (value)
            bind(lock, index, *value);
        else
            bind(lock, index);
    }

    template <class T>
    void bind(LockType& lock, int index, const std::optional<T>& value) const
    {
        if (value)
            bind(lock, index, *value);
        else
            bind(lock, index);
    }

    // The object's bytes as a blob, not copied.
    template <detail::Object T>
    void bind(LockType& lock, int index, const T& value) const
    {
        checkLock(lock);
        api_->bind(handle_, index, static_cast<const void*>(&value), static_cast<int>(sizeof(T)), false);
    }

    // Binds the listed record elements I0, I... at parameters first, first + 1, ...
    // Text and object elements are not copied: keep the record alive and
    // unchanged while the statement is used.
    template <int I0, int... I, detail::Record R>
    void bind(LockType& lock, const R& record, int first) const
    {
        if (count() < first + 1 + static_cast<int>(sizeof...(I)))
            BOOST_THROW_EXCEPTION(std::runtime_error("sqlite: too many fields expected"));
        int parameter = first;
        bind(lock, parameter++, boost::fusion::at_c<I0>(record));
        (bind(lock, parameter++, boost::fusion::at_c<I>(record)), ...);
    }

    // Every element of the record, in order, from parameter first on.
    template <detail::Record R>
    void bind(LockType& lock, const R& record, int first = 0) const
    {
        bind_all(lock, record, first,
                 std::make_integer_sequence<int, boost::fusion::result_of::size<R>::type::value>{});
    }

    // Steps once; for statements that return no rows. Returns the changes.
    int execute(LockType& lock) const;
    // A reader standing on the first row. It keeps this statement alive.
    DataReaderPtr reader(LockType& lock);

protected:
    explicit Statement(const ConnectionPtr& connection);

private:
    friend class Connection;
    friend class DataReader;

    template <detail::Record R, int... I>
    void bind_all(LockType& lock, const R& record, int first, std::integer_sequence<int, I...>) const
    {
        if constexpr (sizeof...(I) > 0)
            bind<I...>(lock, record, first);
    }

    SQLiteAPI* api_;
    boost::weak_ptr<Connection> connection_;
    sqlite3_stmt* handle_ = nullptr;
};

} // namespace marlo::sqlite
