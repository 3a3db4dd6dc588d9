/*
 * Registers the library's enums and signal-argument types with Qt's meta-type system each time an
 * application object is built. Constructing a MetaTypeInit schedules registerMetaTypes as a
 * pre-routine, and s_runs counts how often that routine actually ran.
 */
#include <base/MetaTypeInit.h>

#include <atomic>

#include <QCoreApplication>
#include <QMetaType>

#include <base/NotifyListModel.h>
#include <base/NotifySelectionModel.h>
#include <base/Platform.h>
#include <base/PropertyBinding.h>
#include <base/SignalArgs.h>

#include "MetaTypeInitRuns.h"
#include "MetaTypeRegistration.h"

namespace Base {

namespace {

int s_runs = 0;

void registerMetaTypes()
{
    ++s_runs;
    detail::registerMetaType<PropertyBinding::Mode>("Base::PropertyBinding::Mode");
    detail::registerMetaType<ListChangedSignalArgs>("Base::ListChangedSignalArgs");
    detail::registerMetaType<ListChangedSignalArgs::Action>("Base::ListChangedSignalArgs::Action");
    detail::registerMetaType<Platform::Architecture>("Base::Platform::Architecture");
    detail::registerMetaType<Platform::WindowsVersion>("Base::Platform::WindowsVersion");
    detail::registerMetaType<PropertyChangedSignalArgs>("Base::PropertyChangedSignalArgs");
    detail::registerMetaType<SignalArgs>("Base::SignalArgs");
    detail::registerMetaType<NotifyListModel::Role>("Base::NotifyListModel::Role");
    detail::registerMetaType<NotifySelectionModel::NotifySelectionFlags>(
        "Base::NotifySelectionModel::NotifySelectionFlags");
}

}  // namespace

MetaTypeInit::MetaTypeInit()
{
    static std::atomic<bool> scheduled{false};
    // The exchange lets only the first MetaTypeInit schedule the routine, however many are
    // constructed. Each new application object still runs the routine again, and registerMetaType
    // tolerates that.
    if (!scheduled.exchange(true))
        qAddPreRoutine(registerMetaTypes);
}

namespace detail {

int metaTypeRoutineRuns()
{
    return s_runs;
}

}  // namespace detail

}  // namespace Base
