#pragma once

// Process-wide objects that live until the application object is destroyed.
// The application object's post routines delete them, newest first; from then
// on instance() yields null rather than a dangling pointer, and the object is
// never created again.

#include <utility>

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

#include <marlo/MakeSharedHelper.h>

namespace Base {

// Created on the first instance() call, with T's default constructor.
template <class T>
class SafeSingleton : public QObject {
public:
    static T* instance() { return holder().object.data(); }

    static void deleter()
    {
        if (T* object = holder().object.data())
            delete object;
    }

protected:
    explicit SafeSingleton(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

    template <class U>
    struct Holder {
        Holder()
            : object(new MakeSharedHelper<U>())
        {
            qAddPostRoutine(&SafeSingleton::deleter);
        }
        // Releases the guard only: the post routine owns the deletion.
        ~Holder() = default;

        QPointer<U> object;
    };

    // A constructor that throws leaves the static unbuilt, so the next call
    // tries again.
    static Holder<T>& holder()
    {
        static Holder<T> holder;
        return holder;
    }
};

// Created once, with arguments, by create(); null before and after its life.
template <class T>
class SafeSingletonWithArgs : public QObject {
public:
    // create is for the GUI thread's start-up; it does nothing while an
    // instance lives.
    template <class... Args>
    static void create(Args&&... args)
    {
        QPointer<T>& guard = holder();
        if (guard)
            return;
        guard = new MakeSharedHelper<T>(std::forward<Args>(args)...);
        qAddPostRoutine(&SafeSingletonWithArgs::deleter);
    }

    static T* instance() { return holder().data(); }

    static void deleter()
    {
        if (T* object = holder().data())
            delete object;
    }

protected:
    explicit SafeSingletonWithArgs(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

    static QPointer<T>& holder()
    {
        static QPointer<T> guard;
        return guard;
    }
};

}  // namespace Base
