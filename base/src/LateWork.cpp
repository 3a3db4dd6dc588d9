#include <base/LateWork.h>

#include <atomic>

#include <QThreadPool>

#include <marlo/LateWork.h>

namespace Base {

void endLateWork()
{
    marlo::LateWork::end();
    QThreadPool::globalInstance()->waitForDone();
}

struct EndRequest::State {
    State()
    {
        // Runs under the registry's lock, which the work's removal takes too:
        // the flag outlives every call.
        work.onEnd([this] { ended.store(true); });
    }

    std::atomic<bool> ended{false};
    // Declared last, so it leaves the registry before the flag goes.
    marlo::LateWork work;
};

EndRequest::EndRequest() : m_state(std::make_shared<State>()) {}

bool EndRequest::operator()() const
{
    return m_state->ended.load();
}

}  // namespace Base
