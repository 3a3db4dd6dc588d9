// Every message of every shipped catalogue is translated in each language the
// catalogue carries, with the source's placeholders, accelerator and the
// language's number of plural forms. A language switch that leaves texts in
// English, or a "%1" lost in translation, shows up here and not on screen.

#include <map>
#include <string>
#include <vector>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

#include "Catalogue.h"

namespace {

using marlo::test::translations::Message;
using marlo::test::translations::readMessages;

// Plural forms Qt's tools give a language; two for the rest.
int pluralForms(const QString& language)
{
    // Keys are whole language codes as they follow the catalogue name, matched exactly: "ru" gives
    // 3, "ja" gives 1, and "de" or "fi", absent here, fall back to 2.
    static const std::map<QString, int> forms{
        {"cs", 3}, {"pl", 3}, {"ru", 3}, {"hu", 1}, {"ja", 1}, {"ko", 1}, {"tr", 1}, {"zh", 1}, {"zh_TW", 1}};
    const auto found = forms.find(language);
    return found == forms.end() ? 2 : found->second;
}


// "%1".."%99" and "%n", sorted, with repeats.
QStringList placeholders(const QString& text)
{
    // Matches "%" followed by an optional "L" and one or two digits, or by "n"; "%L1" is kept
    // apart from "%1", and "%123" yields "%12".
    static const QRegularExpression marker(QStringLiteral("%(?:L?\\d{1,2}|n)"));
    QStringList found;
    auto matches = marker.globalMatch(text);
    while (matches.hasNext())
        found << matches.next().captured();
    // Sorting lets a translation reorder its markers: "%2 de %1" equals the source "%1 of %2",
    // while "%1 sur %1" gives [%1, %1] against [%1, %2] and differs.
    found.sort();
    return found;
}

// A keyboard accelerator: "&" before a character, not "&&" (a literal
// ampersand) and not an entity such as "&nbsp;".
int accelerators(const QString& text)
{
    // Alternatives are tried left to right, so "&&" and an entity like "&nbsp;" are consumed whole
    // without filling group 1; only a lone "&" before a non-blank character fills it.
    static const QRegularExpression marker(QStringLiteral("&(?:&|\\w+;|(\\S))"));
    int count = 0;
    auto matches = marker.globalMatch(text);
    while (matches.hasNext())
        count += matches.next().capturedStart(1) >= 0 ? 1 : 0;
    return count;
}

// What is wrong with one catalogue file in the given language.
QStringList problems(QIODevice& device, const QString& language)
{
    QString error;
    const std::vector<Message> messages = readMessages(device, &error);
    QStringList found;
    // A parse error is reported, yet whatever messages were read before it are still checked
    // below.
    if (!error.isEmpty())
        found << "unreadable: " + error;
    // An empty list is itself a fault, so a file that yields no messages cannot pass silently.
    if (messages.empty())
        found << "no messages";
    for (const Message& m : messages) {
        // readMessages clears the source of vanished or obsolete entries, so they are skipped
        // here.
        if (m.source.isEmpty())
            continue;
        const QString where = m.context + " \"" + m.source + "\": ";
        if (m.unfinished)
            found << where + "unfinished";
        // Only numerus messages follow the language's plural count; a plain message always carries
        // its one translation text, even an empty one, so ja expects 1 form and ru 3.
        const int expectedForms = m.numerus ? pluralForms(language) : 1;
        if (m.forms.size() != expectedForms)
            found << where + QString("%1 forms, the language has %2").arg(m.forms.size()).arg(expectedForms);
        // Each form is checked on its own; a blank form reports "no translation" once and skips
        // the marker checks, which would otherwise add more reports for the same form.
        for (const QString& form : m.forms) {
            if (form.trimmed().isEmpty()) {
                found << where + "no translation";
                continue;
            }
            // For a plural source "%n file(s)" every form must hold exactly one "%n"; a Japanese
            // form without it fails here.
            if (placeholders(form) != placeholders(m.source))
                found << where + "placeholders differ in \"" + form + "\"";
            if (accelerators(form) != accelerators(m.source))
                found << where + "accelerator differs in \"" + form + "\"";
        }
    }
    return found;
}

// Runs the same check on catalogue text held in memory by encoding it as UTF-8 into a read-only
// buffer; bytes and buffer both live until the nested call returns.
QStringList problems(const QString& xml, const QString& language)
{
    QByteArray bytes = xml.toUtf8();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return problems(buffer, language);
}

const QStringList kProductLanguages{"cs", "de", "en", "es", "fr", "hu", "it", "ja", "ko",
                                    "nl", "pl", "pt", "ru", "sv", "tr", "zh", "zh_TW"};

struct Catalogue {
    const char* folder;  // under the source tree
    const char* name;
    QStringList languages;
};

TEST(CatalogueCompletenessTest, ShippedCataloguesAreCompleteInEveryLanguage)
{
    const QStringList libraryLanguages = QStringList(kProductLanguages) << "fi";
    const Catalogue catalogues[] = {
        {"VexoImageCompressor/translations", "vexoImageCompressor", kProductLanguages},
        {"base/translations", "Base", libraryLanguages},
        {"gui/translations", "GuiQml", libraryLanguages},
        {"gui/translations", "Tulip", libraryLanguages},
        {"SoftwareUpdate/translations", "SoftwareUpdate", libraryLanguages},
        {"agreement/translations", "Agreement", libraryLanguages},
    };
    // MARLO_SOURCE_DIR comes from the build, so folders are resolved against the source tree, not
    // the working directory.
    const QDir root(QStringLiteral(MARLO_SOURCE_DIR));
    for (const Catalogue& catalogue : catalogues) {
        const QDir folder(root.filePath(catalogue.folder));
        QStringList carried;
        // Only files named "<name>_*.ts" are found; the language is what follows the name and its
        // underscore, so "Base_zh_TW.ts" gives "zh_TW".
        for (const QFileInfo& file : folder.entryInfoList({QString(catalogue.name) + "_*.ts"}, QDir::Files))
            carried << file.completeBaseName().mid(int(qstrlen(catalogue.name)) + 1);
        carried.sort();
        QStringList expected = catalogue.languages;
        expected.sort();
        // A missing or extra language is reported without stopping, and the loop below still
        // checks every file actually present, extra ones included.
        EXPECT_EQ(carried, expected) << catalogue.name;
        for (const QString& language : carried) {
            QFile file(folder.filePath(QString(catalogue.name) + '_' + language + ".ts"));
            // A file that was just listed but cannot be opened ends the test at once.
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            const QStringList found = problems(file, language);
            EXPECT_TRUE(found.isEmpty()) << file.fileName().toStdString() << ":\n  "
                                         << found.join("\n  ").toStdString();
        }
    }
}

// The check itself finds each kind of fault in a one-message catalogue.
TEST(CatalogueCompletenessTest, FindsEachKindOfFault)
{
    // Wraps one message in a minimal catalogue under the context "Main".
    const auto catalogue = [](const QString& message) {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?><!DOCTYPE TS><TS version=\"2.1\">"
               "<context><name>Main</name>"
               + message + "</context></TS>";
    };
    struct Case {
        const char* what;
        const char* language;
        QString message;
        bool fault;
    };
    const Case cases[] = {
        {"complete", "de",
         "<message><source>&amp;Open %1</source><translation>Ö&amp;ffnen %1</translation></message>", false},
        {"literal ampersands", "de",
         "<message><source>Tom &amp;&amp; Jerry</source><translation>Tom und Jerry</translation></message>", false},
        {"complete plural", "ru",
         "<message numerus=\"yes\"><source>%n file(s)</source><translation><numerusform>%n файл</numerusform>"
         "<numerusform>%n файла</numerusform><numerusform>%n файлов</numerusform></translation></message>",
         false},
        {"dropped message", "de", "<message><source>Quit</source><translation></translation></message>", true},
        {"unfinished", "de",
         "<message><source>Quit</source><translation type=\"unfinished\">Beenden</translation></message>", true},
        {"lost placeholder", "de",
         "<message><source>About %1</source><translation>Über</translation></message>", true},
        {"renumbered placeholder", "fr",
         "<message><source>%1 of %2</source><translation>%1 sur %1</translation></message>", true},
        {"lost accelerator", "de",
         "<message><source>&amp;Open</source><translation>Öffnen</translation></message>", true},
        {"extra accelerator", "ja",
         "<message><source>Open</source><translation>開く(&amp;O)</translation></message>", true},
        {"two plural forms in Russian", "ru",
         "<message numerus=\"yes\"><source>%n file(s)</source><translation><numerusform>%n файл</numerusform>"
         "<numerusform>%n файлов</numerusform></translation></message>",
         true},
        {"empty plural form", "de",
         "<message numerus=\"yes\"><source>%n file(s)</source><translation><numerusform>%n Datei</numerusform>"
         "<numerusform></numerusform></translation></message>",
         true},
        {"plural form without its number", "ja",
         "<message numerus=\"yes\"><source>%n file(s)</source><translation><numerusform>ファイル</numerusform>"
         "</translation></message>",
         true},
    };
    // Only whether any problem was found is compared; the kind of problem appears solely in the
    // failure message.
    for (const Case& c : cases) {
        const QStringList found = problems(catalogue(c.message), c.language);
        EXPECT_EQ(!found.isEmpty(), c.fault) << c.what << ": " << found.join("; ").toStdString();
    }
    // A message that is no longer shown needs no translation.
    EXPECT_TRUE(problems(catalogue("<message><source>Quit</source><translation type=\"vanished\"></translation>"
                                   "</message><message><source>Open</source><translation>Öffnen</translation>"
                                   "</message>"),
                         "de")
                    .isEmpty());
}

}  // namespace
