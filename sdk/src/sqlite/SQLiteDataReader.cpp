/*
 * Walks the result rows of a prepared statement and reads their columns. The reader holds shared
 * pointers to its statement and connection, so the raw handle it copied stays valid while rows are
 * read. eof_ records whether the latest step produced a row. Statement::reader performs the first
 * step, so eof is meaningful as soon as a reader exists.
 */
#include <marlo/sqlite/SQLiteDataReader.h>

#include <marlo/sqlite/SQLiteStatement.h>

namespace marlo::sqlite {

DataReader::DataReader(const boost::shared_ptr<const Statement>& statement, const ConnectionPtr& connection)
    : api_(SQLiteAPI::instance())
    , handle_(statement ? statement->handle_ : nullptr)
    , statement_(statement)
    , connection_(connection)
{
    if (!statement)
        BOOST_THROW_EXCEPTION(std::runtime_error("sqlite reader: no statement"));
}

DataReader::~DataReader() = default;

bool DataReader::eof() const { return eof_; }

int DataReader::count() const { return api_->column_count(handle_); }

void DataReader::next(LockType&)
{
    // A failed step throws before eof changes.
    eof_ = !api_->step(handle_);
}

bool DataReader::is_null(int column) const { return api_->is_null(handle_, column); }

bool DataReader::is_null(LockType&, int column) const { return is_null(column); }

void DataReader::get(LockType&, int column, std::string& value) const
{
    const char* text = nullptr;
    int size = 0;
    // The size is used rather than a terminator, so text with embedded NUL bytes survives; a null
    // text becomes an empty string.
    api_->get(handle_, column, &text, &size);
    if (text)
        value.assign(text, static_cast<std::size_t>(size));
    else
        value.clear();
}

void DataReader::get(LockType&, int column, const void*& data, std::size_t& size) const
{
    int bytes = 0;
    api_->get(handle_, column, &data, &bytes);
    // A null blob reports size 0 whatever byte count came back.
    size = data ? static_cast<std::size_t>(bytes) : 0;
}

} // namespace marlo::sqlite
