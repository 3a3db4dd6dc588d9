#pragma once

#include <QObject>
#include <QStringList>

namespace marlo::test {

// Records, in emission order, every signal an object's own classes declare
// (QObject's excluded), as "name(arg, …)" with the arguments as text, so a
// test can compare whole sequences across several signals at once.
class SignalRecorder : public QObject
{
public:
    explicit SignalRecorder(QObject* target);

    // The signals recorded since the last call.
    QStringList take();
    const QStringList& entries() const { return m_entries; }

    int qt_metacall(QMetaObject::Call call, int id, void** arguments) override;

private:
    QObject* m_target;
    QStringList m_entries;
};

}  // namespace marlo::test
