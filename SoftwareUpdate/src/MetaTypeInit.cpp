/*
 * Registers the Manager pointer and Patch types with Qt's meta-type system once per process: right
 * away if an application exists, otherwise through a pre-routine that runs when one is created.
 */
#include <SoftwareUpdate/MetaTypeInit.h>

#include <atomic>

#include <QCoreApplication>
#include <QMetaType>

#include <SoftwareUpdate/Manager.h>
#include <SoftwareUpdate/Patch.h>

namespace SoftwareUpdate {

namespace {

std::atomic_bool arranged{false};

void preRoutine()
{
    MetaTypeInit::registerTypes();
}

}  // namespace

MetaTypeInit::MetaTypeInit()
{
    // exchange lets only the first constructor act, even when several run on different threads.
    if (arranged.exchange(true))
        return;
    if (QCoreApplication::instance())
        registerTypes();
    else
        qAddPreRoutine(&preRoutine);
}

void MetaTypeInit::registerTypes()
{
    qRegisterMetaType<Manager*>("SoftwareUpdate::Manager *");
    qRegisterMetaType<Patch>("SoftwareUpdate::Patch");
}

}  // namespace SoftwareUpdate
