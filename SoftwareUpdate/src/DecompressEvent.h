#pragma once

// Posted to the manager by the package unpacking on its worker thread: a
// progress report or a failure text.

#include <QEvent>
#include <QString>

namespace SoftwareUpdate::detail {

class DecompressEvent : public QEvent {
public:
    static constexpr QEvent::Type eventType = static_cast<QEvent::Type>(QEvent::User + 1);

    static DecompressEvent* progressEvent(int completeness) { return new DecompressEvent(true, completeness, {}); }
    static DecompressEvent* failureEvent(const QString& message) { return new DecompressEvent(false, 0, message); }

    const bool progress;
    const int completeness;
    const QString message;

private:
    DecompressEvent(bool isProgress, int value, const QString& text)
        : QEvent(eventType), progress(isProgress), completeness(value), message(text)
    {
    }
};

}  // namespace SoftwareUpdate::detail
