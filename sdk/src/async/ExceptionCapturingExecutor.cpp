/*
 * Reports exceptions from asynchronous tasks: each is logged with its full diagnostic text through
 * one shared logger, then passed to an optional handler. Both steps are fenced, so neither a
 * failing log write nor a throwing handler escapes the noexcept entry points.
 */
#include <marlo/ExceptionCapturingExecutor.h>

#include <string>

#include <boost/exception/diagnostic_information.hpp>

#include <marlo/Logger.h>

namespace marlo {

namespace {

std::string describe(const boost::exception_ptr& exception)
{
    if (!exception)
        return "<empty>";
    try {
        // Rethrowing is the way to reach the diagnostic text of an exception_ptr; an empty pointer
        // is described instead, since it cannot be rethrown.
        boost::rethrow_exception(exception);
    } catch (...) {
        return boost::current_exception_diagnostic_information(true);
    }
}

}  // namespace

ExceptionCapturingExecutorBase::~ExceptionCapturingExecutorBase() {}

logger_t<true>& ExceptionCapturingExecutorBase::logger()
{
    static logger_t<true> instance("async", "ExceptionCapturingExecutor");
    return instance;
}

void ExceptionCapturingExecutorBase::reportException(boost::exception_ptr exception, OnException* handler) noexcept
{
    try {
        logger().write(boost::log::trivial::error, "exception at asynchronous task: ", describe(exception));
    } catch (...) {
        // Nothing left to report with; the handler still gets its chance.
    }

    if (!handler)
        return;
    try {
        (*handler)(exception);
    } catch (...) {
        try {
            logger().write(boost::log::trivial::error, "exception in exception handler: ",
                boost::current_exception_diagnostic_information(true));
        } catch (...) {
        }
    }
}

void ExceptionCapturingExecutorBase::reportCurrentException(OnException* handler) noexcept
{
    reportException(boost::current_exception(), handler);
}

}  // namespace marlo
