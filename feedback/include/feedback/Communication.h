#pragma once

// Writing to support: the mail program opens with a prepared message whose
// body ends with a footer naming the application and the system; the
// feedback page opens when no mail program starts.

#include <QObject>
#include <QString>

namespace Feedback {

class Communication : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    Q_INVOKABLE static void reportProblem(const QString& title, const QString& description);
    Q_INVOKABLE static void leaveFeedback(const QString& text = QString());
    Q_INVOKABLE static void askQuestion(const QString& text = QString());

    // The "mailto:" address with subject and body, both percent-encoded.
    static QString mailUrl(const QString& subject, const QString& body);

    // The mail program starts without the caller waiting for it; until it
    // ends, the application holds a QProcess of this name for it.
    static constexpr const char* mailAgentStartName = "mailAgentStart";
};

}  // namespace Feedback
