#pragma once

// Per-object logger: stamps each record with the owner's channel, short class
// name and tag, and hands it to the logging core.

#include <atomic>
#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include <boost/log/attributes/constant.hpp>
#include <boost/log/core/core.hpp>
#include <boost/log/sources/record_ostream.hpp>
#include <boost/log/sources/severity_logger.hpp>
#include <boost/log/trivial.hpp>

#include <marlo/Format.h>

namespace marlo {

namespace log::names {
inline constexpr const char* channel = "Channel";
inline constexpr const char* class_ = "Class";
inline constexpr const char* tag = "Tag";
}  // namespace log::names

namespace aux {

// Without any sink the logging library prints every record on the console;
// before Log2::init nothing is to be written anywhere. Every writer calls
// this first; after the first call it costs one check.
void silenceUntilInit();

// "Feedback::Analytics" -> "Analytics", "Base::SafeSingleton<X::Y>" ->
// "SafeSingleton<...>"; a name without "::" is returned whole.
std::string class_name(std::string&& name);
}  // namespace aux

template <bool ThreadSafe>
class logger_t {
public:
    using severity_level = boost::log::trivial::severity_level;
    using source_type = std::conditional_t<ThreadSafe,
        boost::log::sources::severity_logger_mt<severity_level>,
        boost::log::sources::severity_logger<severity_level>>;

    template <typename Channel>
        requires std::constructible_from<std::string, Channel>
    explicit logger_t(Channel&& channel) : logger_t(OnChannel{}, std::string(std::forward<Channel>(channel)))
    {
    }

    template <typename Channel, typename ClassName>
        requires std::constructible_from<std::string, Channel> && std::constructible_from<std::string, ClassName>
    logger_t(Channel&& channel, ClassName&& className)
        : logger_t(std::forward<Channel>(channel))
    {
        addAttribute<std::string>(log::names::class_, std::forward<ClassName>(className));
    }

    template <typename Channel, typename ClassName>
        requires std::constructible_from<std::string, Channel> && std::constructible_from<std::string, ClassName>
    logger_t(Channel&& channel, ClassName&& className, void const* tag)
        : logger_t(std::forward<Channel>(channel), std::forward<ClassName>(className))
    {
        addAttribute<void const*>(log::names::tag, tag);
    }

    // Copies share the attribute values. A move copies too, so a moved-from
    // logger still writes (Boost's own move leaves the source without a core).
    logger_t(const logger_t& other);
    logger_t(logger_t&& other) : logger_t(static_cast<const logger_t&>(other)) {}
    logger_t& operator=(const logger_t& other);
    logger_t& operator=(logger_t&& other) { return *this = static_cast<const logger_t&>(other); }

    virtual ~logger_t();

    // An attribute already present under name keeps its value.
    template <typename T, typename Value>
    void addAttribute(const char* name, Value&& value) const
    {
        addConstant(name, boost::log::attributes::constant<T>(static_cast<T>(std::forward<Value>(value))));
    }

    template <typename... Args>
    void write(severity_level level, Args&&... args) const
    {
        writeRecord(level, [&](boost::log::record_ostream& strm) { aux::print(strm, std::forward<Args>(args)...); });
    }

    // The text is formatted only for a record that will be written.
    template <typename... Args>
    void write_f(severity_level level, const char* pattern, Args&&... args) const
    {
        writeRecord(level, [&](boost::log::record_ostream& strm) {
            aux::print(strm, aux::format_safe<char>(pattern, std::forward<Args>(args)...));
        });
    }

    template <typename... Args>
    void trace_f(const char* pattern, Args&&... args) const
    {
        write_f(boost::log::trivial::trace, pattern, std::forward<Args>(args)...);
    }
    template <typename... Args>
    void debug_f(const char* pattern, Args&&... args) const
    {
        write_f(boost::log::trivial::debug, pattern, std::forward<Args>(args)...);
    }
    template <typename... Args>
    void info_f(const char* pattern, Args&&... args) const
    {
        write_f(boost::log::trivial::info, pattern, std::forward<Args>(args)...);
    }
    template <typename... Args>
    void warning_f(const char* pattern, Args&&... args) const
    {
        write_f(boost::log::trivial::warning, pattern, std::forward<Args>(args)...);
    }
    template <typename... Args>
    void error_f(const char* pattern, Args&&... args) const
    {
        write_f(boost::log::trivial::error, pattern, std::forward<Args>(args)...);
    }

private:
    // The Boost.Log source's own code is compiled once, in Logger.cpp, for
    // both variants (see the extern declarations below); only the printing
    // of each record is compiled where it is written.
    struct OnChannel {};
    logger_t(OnChannel, std::string channel);
    void addConstant(const char* name, const boost::log::attribute& value) const;
    boost::log::record openRecord(severity_level level) const;
    void pushRecord(boost::log::record&& rec) const;

    template <typename Print>
    void writeRecord(severity_level level, Print&& print) const
    {
        aux::silenceUntilInit();
        if (!boost::log::core::get()->get_logging_enabled())
            return;
        boost::log::record rec = openRecord(level);
        if (!rec)
            return;
        {
            boost::log::record_ostream strm(rec);
            print(strm);
            strm.flush();
        }
        pushRecord(std::move(rec));
    }

    mutable source_type m_source;
};

extern template class logger_t<true>;
extern template class logger_t<false>;

// Process-unique numeric tags (1, 2, 3, ...), e.g. one per HTTP transfer.
class LoggerTagPool {
public:
    static LoggerTagPool& instance() noexcept
    {
        static constinit LoggerTagPool pool;
        return pool;
    }

    std::uint64_t nextTag() noexcept { return m_counter.fetch_add(1, std::memory_order_relaxed); }

private:
    constexpr LoggerTagPool() noexcept = default;

    std::atomic<std::uint64_t> m_counter{1};
};

}  // namespace marlo
