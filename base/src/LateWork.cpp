#include <base/LateWork.h>

#include <QThreadPool>

#include <marlo/LateWork.h>

namespace Base {

void endLateWork()
{
    marlo::LateWork::end();
    QThreadPool::globalInstance()->waitForDone();
}

}  // namespace Base
