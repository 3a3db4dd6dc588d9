// Every text the product's screens translate is in each of its catalogues,
// under the screen's own context, so a screen changed without refreshing
// the catalogues (or a folder left out of their scan) shows up here.

#include <set>
#include <string>
#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

using Entry = std::pair<QString, QString>;  // context, source text

QString readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The qsTr texts of each QML file of the folder (and its sub-folders), the
// file's base name being the context.
std::set<Entry> screenTexts(const QString& folder)
{
    static const QRegularExpression call(QStringLiteral(R"re(qsTr\(\s*"((?:[^"\\]|\\.)*)")re"));
    std::set<Entry> entries;
    QDir dir(folder);
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.qml")}, QDir::Files);
    for (const QFileInfo& file : files) {
        auto matches = call.globalMatch(readAll(file.filePath()));
        while (matches.hasNext()) {
            QString text = matches.next().captured(1);
            text.replace(QLatin1String("\\\""), QLatin1String("\"")).replace(QLatin1String("\\n"), QLatin1String("\n"));
            entries.emplace(file.completeBaseName(), text);
        }
    }
    for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const std::set<Entry> inner = screenTexts(dir.filePath(sub));
        entries.insert(inner.begin(), inner.end());
    }
    return entries;
}

std::set<Entry> catalogueTexts(const QString& path)
{
    std::set<Entry> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("source"))
            entries.emplace(context, xml.readElementText());
    }
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return entries;
}

TEST(CatalogueTest, EveryScreenTextIsInEveryCatalogueUnderItsScreen)
{
    const std::set<Entry> screens = screenTexts(QStringLiteral(MARLO_APP_QML_DIR));
    // The main window's and a row's texts at least; an empty scan proves nothing.
    ASSERT_TRUE(screens.count({QStringLiteral("Main"), QStringLiteral("Are you sure that you want to quit?")}));
    ASSERT_TRUE(screens.count({QStringLiteral("Main"),
                               QStringLiteral("Click \"Compress\" or drop image files here and the compression will "
                                              "start instantly.")}));

    const QFileInfoList catalogues = QDir(QStringLiteral(MARLO_APP_TS_DIR))
                                         .entryInfoList({QStringLiteral("vexoImageCompressor_*.ts")}, QDir::Files);
    ASSERT_FALSE(catalogues.isEmpty());
    for (const QFileInfo& catalogue : catalogues) {
        const std::set<Entry> known = catalogueTexts(catalogue.filePath());
        for (const Entry& entry : screens) {
            EXPECT_TRUE(known.count(entry)) << catalogue.fileName().toStdString() << " lacks \""
                                            << entry.second.toStdString() << "\" of " << entry.first.toStdString();
        }
    }
}

}  // namespace
