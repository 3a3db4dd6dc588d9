#pragma once

// Per-class logger: a data member of the class that logs, stamping each record
// with the channel of a tag type and the owner's short class name.
//
//   struct FeedbackChannel { static constexpr const char* name = "Feedback"; };
//   Base::Logger<FeedbackChannel, Analytics> m_logger;   // class "Analytics"
//
// Tagged adds this logger's address as the record tag, telling apart several
// objects of one class in the log. ThreadSafe selects the locked variant for
// objects that log from several threads at once.

#include <string>
#include <typeinfo>

#include <boost/core/demangle.hpp>

#include <marlo/Logger.h>

namespace Base {

template <class ChannelTag, class Owner, bool Tagged = false, bool ThreadSafe = false>
class Logger : public marlo::logger_t<ThreadSafe> {
public:
    Logger()
        : marlo::logger_t<ThreadSafe>(std::string(ChannelTag::name), marlo::aux::class_name(boost::core::demangle(typeid(Owner).name())))
    {
        if constexpr (Tagged)
            this->template addAttribute<void const*>(marlo::log::names::tag, static_cast<void const*>(this));
    }

    Logger(const Logger&) = default;
    Logger& operator=(const Logger&) = default;
    virtual ~Logger() = default;
};

}  // namespace Base
