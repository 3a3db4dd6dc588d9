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
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace marlo::sqlite {

// Walks the rows of a statement: while (!reader->eof()) { read; next(lock); }
// Columns are numbered from 0. The lock is the caller's proof of holding the
// connection; the reader does not verify it.
class DataReader {
public:
    using LockType = Connection::LockType;

    virtual ~DataReader();

    bool eof() const;
    int count() const;
    void next(LockType& lock);

    bool is_null(int column) const;
    bool is_null(LockType& lock, int column) const;

    // NULL reads as an empty string.
    void get(LockType& lock, int column, std::string& value) const;
    // Points into SQLite's row buffer, valid until the next step; NULL gives
    // a null pointer and 0.
    void get(LockType& lock, int column, const void*& data, std::size_t& size) const;

    // NULL reads as 0.
    template <detail::Number T>
    void get(LockType&, int column, T& value) const
    {
        if constexpr (std::is_same_v<T, bool>) {
            int raw = 0;
            api_->get(handle_, column, &raw);
            value = raw != 0;
        } else if constexpr (std::is_floating_point_v<T>) {
            double raw = 0;
            api_->get(handle_, column, &raw);
            value = static_cast<T>(raw);
        } else if constexpr (detail::fits_int_v<T>) {
            int raw = 0;
            api_->get(handle_, column, &raw);
            value = static_cast<T>(raw);
        } else {
            static_assert(std::is_signed_v<T> || sizeof(T) < sizeof(std::int64_t),
                          "SQLite integers are signed 64-bit: this type does not fit");
            std::int64_t raw = 0;
            api_->get(handle_, column, &raw);
            value = static_cast<T>(raw);
        }
    }

    template <class T>
    void get(LockType& lock, int column, boost::optional<T>& value) const
    {
        if (api_->is_null(handle_, column)) {
            value = boost::none;
            return;
        }
        T read{};
        get(lock, column, read);
        value = std::move(read);
    }

    template <class T>
    void get(LockType& lock, int column, std::optional<T>& value) const
    {
        if (api_->is_null(handle_, column)) {
            value.reset();
            return;
        }
        T read{};
        get(lock, column, read);
        value = std::move(read);
    }

    // A blob of exactly sizeof(T) bytes; NULL fails too, so read nullable
    // columns into an optional.
    template <detail::Object T>
    void get(LockType&, int column, T& value) const
    {
        const void* data = nullptr;
        int size = 0;
        api_->get(handle_, column, &data, &size);
        if (size != static_cast<int>(sizeof(T)) || !data)
            BOOST_THROW_EXCEPTION(std::runtime_error("sqlite: invalid object size"));
        std::memcpy(static_cast<void*>(&value), data, sizeof(T));
    }

    // Element i of the record receives column i; nothing is read when the row
    // has fewer columns than the record has elements.
    template <detail::Record R>
    void get(LockType& lock, R&& record) const
    {
        using Plain = std::remove_cvref_t<R>;
        constexpr int size = boost::fusion::result_of::size<Plain>::type::value;
        if (count() < size)
            BOOST_THROW_EXCEPTION(std::runtime_error("sqlite: too many fields expected"));
        get_all(lock, record, std::make_integer_sequence<int, size>{});
    }

protected:
    DataReader(const boost::shared_ptr<const Statement>& statement, const ConnectionPtr& connection);

private:
    template <class R, int... I>
    void get_all(LockType& lock, R& record, std::integer_sequence<int, I...>) const
    {
        (get(lock, I, boost::fusion::at_c<I>(record)), ...);
    }

    SQLiteAPI* api_;
    sqlite3_stmt* handle_;
    // Kept so that the borrowed handle is never finalized under the reader.
    boost::shared_ptr<const Statement> statement_;
    boost::weak_ptr<Connection> connection_;
    bool eof_ = false;
};

} // namespace marlo::sqlite
