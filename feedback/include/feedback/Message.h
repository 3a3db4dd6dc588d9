#pragma once

// One message of the maker's message feed and its buttons: what the message
// centre delivers and the notification centre shows.

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>

namespace Feedback {

struct MessageAction {
    QString title;  // the button text
    QString url;    // the address the button opens

    friend bool operator==(const MessageAction&, const MessageAction&) = default;
};

struct Message {
    QString id;       // never empty in a delivered message; the show-once key
    QString title;    // may be empty
    QString content;  // never empty in a delivered message
    bool permanent = false;  // delivered at every fetch, not only once
    QList<MessageAction> actions;        // in feed order
    QMap<QString, QString> attributes;   // a repeated name keeps the last value

    friend bool operator==(const Message&, const Message&) = default;
};

}  // namespace Feedback

Q_DECLARE_METATYPE(Feedback::MessageAction)
Q_DECLARE_METATYPE(Feedback::Message)
