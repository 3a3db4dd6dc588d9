#pragma once

// Executor adapter whose tasks can never end the thread that runs them: an
// escaping exception is logged on channel "async" and handed to a handler
// chosen when the executor was made.

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include <boost/exception_ptr.hpp>
#include <boost/function/function_fwd.hpp>

namespace marlo {

template <bool ThreadSafe>
class logger_t;

class ExceptionCapturingExecutorBase {
public:
    // Log-only handler; derived handlers add their own reaction.
    class OnException {
    public:
        virtual ~OnException() = default;
        virtual void operator()(boost::exception_ptr) {}
    };

    template <class F>
    class OnExceptionImpl : public OnException {
    public:
        template <class U>
        explicit OnExceptionImpl(U&& callable) : m_callable(std::forward<U>(callable))
        {
        }

        void operator()(boost::exception_ptr exception) override
        {
            // An empty std::function/boost::function handler means "log only".
            if (isEmpty(m_callable))
                return;
            m_callable(std::move(exception));
        }

    private:
        template <class U>
        static bool isEmpty(const U&)
        {
            return false;
        }
        template <class Signature>
        static bool isEmpty(const std::function<Signature>& f)
        {
            return !f;
        }
        template <class Signature>
        static bool isEmpty(const boost::function<Signature>& f)
        {
            return f.empty();
        }

        F m_callable;
    };

    template <class F>
    class Wrapper {
    public:
        Wrapper(F function, std::shared_ptr<OnException> handler)
            : m_function(std::move(function)), m_handler(std::move(handler))
        {
        }

        template <class... Args>
        void operator()(Args&&... args)
        {
            try {
                m_function(std::forward<Args>(args)...);
            } catch (...) {
                reportCurrentException(m_handler.get());
            }
        }

    private:
        F m_function;
        std::shared_ptr<OnException> m_handler;
    };

    ExceptionCapturingExecutorBase() = default;
    ExceptionCapturingExecutorBase(const ExceptionCapturingExecutorBase&) = default;
    ExceptionCapturingExecutorBase(ExceptionCapturingExecutorBase&&) = default;
    ExceptionCapturingExecutorBase& operator=(const ExceptionCapturingExecutorBase&) = default;
    ExceptionCapturingExecutorBase& operator=(ExceptionCapturingExecutorBase&&) = default;
    virtual ~ExceptionCapturingExecutorBase() = 0;

    // Channel "async", class "ExceptionCapturingExecutor"; created on first use.
    static logger_t<true>& logger();

    // Logs the exception and hands it to handler (which may be null). Never
    // throws: a failing handler or log write must not reach the thread loop.
    static void reportException(boost::exception_ptr exception, OnException* handler) noexcept;
    // reportException for the exception being handled, from inside a catch
    // block; boost::current_exception's long type ladder is compiled only
    // in the SDK.
    static void reportCurrentException(OnException* handler) noexcept;
};

template <class Executor>
class ExceptionCapturingExecutor : public ExceptionCapturingExecutorBase {
public:
    using inner_executor_type = Executor;

    explicit ExceptionCapturingExecutor(const Executor& executor)
        : m_executor(executor), m_handler(std::make_shared<OnException>())
    {
    }

    template <class F>
    ExceptionCapturingExecutor(const Executor& executor, F&& onException)
        : m_executor(executor),
          m_handler(std::make_shared<OnExceptionImpl<std::decay_t<F>>>(std::forward<F>(onException)))
    {
    }

    ExceptionCapturingExecutor(const ExceptionCapturingExecutor& other)
        : ExceptionCapturingExecutorBase(other), m_executor(other.m_executor), m_handler(other.m_handler)
    {
    }

    ExceptionCapturingExecutor(ExceptionCapturingExecutor&& other) noexcept(
        std::is_nothrow_copy_constructible_v<Executor>)
        : ExceptionCapturingExecutorBase(std::move(other)),
          m_executor(other.m_executor),
          m_handler(std::move(other.m_handler))
    {
    }

    ExceptionCapturingExecutor& operator=(const ExceptionCapturingExecutor& other)
    {
        m_executor = other.m_executor;
        m_handler = other.m_handler;
        return *this;
    }

    ExceptionCapturingExecutor& operator=(ExceptionCapturingExecutor&& other) noexcept(
        std::is_nothrow_copy_assignable_v<Executor>)
    {
        m_executor = other.m_executor;
        m_handler = std::move(other.m_handler);
        return *this;
    }

    ~ExceptionCapturingExecutor() override = default;

    template <class F>
    Wrapper<std::decay_t<F>> wrap(F&& function) const
    {
        return Wrapper<std::decay_t<F>>(std::forward<F>(function), m_handler);
    }

    template <class F, class Allocator>
    void post(F&& function, const Allocator& allocator) const
    {
        m_executor.post(wrap(std::forward<F>(function)), allocator);
    }

    template <class F, class Allocator>
    void defer(F&& function, const Allocator& allocator) const
    {
        m_executor.defer(wrap(std::forward<F>(function)), allocator);
    }

    template <class F, class Allocator>
    void dispatch(F&& function, const Allocator& allocator) const
    {
        m_executor.dispatch(wrap(std::forward<F>(function)), allocator);
    }

    decltype(auto) context() const noexcept { return m_executor.context(); }
    void on_work_started() const noexcept { m_executor.on_work_started(); }
    void on_work_finished() const noexcept { m_executor.on_work_finished(); }

    // The handler plays no part: executors over the same pool are equal.
    friend bool operator==(const ExceptionCapturingExecutor& a, const ExceptionCapturingExecutor& b) noexcept
    {
        return a.m_executor == b.m_executor;
    }
    friend bool operator!=(const ExceptionCapturingExecutor& a, const ExceptionCapturingExecutor& b) noexcept
    {
        return !(a == b);
    }

private:
    Executor m_executor;
    std::shared_ptr<OnException> m_handler;
};

}  // namespace marlo
