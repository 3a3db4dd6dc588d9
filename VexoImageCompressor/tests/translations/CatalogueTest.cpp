// Every text the program asks to translate, in any library's QML or C++, is
// in the catalogues shipped for each selectable language, under its context,
// so a screen changed without refreshing the catalogues, or a library whose
// folder no catalogue scans, shows up here and not as English on a German
// page.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Catalogue.h"

namespace {

using Entry = std::pair<QString, QString>;  // context, source text

const QStringList kSelectableLanguages{"cs", "de", "en", "es", "fr", "hu", "it", "ja", "ko",
                                       "nl", "pl", "pt", "ru", "sv", "tr", "zh", "zh_TW"};

// The program's own sources: everything but tests, fuzzers, benchmarks and
// build trees (which CI keeps inside the clone).
QStringList programSources(const QString& root)
{
    QStringList files;
    const std::function<void(const QDir&)> walk = [&](const QDir& dir) {
        for (const QFileInfo& file : dir.entryInfoList({"*.qml", "*.js", "*.cpp", "*.h"}, QDir::Files))
            files << file.filePath();
        for (const QFileInfo& sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString name = sub.fileName();
            if (name == "tests" || name == "fuzz" || name == "bench" || name.startsWith('.')
                || QFileInfo::exists(sub.filePath() + "/CMakeCache.txt"))
                continue;
            walk(QDir(sub.filePath()));
        }
    };
    walk(QDir(root));
    return files;
}

void readCatalogue(const QString& path, std::set<Entry>* entries)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QString error;
    for (const marlo::test::translations::Message& message : marlo::test::translations::readMessages(file, &error))
        if (!message.source.isEmpty())
            entries->emplace(message.context, message.source);
    EXPECT_TRUE(error.isEmpty()) << path.toStdString() << ": " << error.toStdString();
}

// Every (context, text) the program asks to translate, as Qt's own
// extractor finds it: QML files give their base name, C++ classes their
// qualified name, which needs the libraries' headers.
std::set<Entry> programTexts(const QString& root)
{
    QTemporaryDir work;
    EXPECT_TRUE(work.isValid());
    QFile list(work.filePath("sources.lst"));
    EXPECT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(programSources(root).join('\n').toUtf8());
    list.close();
    QStringList arguments{"-silent", "-locations", "none", "-no-ui-lines"};
    for (const QFileInfo& library : QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (QFileInfo(library.filePath() + "/include").isDir())
            arguments << "-I" << library.filePath() + "/include";
    const QString extracted = work.filePath("program.ts");
    arguments << "@" + list.fileName() << "-ts" << extracted;
    QProcess lupdate;
    lupdate.start(QStringLiteral(MARLO_LUPDATE), arguments);
    EXPECT_TRUE(lupdate.waitForFinished(120000)) << lupdate.errorString().toStdString();
    EXPECT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
    std::set<Entry> entries;
    readCatalogue(extracted, &entries);
    return entries;
}

// What the shipped catalogues (each library's translations folder) hold for
// each language, all catalogues together, as the translators see them.
std::map<QString, std::set<Entry>> shippedCatalogues(const QString& root)
{
    std::map<QString, std::set<Entry>> byLanguage;
    for (const QFileInfo& library : QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir folder(library.filePath() + "/translations");
        for (const QFileInfo& file : folder.entryInfoList({"*_*.ts"}, QDir::Files)) {
            const QString name = file.completeBaseName();
            readCatalogue(file.filePath(), &byLanguage[name.mid(name.indexOf('_') + 1)]);
        }
    }
    return byLanguage;
}

TEST(CatalogueTest, EveryTextOfTheProgramIsInTheCataloguesOfEveryLanguage)
{
    const QString root = QStringLiteral(MARLO_SOURCE_DIR);
    const std::set<Entry> texts = programTexts(root);
    // Texts of the product's window, a framework page, an ad, the toolkit's
    // formatting and a C++ class in a namespace at least; an empty or
    // context-blind extraction proves nothing.
    for (const Entry& known : {Entry{"Main", "Are you sure that you want to quit?"},
                               Entry{"AutoUpdateSwitch", "Automatically download new app updates"},
                               Entry{"AdBanner", "Close"}, Entry{"QCoreApplication", "%1 MB"},
                               Entry{"SoftwareUpdate::Manager", "Restart Now"}})
        ASSERT_TRUE(texts.count(known)) << known.first.toStdString() << ": " << known.second.toStdString();

    const std::map<QString, std::set<Entry>> catalogues = shippedCatalogues(root);
    for (const QString& language : kSelectableLanguages) {
        const auto found = catalogues.find(language);
        ASSERT_NE(found, catalogues.end()) << language.toStdString();
        for (const Entry& entry : texts)
            EXPECT_TRUE(found->second.count(entry)) << language.toStdString() << ": no catalogue has \""
                                                    << entry.second.toStdString() << "\" of "
                                                    << entry.first.toStdString();
    }
}

}  // namespace
