/*
 * Connects every signal declared below QObject in a target's classes to one method id that
 * SignalRecorder answers itself. Each emission then becomes a "name(args)" text in m_entries, in
 * emission order, because the connections are direct. take hands the list over and empties it.
 */
#include "SignalRecorder.h"

#include <QMetaMethod>
#include <QVariant>

namespace marlo::test {

SignalRecorder::SignalRecorder(QObject* target) : m_target(target)
{
    const QMetaObject* meta = target->metaObject();
    // One extra method id past our own meta-object catches every signal, as
    // QSignalSpy does, without a moc run for this class.
    const int slot = staticMetaObject.methodCount();
    // Starting past QObject's methods leaves out QObject's own signals, and only Signal-type
    // methods are connected.
    for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
        if (meta->method(i).methodType() == QMetaMethod::Signal)
            QMetaObject::connect(target, i, this, slot, Qt::DirectConnection, nullptr);
    }
}

QStringList SignalRecorder::take()
{
    QStringList result;
    // The swap leaves m_entries empty, so the next take returns only later emissions.
    result.swap(m_entries);
    return result;
}

int SignalRecorder::qt_metacall(QMetaObject::Call call, int id, void** arguments)
{
    // QObject's handler takes the ids below its own method count and returns the remainder, or a
    // negative value once it has handled the call, so 0 is the extra id connected in the
    // constructor.
    id = QObject::qt_metacall(call, id, arguments);
    if (id < 0 || call != QMetaObject::InvokeMetaMethod)
        return id;
    if (id == 0) {
        const QMetaMethod signal = m_target->metaObject()->method(senderSignalIndex());
        QStringList values;
        for (int p = 0; p < signal.parameterCount(); ++p)
            values.append(QVariant(signal.parameterType(p), arguments[p + 1]).toString());
        m_entries.append(QString::fromLatin1(signal.name()) + '(' + values.join(", ") + ')');
    }
    return id - 1;
}

}  // namespace marlo::test
