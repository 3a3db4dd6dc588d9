#include <marlo/Log2.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

#include <boost/core/null_deleter.hpp>
#include <boost/date_time/c_local_time_adjustor.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/date_time/posix_time/conversion.hpp>
#include <boost/filesystem/fstream.hpp>
#include <boost/filesystem/operations.hpp>
#include <boost/format.hpp>
#include <boost/log/attributes/current_thread_id.hpp>
#include <boost/log/attributes/value_extraction.hpp>
#include <boost/log/sinks/async_frontend.hpp>
#include <boost/log/sinks/sync_frontend.hpp>
#include <boost/log/sinks/text_ostream_backend.hpp>
#include <boost/log/utility/setup/common_attributes.hpp>
#include <boost/make_shared.hpp>
#include <boost/thread/locks.hpp>
#include <boost/thread/shared_mutex.hpp>
#include <boost/unordered_map.hpp>


namespace marlo {

namespace {

namespace logging = boost::log;
namespace pt = boost::posix_time;
using severity_level = Log2::severity_level;
using text_sink = logging::sinks::asynchronous_sink<logging::sinks::text_ostream_backend>;

// Holds the minimum severity for each channel. channelFilter reads it and setChannelFilterLevel
// writes it, both under channelMapMutex. As a function-local static, it is built on first use.
boost::unordered_map<std::string, severity_level>& channelRegistrationMap()
{
    static boost::unordered_map<std::string, severity_level> map;
    return map;
}

boost::shared_mutex& channelMapMutex()
{
    static boost::shared_mutex mutex;
    return mutex;
}

// Maps a log name to the path init claimed for it. logFile reads it through operator[], so an
// unknown name inserts and returns an empty path.
boost::unordered_map<std::string, boost::filesystem::path>& logFileMap()
{
    static boost::unordered_map<std::string, boost::filesystem::path> map;
    return map;
}

struct LocalAndUtc {
    pt::ptime utc;
    pt::ptime local;
};

// Gives whole seconds only, since std::time has no finer resolution. Local time comes from the C
// library's time-zone conversion of the UTC value. Throws when gmtime_r fails.
LocalAndUtc now_in_seconds()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc_tm{};
    if (!gmtime_r(&now, &utc_tm))
        throw std::runtime_error("could not convert calendar time to UTC time");
    const pt::ptime utc = pt::ptime_from_tm(utc_tm);
    return {utc, boost::date_time::c_local_adjustor<pt::ptime>::utc_to_local(utc)};
}

// Computed once: records of a run keep the offset of its start.
const std::string& utcOffsetStr()
{
    static std::string offset;
    // An empty string means the offset is not yet computed. The result is never empty, because it
    // always holds a sign and four digits.
    if (offset.empty()) {
        const auto now = now_in_seconds();
        const pt::time_duration diff = now.local - now.utc;
        const long minutes = std::labs(diff.total_seconds()) / 60;
        char text[16];
        // For example, local minus UTC of -5:30 gives total_seconds -19800, so minutes is 330,
        // 330/60 is 5 and 330%60 is 30, and the result is "-0530".
        std::snprintf(text, sizeof(text), "%c%02ld%02ld", diff.is_negative() ? '-' : '+', minutes / 60, minutes % 60);
        offset = text;
    }
    return offset;
}

// Paths are built from the UTF-8 bytes, never from wide text, which would be
// converted through the environment's locale (missing on many machines).
//
// The first free name of "<base><offset>.log", "<base><offset>_1.log", ... The
// file is created here (exclusively) so that a run started in the same second,
// in this process or another, cannot take the same name and truncate it.
boost::filesystem::path claimLogFile(const boost::filesystem::path& folder, const std::string& base)
{
    constexpr int max_attempts = 1000;
    boost::filesystem::path candidate;
    // Attempt 0 adds no suffix and attempt n appends "_n". With base "run" and offset "+0100" this
    // tries "run+0100.log", then "run+0100_1.log", and so on.
    for (int attempt = 0; attempt < max_attempts; ++attempt) {
        std::string file_name = base + utcOffsetStr();
        if (attempt > 0)
            file_name += "_" + std::to_string(attempt);
        file_name += ".log";
        candidate = folder / file_name;
        // With O_EXCL the open fails with EEXIST when the name exists, so a successful open owns a
        // new, empty file. It is closed at once and reopened by the file sink.
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::close(fd);
            return candidate;
        }
        if (errno != EEXIST)
            break;  // folder missing or not writable: the file sink will just fail
    }
    // This is reached after 1000 taken names, or when open fails for another reason. It returns
    // the unsuffixed name, which the file sink then opens, truncating any file of that name.
    return folder / (base + utcOffsetStr() + ".log");
}

boost::filesystem::path makeLogFilePath(const std::string& folder, const std::string& name)
{
    // The stamp is local time to the second, for example "_YYYY_MM_DD__09_05_03" for 9:05:03.
    // Appended to name, it forms the base that claimLogFile extends with the offset.
    const pt::ptime local = now_in_seconds().local;
    const auto date = local.date();
    const auto time = local.time_of_day();
    char stamp[64];
    std::snprintf(stamp, sizeof(stamp), "_%04d_%02d_%02d__%02d_%02d_%02d", static_cast<int>(date.year()),
        static_cast<int>(date.month()), static_cast<int>(date.day()), static_cast<int>(time.hours()),
        static_cast<int>(time.minutes()), static_cast<int>(time.seconds()));
    return claimLogFile(boost::filesystem::path(folder), name + stamp);
}

const char* severityName(severity_level level)
{
    // The index follows the numeric order of severity_level. Values outside 0..5 give nullptr, and
    // formatRecord then prints the number.
    static const char* const names[] = {"trace", "debug", "info", "warning", "error", "fatal"};
    const auto index = static_cast<unsigned>(level);
    return index < 6 ? names[index] : nullptr;
}

// Writes "date time.micro offset (0xthread) [severity] [channel] [class_0xtag] message". The
// timestamp, channel and class parts are left out when their attribute is missing. The parentheses
// and severity brackets are always written, empty when their value is absent.
void formatRecord(const std::string& offset, const logging::record_view& rec, logging::formatting_ostream& strm)
{
    const auto& values = rec.attribute_values();
    char buffer[64];

    if (const auto stamp = logging::extract<pt::ptime>("TimeStamp", values)) {
        const auto date = stamp->date();
        const auto time = stamp->time_of_day();
        // Fractional ticks are scaled to microseconds whatever the tick resolution. For example,
        // 1500 ticks at 1,000,000 ticks a second print as 001500.
        std::snprintf(buffer, sizeof(buffer), "%04d-%02d-%02d %02d:%02d:%02d.%06ld ", static_cast<int>(date.year()),
            static_cast<int>(date.month()), static_cast<int>(date.day()), static_cast<int>(time.hours()),
            static_cast<int>(time.minutes()), static_cast<int>(time.seconds()),
            static_cast<long>(time.fractional_seconds() * 1000000 / pt::time_duration::ticks_per_second()));
        strm << buffer;
    }
    strm << offset << " (";
    if (const auto thread = logging::extract<logging::attributes::current_thread_id::value_type>("ThreadID", values)) {
        // The native thread id is printed as 16 zero-padded hex digits.
        std::snprintf(buffer, sizeof(buffer), "0x%016jx", static_cast<std::uintmax_t>(thread->native_id()));
        strm << buffer;
    }
    strm << ") [";
    if (const auto severity = logging::extract<severity_level>("Severity", values)) {
        if (const char* name = severityName(*severity))
            strm << name;
        else
            strm << static_cast<int>(*severity);
    }
    strm << "] ";
    if (const auto channel = logging::extract<std::string>("Channel", values))
        strm << "[" << *channel << "] ";
    if (const auto class_name = logging::extract<std::string>("Class", values)) {
        strm << "[" << *class_name;
        if (const auto tag = logging::extract<void const*>("Tag", values)) {
            // The tag's pointer value is appended to the class name in hex, and only when a Class
            // attribute exists.
            std::snprintf(buffer, sizeof(buffer), "_0x%jx", static_cast<std::uintmax_t>(reinterpret_cast<std::uintptr_t>(*tag)));
            strm << buffer;
        }
        strm << "] ";
    }
    if (const auto message = logging::extract<std::string>("Message", values)) {
        const std::string& text = *message;
        std::string::size_type from = 0;
        // Each CRLF becomes a single LF, while a lone CR or LF passes unchanged. For example,
        // "a\r\nb" writes "a", then "\n", then "b".
        for (auto crlf = text.find("\r\n"); crlf != std::string::npos; crlf = text.find("\r\n", from)) {
            strm.write(text.data() + from, static_cast<std::streamsize>(crlf - from));
            strm << '\n';
            from = crlf + 2;
        }
        strm.write(text.data() + from, static_cast<std::streamsize>(text.size() - from));
    }
}

// Records without a severity are dropped. A channel with a registered level uses that level, even
// one below the default. Otherwise the level given to init applies.
bool channelFilter(severity_level defaultLevel, const logging::attribute_value_set& values)
{
    boost::shared_lock<boost::shared_mutex> lock(channelMapMutex());
    const auto severity = logging::extract<severity_level>("Severity", values);
    if (!severity)
        return false;
    if (const auto channel = logging::extract<std::string>("Channel", values)) {
        const auto& map = channelRegistrationMap();
        const auto found = map.find(*channel);
        if (found != map.end())
            return *severity >= found->second;
    }
    return *severity >= defaultLevel;
}

// Each sink gets its own backend and its own worker thread. auto_flush writes every record through
// at once, and a newline is added only when the formatted record lacks one.
boost::shared_ptr<text_sink> makeSink(boost::shared_ptr<std::ostream> stream, const std::string& offset)
{
    auto backend = boost::make_shared<logging::sinks::text_ostream_backend>();
    backend->add_stream(std::move(stream));
    backend->auto_flush(true);
    backend->set_auto_newline_mode(logging::sinks::auto_newline_mode::insert_if_missing);
    auto sink = boost::make_shared<text_sink>(backend);
    sink->set_formatter([offset](const logging::record_view& rec, logging::formatting_ostream& strm) {
        formatRecord(offset, rec, strm);
    });
    return sink;
}

}  // namespace

void Log2::init(const std::string& folder, const std::string& name, severity_level level)
{
    auto core = logging::core::get();
    // Adds LineID, TimeStamp, ProcessID and ThreadID to every record; the formatter reads
    // TimeStamp and ThreadID.
    logging::add_common_attributes();

    const std::string offset = utcOffsetStr();
    const boost::filesystem::path path = makeLogFilePath(folder, name);
    // Calling init again with the same name replaces the stored path and adds another set of three
    // sinks.
    logFileMap()[name] = path;

    // The ofstream opens the file claimLogFile just created, which is still empty.
    auto fileSink = makeSink(boost::make_shared<boost::filesystem::ofstream>(path), offset);
    core->add_sink(fileSink);

    auto outSink = makeSink(boost::shared_ptr<std::ostream>(&std::cout, boost::null_deleter()), offset);
    outSink->set_filter([](const logging::attribute_value_set& values) {
        const auto severity = logging::extract<severity_level>("Severity", values);
        // This split sends each record with a severity to exactly one console stream.
        return severity && *severity < boost::log::trivial::warning;
    });
    core->add_sink(outSink);

    auto errSink = makeSink(boost::shared_ptr<std::ostream>(&std::cerr, boost::null_deleter()), offset);
    errSink->set_filter([](const logging::attribute_value_set& values) {
        const auto severity = logging::extract<severity_level>("Severity", values);
        return severity && *severity >= boost::log::trivial::warning;
    });
    core->add_sink(errSink);

    // The core filter runs before any sink's filter, so a record that the channel levels reject
    // reaches no sink at all.
    core->set_filter([level](const logging::attribute_value_set& values) { return channelFilter(level, values); });

    // A program that leaves without shutdown would have the sinks' threads
    // format records while static destruction takes down the library state
    // they read (attribute names, the core). The core and the attribute name
    // repository exist by now, so a handler registered here runs before they
    // are destroyed: it flushes and stops the sinks first.
    static const bool stopsAtExit = [] {
        // The static initializer registers the handler only once, however often init runs.
        std::atexit([] { Log2::shutdown(); });
        return true;
    }();
    (void)stopsAtExit;
}

// Only the first call adds the sink. It stays after init and rejects every record on its own,
// until shutdown removes all sinks.
void aux::silenceUntilInit()
{
    static const bool silenced = [] {
        // A sink that accepts nothing: records find no taker and are dropped
        // unformatted, and the library's console fallback stays off.
        using quiet_sink = logging::sinks::synchronous_sink<logging::sinks::text_ostream_backend>;
        auto sink = boost::make_shared<quiet_sink>(boost::make_shared<logging::sinks::text_ostream_backend>());
        sink->set_filter([](const logging::attribute_value_set&) { return false; });
        logging::core::get()->add_sink(sink);
        return true;
    }();
    (void)silenced;
}

// The exclusive lock keeps channelFilter from reading the map mid-update. A later call for the
// same channel overwrites the level, and the change applies to records filtered after it returns.
void Log2::setChannelFilterLevel(const std::string& channel, severity_level level)
{
    boost::unique_lock<boost::shared_mutex> lock(channelMapMutex());
    channelRegistrationMap()[channel] = level;
}

boost::filesystem::path Log2::logFile(const std::string& name)
{
    return logFileMap()[name];
}

// One logger is shared by every caller and created on the first call.
Log2::logger_type& Log2::get()
{
    static logger_type logger;
    return logger;
}

// Disabling first stops new records from entering while flush drains those already queued in the
// asynchronous sinks. Removing the sinks then drops the core's references to them. Logging stays
// disabled afterwards, because init does not enable it again.
void Log2::shutdown()
{
    auto core = logging::core::get();
    core->set_logging_enabled(false);
    core->flush();
    core->remove_all_sinks();
}

// The overloads without a severity log at info. Each one renders the format to a string before
// handing it to write_impl.
void Log2::write(const boost::format& message)
{
    write_impl(boost::log::trivial::info, message.str());
}

void Log2::write(severity_level severity, const boost::format& message)
{
    write_impl(severity, message.str());
}

void Log2::write(severity_level severity, const std::string& channel, const boost::format& message)
{
    write_impl(severity, channel, message.str());
}

}  // namespace marlo
