#pragma once

// The process-wide logging core: one channel-filtered Boost.Log core writing
// to a per-run log file, standard output (below warning) and standard error.

#include <string>
#include <utility>

#include <boost/filesystem/path.hpp>
#include <boost/format/format_fwd.hpp>
#include <boost/log/core/core.hpp>
#include <boost/log/sources/record_ostream.hpp>
#include <boost/log/sources/severity_channel_logger.hpp>
#include <boost/log/trivial.hpp>

#include <marlo/Logger.h>

namespace marlo {

class Log2 {
public:
    using severity_level = boost::log::trivial::severity_level;
    using logger_type = boost::log::sources::severity_channel_logger_mt<severity_level, std::string>;

    Log2() = delete;

    // Creates "<name>_%Y_%m_%d__%H_%M_%S<offset>.log" in folder (which must
    // exist) and installs the file and console sinks. A run started in the
    // same second as an earlier one gets a "_<n>" suffix instead of
    // overwriting the earlier file.
    static void init(const std::string& folder, const std::string& name, severity_level level);

    static void setChannelFilterLevel(const std::string& channel, severity_level level);

    // Path of the file init opened for name; empty when there is none.
    static boost::filesystem::path logFile(const std::string& name);

    static logger_type& get();

    // Final for the process: nothing is written afterwards, even after init.
    static void shutdown();

    // Record without a channel.
    template <typename Message>
    static void write_impl(severity_level severity, const Message& message)
    {
        aux::silenceUntilInit();
        if (!boost::log::core::get()->get_logging_enabled())
            return;
        auto& lg = boost::log::trivial::logger::get();
        boost::log::record rec = lg.open_record(boost::log::keywords::severity = severity);
        if (rec)
            push(lg, std::move(rec), message);
    }

    // Record on a channel; the channel is set and the record opened under the
    // core logger's exclusive lock, so concurrent writers never mix channels.
    template <typename Channel, typename Message>
    static void write_impl(severity_level severity, const Channel& channel, const Message& message)
    {
        aux::silenceUntilInit();
        if (!boost::log::core::get()->get_logging_enabled())
            return;
        auto& lg = get();
        boost::log::record rec = lg.open_record(
            (boost::log::keywords::severity = severity, boost::log::keywords::channel = std::string(channel)));
        if (rec)
            push(lg, std::move(rec), message);
    }

    static void write(const boost::format& message);
    static void write(severity_level severity, const boost::format& message);
    static void write(severity_level severity, const std::string& channel, const boost::format& message);

private:
    template <typename Logger, typename Message>
    static void push(Logger& lg, boost::log::record&& rec, const Message& message)
    {
        {
            boost::log::record_ostream strm(rec);
            strm << message;
            strm.flush();
        }
        lg.push_record(std::move(rec));
    }
};

}  // namespace marlo
