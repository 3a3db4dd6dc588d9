#pragma once

// Reading a Qt Linguist catalogue (.ts) for the translation tests.

#include <vector>

#include <QIODevice>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace marlo::test::translations {

// One message; a source left empty marks one the catalogue keeps only as
// vanished or obsolete, which the compiled catalogue leaves out.
struct Message {
    QString context;
    QString source;
    bool numerus = false;
    bool unfinished = false;
    QStringList forms;  // the translation, or its plural forms
};

inline std::vector<Message> readMessages(QIODevice& device, QString* error)
{
    std::vector<Message> messages;
    QXmlStreamReader xml(&device);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("message")) {
            messages.push_back(message);
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            message = Message{context, {}, xml.attributes().value("numerus") == QLatin1String("yes"), false, {}};
        } else if (xml.name() == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const auto type = xml.attributes().value("type");
            if (type == QLatin1String("vanished") || type == QLatin1String("obsolete")) {
                xml.skipCurrentElement();
                message.source.clear();  // no longer shown; nothing to check
                continue;
            }
            message.unfinished = type == QLatin1String("unfinished");
            if (!message.numerus)
                message.forms << xml.readElementText();
        } else if (xml.name() == QLatin1String("numerusform")) {
            message.forms << xml.readElementText();
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return messages;
}

}  // namespace marlo::test::translations
