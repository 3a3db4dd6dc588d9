// The program driven from inside (marlo_app_driver) on a folder of mixed
// files, as a user brings them: dropped on the list, pasted, opened through
// the file dialog. Every row must end in its own state with its own error,
// every output must decode back in its format, the inputs stay as they were
// and no file is overwritten, not even one the user had in the output folder.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <iterator>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include <QColor>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QTest>
#include <QTextStream>
#include <QTranslator>
#include <QtMath>

#include "FixtureServer.h"
#include "LoopbackSettings.h"
#include "MediaFixtures.h"
#include "PdfFixtures.h"
#include "QtPrinters.h"
#include "TestEnvironment.h"
#include "support/HangGuard.h"

namespace {

namespace media = marlo::test::media;

const QString organization = QStringLiteral("vexoapps.com");
const QString application = QStringLiteral("Vexo Image Compressor");

struct Row {
    QString title, state, error, inputSize, outputSize;
    int savings = 0;
    qint64 inputBytes = 0, outputBytes = 0;
    QString input, output, description;
};

QByteArray digest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// What the output decodes to, by format; an empty text when it decodes.
QString decodeFailure(const QString& path, const QString& format, QSize size, bool alpha)
{
    if (format == QLatin1String("pdf")) {
        if (!pdftest::passesQpdfCheck(path.toStdString()))
            return QStringLiteral("qpdf finds faults");
        auto pdf = pdftest::open(path.toStdString());
        const auto images = pdftest::imageStreams(*pdf);
        if (images.empty())
            return QStringLiteral("no picture in the document");
        for (const auto& image : images) {
            const std::string data = pdftest::samples(image);
            if (pdftest::isJpeg(image) &&
                QImage::fromData(reinterpret_cast<const uchar*>(data.data()), static_cast<int>(data.size())).isNull())
                return QStringLiteral("a page picture does not decode");
        }
        return {};
    }
    if (format == QLatin1String("heic")) {
        const marlo::image::Image decoded = media::decodeHeic(path);
        if (decoded.channelsNumber() <= 0)
            return QStringLiteral("not HEIF");
        if (decoded.width() != size.width() || decoded.height() != size.height())
            return QStringLiteral("HEIF of another size");
        return {};
    }
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    if (reader.format() != format.toLatin1())
        return QStringLiteral("written as \"%1\"").arg(QString::fromLatin1(reader.format()));
    const QImage image = reader.read();
    if (image.isNull())
        return QStringLiteral("does not decode");
    if (image.size() != size)
        return QStringLiteral("decodes to another size");
    if (alpha) {
        // The left quarter of the input is clear, the rest opaque.
        if (!image.hasAlphaChannel() || qAlpha(image.pixel(2, 2)) != 0 ||
            qAlpha(image.pixel(image.width() - 3, image.height() - 3)) != 255)
            return QStringLiteral("the transparency is lost");
    }
    return {};
}

class Drive : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(work.isValid());
        first = work.filePath(QStringLiteral("first"));
        second = work.filePath(QStringLiteral("second"));
        outputs = work.filePath(QStringLiteral("outputs"));
        for (const QString& folder : {first, second, outputs})
            ASSERT_TRUE(QDir().mkpath(folder));

        const QImage picture = media::photo(160, 120);
        media::writeWithQt(in(QStringLiteral("photo.jpg")), picture, "jpg", 95);
        QImage clear = picture.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < clear.height(); ++y)
            for (int x = 0; x < clear.width() / 4; ++x)
                clear.setPixel(x, y, qRgba(0, 0, 0, 0));
        // Stored without compression: the lossless result is smaller.
        media::writeWithQt(in(QStringLiteral("alpha.png")), clear, "png", 100);
        media::writeEnginePng(in(QStringLiteral("grey.png")), media::enginePicture(160, 120, 1));
        media::writeWithQt(in(QStringLiteral("picture.webp")), picture, "webp", 95);
        media::writeHeic(in(QStringLiteral("picture.heic")), media::enginePicture(160, 120, 3), 95);
        media::writePdf(in(QStringLiteral("document.pdf")), picture);
        media::writeFile(in(QStringLiteral("notes.png")), "Only words, no picture.\n");
        // Nothing can be read from a pipe without a writer, whoever asks.
        ASSERT_EQ(mkfifo(QFile::encodeName(in(QStringLiteral("stream.jpg"))).constData(), 0644), 0);
        media::writeWithQt(second + QStringLiteral("/photo.jpg"), media::photo(200, 100), "jpg", 95);
        // The user's own file where the first output would go.
        media::writeWithQt(outputs + QStringLiteral("/photo.jpg"), media::photo(40, 30), "jpg", 50);

        for (const QString& folder : {first, second, outputs}) {
            for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files))
                if (file.isFile())
                    before[file.absoluteFilePath()] = digest(file.absoluteFilePath());
        }

        marlo::test::writeLoopbackSettings(organization, application);
        QSettings settings(organization, application);
        settings.setValue(QStringLiteral("Settings/path"), outputs);
        settings.sync();
    }

    QString in(const QString& name) const { return first + QLatin1Char('/') + name; }

    // An appcast with nothing newer: Check For Updates says so in a box.
    void writeUpToDateAppcast() const
    {
        media::writeFile(work.filePath(QStringLiteral("appcast.xml")),
                         "<rss><channel><item><sparkle:version>1.0</sparkle:version>"
                         "<enclosure url=\"p.zip\"/></item></channel></rss>");
    }

    // Writes the steps as a scenario file; its path.
    QString writeScenario(const QStringList& steps, const QString& name = QStringLiteral("scenario.txt"))
    {
        const QString scenario = work.filePath(name);
        QFile file(scenario);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        file.write((steps.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        return scenario;
    }

    // Starts the driver on the scenario; options go to the program.
    void startDriver(QProcess& driver, const QString& scenario, const QStringList& options = {})
    {
        driver.setProcessEnvironment(environment);
        // Offline: the feeds are local files that do not exist.
        QStringList arguments{QStringLiteral(MARLO_APP_DRIVER)};
        const QString program = runner.isEmpty() ? arguments.takeFirst() : runner;
        driver.start(program,
                     arguments +
                     QStringList{QStringLiteral("--scenario"), scenario, QStringLiteral("--screenshots"), screenshots,
                                 QStringLiteral("--appcast=") + work.filePath("appcast.xml"),
                                 QStringLiteral("--messages=") + messagesFeed,
                                 QStringLiteral("--news=") + work.filePath("news.json")}
                         + options);
    }

    // Waits for the driver to end and keeps what it printed; the rows of its
    // last "rows" step.
    std::vector<Row> finish(QProcess& driver)
    {
        if (!driver.waitForFinished(600000)) {
            driver.kill();
            driver.waitForFinished();
            ADD_FAILURE() << "the driver did not finish";
        }
        EXPECT_EQ(driver.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(driver.exitCode(), 0);
        output += QString::fromUtf8(driver.readAllStandardOutput());
        errors = QString::fromUtf8(driver.readAllStandardError());
        std::fputs(qPrintable(errors), stderr);

        std::vector<Row> rows;
        for (const QString& line : output.split(QLatin1Char('\n'))) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            if (fields.value(0) != QLatin1String("row") || fields.size() < 13)
                continue;
            if (fields[1] == QLatin1String("0"))
                rows.clear();
            rows.push_back(Row{fields[2], fields[3], fields[4], fields[5], fields[6], fields[7].toInt(),
                               fields[8].toLongLong(), fields[9].toLongLong(), fields[10], fields[11], fields[12]});
        }
        return rows;
    }

    // Runs the scenario; the rows of its last "rows" step.
    std::vector<Row> drive(const QStringList& steps, const QStringList& options = {})
    {
        QProcess driver;
        output.clear();
        startDriver(driver, writeScenario(steps), options);
        return finish(driver);
    }

    // The texts of each "texts" step, in order.
    std::vector<std::vector<std::pair<QString, QString>>> textSteps() const
    {
        std::vector<std::vector<std::pair<QString, QString>>> steps;
        for (const QString& line : output.split(QLatin1Char('\n'))) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            if (fields.value(0) == QLatin1String("texts"))
                steps.emplace_back();
            else if (fields.value(0) == QLatin1String("text") && fields.size() == 3 && !steps.empty())
                steps.back().emplace_back(fields[1], fields[2]);
        }
        return steps;
    }

    // After "tabs" and "dialog" steps: no tab cuts its title, the
    // preferences lie inside the window, the dialog's columns show what they
    // hold within its width and its buttons speak Qt's catalogue's language.
    void expectWholeScreens(const QTranslator& qtCatalogue) const
    {
        for (const QString& line : output.split(QLatin1Char('\n'))) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            if (fields.value(0) == QLatin1String("tab")) {
                EXPECT_EQ(fields.value(3), QStringLiteral("0")) << "a tab cuts its title: " << line.toStdString();
            } else if (fields.value(0) == QLatin1String("preferences")) {
                EXPECT_GE(fields.value(1).toDouble(), 0.0) << line.toStdString();
                EXPECT_LE(fields.value(2).toDouble(), fields.value(3).toDouble()) << line.toStdString();
            } else if (fields.value(0) == QLatin1String("dialog-column")) {
                EXPECT_GE(fields.value(2).toInt(), fields.value(3).toInt()) << "a column cuts: " << line.toStdString();
                EXPECT_LE(fields.value(4).toInt(), fields.value(5).toInt())
                    << "a column ends beyond the dialog: " << line.toStdString();
            }
        }
        EXPECT_EQ(output.count(QStringLiteral("\npreferences\t")), 2) << output.toStdString();
        EXPECT_EQ(output.count(QStringLiteral("\ntab\t")), 4) << output.toStdString();
        // Qt's English catalogue leaves its texts as they are.
        QString cancel = qtCatalogue.translate("QPlatformTheme", "Cancel");
        if (cancel.isEmpty())
            cancel = QStringLiteral("Cancel");
        EXPECT_TRUE(output.contains(QStringLiteral("\ndialog-button\t") + cancel + QLatin1Char('\n')))
            << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("\ndialog-column\t"))) << output.toStdString();
    }

    // The program on an X server of its own, at the fractional scale the
    // server's reported size gives (1.04 on Xvfb), with room for the window
    // wherever it stands; pictures into <screenshots>/viewer.
    void viewerAtTheXServersScale()
    {
        runner = QStringLiteral(MARLO_XVFB_RUNNER_PATH);
        screenshots = QStringLiteral(MARLO_SCREENSHOTS "/viewer");
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("QT_FONT_DPI"));
        environment.insert(QStringLiteral("MARLO_XVFB_SCREEN"), QStringLiteral("2560x1600x24"));
    }

    // The value of the first line "KIND\tKEY\tVALUE" of the last run.
    double reported(const QString& kind, const QString& key) const
    {
        for (const QString& line : output.split(QLatin1Char('\n'))) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            if (fields.size() == 3 && fields[0] == kind && fields[1] == key)
                return fields[2].toDouble();
        }
        ADD_FAILURE() << "nothing reported as " << kind.toStdString() << " " << key.toStdString();
        return 0;
    }

    QTemporaryDir work;
    QString first, second, outputs;
    // Offline unless a test serves it.
    QString messagesFeed = work.filePath(QStringLiteral("messages.xml"));
    std::map<QString, QByteArray> before;
    QProcessEnvironment environment = offscreen();
    // A program that runs the driver (the Xvfb runner); empty: none.
    QString runner;
    QString screenshots = QStringLiteral(MARLO_SCREENSHOTS);
    QString output;
    QString errors;

private:
    static QProcessEnvironment offscreen()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        // The offscreen screen says 100 dpi, which would scale the window by
        // 1.04, and an X server says what it likes; at 96, as most screens
        // are, window pixels are screen pixels unless a scale is asked for.
        environment.insert(QStringLiteral("QT_FONT_DPI"), QStringLiteral("96"));
        return environment;
    }
};

TEST_F(Drive, MixedFolderByDropPasteAndOpen)
{
    const QString t = QStringLiteral("\t");
    const std::vector<Row> rows = drive({
        // Tall enough for every row to be made and seen.
        QStringLiteral("resize\t900\t900"),
        QStringLiteral("shot\tdriven-empty"),
        QStringList{QStringLiteral("drop"), in("photo.jpg"), in("alpha.png"), in("picture.webp"), in("notes.png"),
                    in("stream.jpg"), second + QStringLiteral("/photo.jpg")}.join(t),
        QStringLiteral("shot\tdriven-compressing"),
        QStringLiteral("wait"),
        QStringList{QStringLiteral("paste"), in("picture.heic"), in("document.pdf")}.join(t),
        QStringLiteral("wait"),
        // The second batch of the same files.
        QStringList{QStringLiteral("open"), in("photo.jpg"), in("alpha.png")}.join(t),
        QStringLiteral("wait"),
        QStringLiteral("choose\toptimization\tFile Size"),
        QStringLiteral("choose\tunit\t%"),
        QStringLiteral("set\tfileSizePercent\t50"),
        QStringList{QStringLiteral("drop"), in("grey.png")}.join(t),
        QStringLiteral("wait"),
        // A picture itself on the clipboard; it has no format of its own.
        QStringLiteral("choose\toptimization\tAuto"),
        QStringLiteral("choose\tformat\tJPEG"),
        QStringList{QStringLiteral("paste-image"), in("alpha.png")}.join(t),
        QStringLiteral("wait"),
        QStringLiteral("rows"),
        QStringLiteral("shot\tdriven-rows"),
        QStringLiteral("resize\t560\t760"),
        QStringLiteral("shot\tdriven-rows-narrow"),
    });
    ASSERT_FALSE(rows.empty()) << output.toStdString();
    EXPECT_FALSE(output.contains(QLatin1String("drop\t0"))) << "a drop was refused:\n" << output.toStdString();

    struct Expected {
        QString input;
        QString state, error;
        QString shown;   // the end of the row's description
        QString output;  // file name in the output folder; empty: none
        QString format;
        QSize size;
        bool alpha = false;
        bool pasted = false;
    };
    const QString jpeg = QStringLiteral("jpeg"), png = QStringLiteral("png");
    const QSize size(160, 120);
    // Oldest first, the way the rows were added.
    const QString saved = QStringLiteral("of space saved");
    const QString grew = QStringLiteral("Suboptimal result. Try using different compression settings");
    const std::vector<Expected> expected{
        {in("photo.jpg"), "DoneState", "NoError", saved, "photo (1).jpg", jpeg, size},
        {in("alpha.png"), "DoneState", "NoError", saved, "alpha.png", png, size, true},
        // Lossy pictures made lossless by the default preset grow: written,
        // with the warning.
        {in("picture.webp"), "WarningState", "CompressError", grew, "picture.webp", "webp", size},
        {in("notes.png"), "ErrorState", "InvalidFormatError", "Unsupported input format", "", "", {}},
        {in("stream.jpg"), "ErrorState", "InvalidInputError", "Can't access the input file", "", "", {}},
        {second + "/photo.jpg", "DoneState", "NoError", saved, "photo (2).jpg", jpeg, QSize(200, 100)},
        {in("picture.heic"), "WarningState", "CompressError", grew, "picture.heic", "heic", size},
        {in("document.pdf"), "DoneState", "NoError", saved, "document.pdf", "pdf", {}},
        {in("photo.jpg"), "DoneState", "NoError", saved, "photo (3).jpg", jpeg, size},
        {in("alpha.png"), "DoneState", "NoError", saved, "alpha (1).png", png, size, true},
        {in("grey.png"), "DoneState", "NoError", saved, "grey.png", png, size},
        {in("alpha.png"), "DoneState", "NoError", saved, "Pasted Image.jpeg", jpeg, size, false, true},
    };
    ASSERT_EQ(rows.size(), expected.size()) << output.toStdString();

    QStringList written;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Expected& want = expected[i];
        const Row& row = rows[rows.size() - 1 - i];
        SCOPED_TRACE(QStringLiteral("row of %1 (%2)").arg(want.input, want.output).toStdString());
        // Titled by the output's name, which tells the batches apart.
        EXPECT_EQ(row.title, QFileInfo(want.output.isEmpty() ? want.input : want.output).completeBaseName());
        EXPECT_EQ(row.input, want.pasted ? QString() : want.input);
        EXPECT_EQ(row.state, want.state);
        EXPECT_EQ(row.error, want.error);
        EXPECT_TRUE(row.description.endsWith(want.shown)) << row.description.toStdString();
        if (want.output.isEmpty()) {
            EXPECT_EQ(row.outputBytes, 0);
            EXPECT_EQ(row.savings, 0);
            continue;
        }
        const QString path = outputs + QLatin1Char('/') + want.output;
        EXPECT_EQ(row.output, path);
        written << path;
        // The sizes shown are the files' own; a pasted picture's is its pixels'.
        if (want.pasted) {
            EXPECT_GT(row.inputBytes, 0);
        } else {
            EXPECT_EQ(row.inputBytes, QFileInfo(want.input).size());
        }
        EXPECT_EQ(row.outputBytes, QFileInfo(path).size());
        static const QRegularExpression sizeText(QStringLiteral("^\\d+(\\.\\d+)? (b|kB|MB|GB)$"));
        for (const QString& text : {row.inputSize, row.outputSize})
            EXPECT_TRUE(sizeText.match(text).hasMatch()) << text.toStdString();
        const double share = 100.0 * static_cast<double>(row.inputBytes - row.outputBytes) /
                             static_cast<double>(row.inputBytes);
        if (share >= 1)
            EXPECT_NEAR(row.savings, share, 1.0);
        else
            EXPECT_EQ(row.savings, 0);
        EXPECT_EQ(decodeFailure(path, want.format, want.size, want.alpha), QString());
    }
    // "File Size" at 50 %: within the target's window.
    const Row& grey = rows[1];
    EXPECT_LE(grey.outputBytes, grey.inputBytes * 55 / 100);

    // Each bad input tells its own fault.
    const Row& text = rows[rows.size() - 4];
    const Row& pipe = rows[rows.size() - 5];
    EXPECT_NE(text.error, pipe.error);
    EXPECT_NE(text.description, pipe.description);

    // Inputs and the user's own file untouched; the folder holds exactly
    // the written outputs beside it.
    for (const auto& [path, bytes] : before)
        EXPECT_EQ(digest(path), bytes) << path.toStdString();
    QStringList inFolder;
    for (const QFileInfo& file : QDir(outputs).entryInfoList(QDir::Files))
        inFolder << file.absoluteFilePath();
    written << outputs + QStringLiteral("/photo.jpg");
    written.sort();
    inFolder.sort();
    EXPECT_EQ(inFolder, written);
}

// The program started in a language shows that language's texts, as its
// catalogue has them: menus, toolbar, a done row and an error row, both
// pages of the preferences, and Qt's own file dialog. At the least window
// size the preferences lie inside the window with their tab titles whole,
// and the dialog's columns show what they hold. The screenshots are for a
// reader of the language.
TEST_F(Drive, ScreensInTheChosenLanguage)
{
    struct Language {
        const char* code;  // as given on the command line
        const char* file;  // the catalogue's language part
    };
    // Polish has the longest preferences titles.
    const Language languages[] = {{"de", "de"}, {"ja", "ja"}, {"ru", "ru"}, {"zh_TW", "zh_TW"}, {"pl", "pl"}};
    for (const Language& language : languages) {
        SCOPED_TRACE(language.code);
        QTranslator catalogue;
        ASSERT_TRUE(catalogue.load(QStringLiteral("vexoImageCompressor_") + language.file,
                                   QStringLiteral(MARLO_APP_CATALOGUES)));
        QTranslator qtCatalogue;
        ASSERT_TRUE(qtCatalogue.load(QLocale(QString::fromLatin1(language.file)), QStringLiteral("qt"),
                                     QStringLiteral("_"), QLibraryInfo::location(QLibraryInfo::TranslationsPath)));
        const auto tr = [&catalogue](const char* context, const char* source, int n = -1) {
            QString text = catalogue.translate(context, source, nullptr, n);
            EXPECT_FALSE(text.isEmpty()) << context << " " << source;
            return text.replace(QLatin1String("%n"), QString::number(n));
        };
        const QString code = QString::fromLatin1(language.code);
        output.clear();
        const std::vector<Row> rows = drive({
            // The narrowest the window may be, with the mode a fresh start has.
            QStringLiteral("resize\tleast"),
            QStringLiteral("choose\toptimization\t") + tr("QObject", "Auto"),
            QStringList{QStringLiteral("drop"), in("photo.jpg"), in("notes.png")}.join(QLatin1Char('\t')),
            QStringLiteral("wait"),
            QStringLiteral("rows"),
            QStringLiteral("texts"),
            QStringLiteral("shot\t") + code + QStringLiteral("-rows"),
            QStringLiteral("choose\toptimization\t") + tr("QObject", "File Size"),
            QStringLiteral("texts"),
            QStringLiteral("shot\t") + code + QStringLiteral("-toolbar-file-size"),
            QStringLiteral("dialog\t") + first + QStringLiteral("\t") + code + QStringLiteral("-open-dialog"),
            QStringLiteral("preferences"),
            QStringLiteral("texts"),
            QStringLiteral("tabs"),
            QStringLiteral("shot\t") + code + QStringLiteral("-preferences"),
            QStringLiteral("preferences\toptimization"),
            QStringLiteral("texts"),
            QStringLiteral("tabs"),
            QStringLiteral("shot\t") + code + QStringLiteral("-preferences-optimization"),
        }, {QStringLiteral("--locale"), code});
        expectWholeScreens(qtCatalogue);
        const auto steps = textSteps();
        ASSERT_EQ(steps.size(), 4u) << output.toStdString();
        const auto shows = [&steps](std::size_t step, const char* kind, const QString& text) {
            const auto& texts = steps[step];
            const bool found =
                std::find(texts.begin(), texts.end(), std::make_pair(QString::fromLatin1(kind), text)) != texts.end();
            EXPECT_TRUE(found) << "step " << step << " shows no " << kind << " \"" << text.toStdString() << "\"";
        };
        // A title without letters of a case carries the English one's
        // first letter, which opens it with Alt.
        for (const char* menu : {"File", "Edit", "Tools", "Help"}) {
            QString title = tr("Main", menu);
            if (std::none_of(title.begin(), title.end(), [](QChar c) { return c.isUpper() || c.isLower(); }))
                title += QStringLiteral("(%1)").arg(QLatin1Char(menu[0]));
            shows(0, "menu", title);
        }
        shows(0, "menu", tr("Main", "Compress Images") + QStringLiteral("..."));
        shows(0, "menu", tr("Main", "Preferences") + QStringLiteral("..."));
        shows(0, "item", tr("ToolBar", "Compress"));
        shows(0, "item", tr("ToolBarOptimizationSettings", "Format"));
        shows(0, "item", tr("ToolBarOptimizationSettings", "Optimization"));
        shows(1, "item", tr("ToolBarOptimizationSettings", "Size in"));
        for (const char* page : {"General", "Auto Optimization"})
            shows(2, "item", tr("Settings", page));
        shows(2, "item", tr("GeneralSettings", "Output Folder"));
        shows(2, "item", tr("GeneralSettings", "Language"));
        shows(3, "item",
              tr("OptimizationSettings",
                 "These settings apply when you select \"Auto\" in the Optimization section of the toolbar. ")
                  + tr("OptimizationSettings",
                       "You can select one of the presets below or change the settings manually."));

        ASSERT_EQ(rows.size(), 2u) << output.toStdString();
        const Row& error = rows[0].state == QLatin1String("ErrorState") ? rows[0] : rows[1];
        const Row& done = rows[0].state == QLatin1String("DoneState") ? rows[0] : rows[1];
        EXPECT_EQ(error.error, "InvalidFormatError");
        EXPECT_TRUE(error.description.endsWith(tr("Texts", "Unsupported input format"))) << error.description.toStdString();
        ASSERT_EQ(done.state, "DoneState");
        ASSERT_GT(done.savings, 0);
        EXPECT_TRUE(done.description.endsWith(tr("Texts", "%n% of space saved", done.savings)))
            << done.description.toStdString();
    }
}

// Keys alone, in a language whose menu titles have no letter case: the
// letter in parentheses after "ツール" opens the Tools menu with Alt, as in
// English, and Return runs its first entry, Check For Updates. The check
// reads an appcast with nothing newer and says so, in Japanese.
TEST_F(Drive, CheckForUpdatesByKeysInJapanese)
{
    // On an X server: the menu of the bar shows in a window of its own,
    // which takes the keyboard.
    runner = QStringLiteral(MARLO_XVFB_RUNNER_PATH);
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    writeUpToDateAppcast();
    drive({QStringLiteral("dismiss"), QStringLiteral("texts"), QStringLiteral("key\tAlt+T\tReturn"),
           QStringLiteral("dismissed-reach\t1\t60")},
          {QStringLiteral("--locale"), QStringLiteral("ja")});
    const auto steps = textSteps();
    ASSERT_EQ(steps.size(), 1u) << output.toStdString();
    const auto& texts = steps[0];
    const bool titled =
        std::find(texts.begin(), texts.end(), std::make_pair(QStringLiteral("menu"), QStringLiteral("ツール(T)"))) !=
        texts.end();
    EXPECT_TRUE(titled) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("\ndismissed\t最新の状態です！\t"))) << output.toStdString();
}

// Where xdg-open runs the mail program itself (desktops without an opener
// of their own), it ends only when the user closes that. Meanwhile the
// window answers: after Help > Feedback, Alt+T and Return run Check For
// Updates, whose box comes and is closed; and the program ends without
// waiting for the mail program or ending it.
TEST_F(Drive, TheWindowAnswersWhileTheMailProgramIsOpen)
{
    runner = QStringLiteral(MARLO_XVFB_RUNNER_PATH);
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    writeUpToDateAppcast();
    const QString bin = work.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString line = work.filePath(QStringLiteral("release"));
    ASSERT_EQ(mkfifo(QFile::encodeName(line).constData(), 0600), 0);
    const QString started = work.filePath(QStringLiteral("mail-started"));
    const QString ended = work.filePath(QStringLiteral("mail-ended"));
    // The mail program stays open until the test writes a line to it; what
    // else the program opens is taken at once.
    media::writeFile(bin + QStringLiteral("/xdg-open"),
                     QStringLiteral("#!/bin/sh\ncase \"$1\" in mailto:*) ;; *) exit 0 ;; esac\n"
                                    "printf '%s' \"$1\" > '%1.part' && mv '%1.part' '%1'\n"
                                    "read line < '%2'\necho ended > '%3'\n")
                         .arg(started, line, ended)
                         .toUtf8());
    ASSERT_TRUE(QFile::setPermissions(bin + QStringLiteral("/xdg-open"), QFileDevice::ReadOwner |
                                                                           QFileDevice::WriteOwner |
                                                                           QFileDevice::ExeOwner));
    environment.insert(QStringLiteral("PATH"), bin + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));

    // Should the window wait for the mail program, it is let go at the hang
    // guard, and the run fails instead of hanging.
    std::mutex mutex;
    std::condition_variable told;
    bool release = false;
    bool released = false;
    int fifo = -1;
    const auto letGo = [&] {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            release = true;
        }
        told.notify_all();
    };
    std::thread guard([&] {
        std::unique_lock<std::mutex> lock(mutex);
        told.wait_for(lock, marlo::test::hangGuard, [&] { return release; });
        released = true;
        // Opened to read and write, it does not wait for the reader; the
        // line waits in it until the reader comes.
        fifo = ::open(QFile::encodeName(line).constData(), O_RDWR);
        if (fifo >= 0 && ::write(fifo, "\n", 1) != 1)
            ADD_FAILURE() << "the mail program cannot be let go";
    });
    drive({QStringLiteral("dismiss"), QStringLiteral("trigger\tHelp\tFeedback"), QStringLiteral("key\tAlt+F"),
           QStringLiteral("dropdown\tdriven-file-menu-beside-mail"), QStringLiteral("key\tEscape"),
           QStringLiteral("key\tAlt+T\tReturn"), QStringLiteral("dismissed-reach\t1\t60")});
    {
        const std::lock_guard<std::mutex> lock(mutex);
        EXPECT_FALSE(released) << "the window waited for the mail program";
    }
    EXPECT_TRUE(output.contains(QStringLiteral("\ndropdown\t"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("\ndismissed\t"))) << output.toStdString();
    const auto reaches = [](const QString& file) {
        return QTest::qWaitFor([&file] { return QFile::exists(file); }, marlo::test::hangGuardMs);
    };
    EXPECT_TRUE(reaches(started)) << "no mail program started";
    EXPECT_FALSE(QFile::exists(ended));

    // Still open after the program ended: it ends when let go.
    letGo();
    guard.join();
    EXPECT_TRUE(reaches(ended)) << "the mail program was ended with the program";
    if (fifo >= 0)
        ::close(fifo);
}

// By the mouse and by keys alone on an X server, three pictures in the
// list: the control panel, opened four times by the account button and by
// Tools > Control Panel in turn, stands where it stood the first time; 36
// presses of Tab go round the window with one period, which holds each stop
// of the toolbar, one row and that row's buttons once.
TEST_F(Drive, ControlPanelKeepsItsPlaceAndTabGoesRoundOneWay)
{
    runner = QStringLiteral(MARLO_XVFB_RUNNER_PATH);
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    const QString t = QStringLiteral("\t");
    QStringList steps{QStringList{QStringLiteral("drop"), in("photo.jpg"), in("alpha.png"), in("picture.webp")}.join(t),
                      QStringLiteral("wait")};
    for (int i = 0; i < 4; ++i) {
        steps << (i % 2 == 0 ? QStringLiteral("click\tuserIconButton") : QStringLiteral("key\tAlt+T\tDown\tReturn"))
              << QStringLiteral("popup\tcontrolPanelPopup\topen");
        if (i == 3)
            steps << QStringLiteral("shot\tdriven-control-panel-fourth");
        steps << QStringLiteral("key\tEscape") << QStringLiteral("popup\tcontrolPanelPopup\tclosed");
    }
    const int presses = 36;
    for (int i = 0; i < presses; ++i)
        steps << QStringLiteral("key\tTab") << QStringLiteral("focus");
    drive(steps);

    QStringList places;
    QStringList stops;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.value(0) == QLatin1String("popup"))
            places << fields.mid(2).join(QLatin1Char(' '));
        else if (fields.value(0) == QLatin1String("focus"))
            stops << fields.value(1);
    }
    ASSERT_EQ(places.size(), 4) << output.toStdString();
    for (const QString& place : places)
        EXPECT_EQ(place, places.first()) << places.join(QStringLiteral(" | ")).toStdString();

    ASSERT_EQ(stops.size(), presses) << output.toStdString();
    int period = 0;
    for (int length = 1; 2 * length <= presses && period == 0; ++length) {
        bool repeats = true;
        for (int i = length; i < presses && repeats; ++i)
            repeats = stops[i] == stops[i - length];
        if (repeats)
            period = length;
    }
    ASSERT_GT(period, 0) << "no round repeats: " << stops.join(QStringLiteral(", ")).toStdString();
    QStringList round = stops.mid(0, period);
    for (const char* stop : {"compressButton", "formatChoice", "optimizationChoice", "optimizationSettingsButton",
                             "userIconButton", "compareButton", "folderButton", "moreButton"})
        EXPECT_TRUE(round.contains(QLatin1String(stop))) << stop << " not in " << round.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(round.filter(QRegularExpression(QStringLiteral("^mediaItem\\d+$"))).size(), 1)
        << round.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(round.removeDuplicates(), 0) << round.join(QStringLiteral(", ")).toStdString();
}

// The viewer through the real program on an X server: the slider view's
// button pressed again leaves the picture as it was; the scale menu then
// offers the fitted scale as a true percentage, and 200% shows the picture
// over the whole area.
TEST_F(Drive, ViewerModeChosenAgainThenZoomed)
{
    runner = QStringLiteral(MARLO_XVFB_RUNNER_PATH);
    screenshots = QStringLiteral(MARLO_SCREENSHOTS "/viewer");
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // Room for the window wherever it stands: what lies beyond the screen reads black.
    environment.insert(QStringLiteral("MARLO_XVFB_SCREEN"), QStringLiteral("2560x1600x24"));
    // One colour all over, far larger than the area: 200% covers it whole.
    const QRgb green = qRgb(101, 147, 96);
    QImage picture(2000, 1250, QImage::Format_RGB32);
    picture.fill(green);
    ASSERT_TRUE(picture.save(in(QStringLiteral("green.png"))));
    const QSize window(1600, 1000);
    drive({QStringLiteral("drop\t") + in(QStringLiteral("green.png")), QStringLiteral("wait"),
           QStringLiteral("resize\t%1\t%2").arg(window.width()).arg(window.height()),
           QStringLiteral("hover\trowArea"), QStringLiteral("click\tcompareButton"), QStringLiteral("shown\tmode2"),
           // Once the result has loaded, from which the scale is told.
           QStringLiteral("shown\tsplitResult\tstatus\t1"), QStringLiteral("click\tmode2"), QStringLiteral("click\tscaleButton"),
           QStringLiteral("popup\tscaleMenu\topen"), QStringLiteral("look\tscaleEntryFit\tdetail"),
           QStringLiteral("shot\tviewer-mode-again-menu"), QStringLiteral("click\tscaleEntry200%"),
           QStringLiteral("popup\tscaleMenu\tclosed"), QStringLiteral("look\tscaleButton\ttext"),
           QStringLiteral("look\tpictureArea"), QStringLiteral("shot\tviewer-mode-again-200")});

    std::map<QString, QStringList> looks;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.value(0) == QLatin1String("look") && fields.size() == 8)
            looks[fields[1]] = fields.mid(3);
    }
    ASSERT_EQ(looks.size(), 3u) << output.toStdString() << errors.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[1-9][0-9]*%$")).match(looks["scaleEntryFit"][0]).hasMatch())
        << looks["scaleEntryFit"][0].toStdString();
    EXPECT_EQ(looks["scaleButton"][0], QStringLiteral("200%"));

    const QImage shot = QImage(screenshots + QStringLiteral("/viewer-mode-again-200.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(shot.isNull());
    const double ratio = double(shot.width()) / window.width();
    const QStringList& place = looks["pictureArea"];
    const QRect area(QPointF(place[1].toDouble() * ratio, place[2].toDouble() * ratio).toPoint(),
                     QSizeF(place[3].toDouble() * ratio, place[4].toDouble() * ratio).toSize());
    // Inside the area's edges and beside the slider in its middle, the
    // picture's colour only (give or take what the viewer's fading in
    // leaves of the backdrop).
    const auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8 &&
               std::abs(qBlue(a) - qBlue(b)) <= 8;
    };
    const QRect inside = area.adjusted(3, 3, -3, -3);
    const int slider = qCeil(30 * ratio);
    int others = 0;
    QString first;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (std::abs(x - area.center().x()) <= slider || near(shot.pixel(x, y), green))
                continue;
            if (others++ == 0)
                first = QStringLiteral("%1,%2 %3").arg(x).arg(y).arg(QColor(shot.pixel(x, y)).name());
        }
    }
    EXPECT_EQ(others, 0) << "not the picture's colour, first at " << first.toStdString();
}

// A row's ⋮ button clicked 13 px below its middle, on an X server as a user
// would: its menu opens beside the button, which stays in sight, and the
// pointer rests on no entry, the first time and the second. With the window
// reaching past the screen's corner the menu still lies on the screen.
TEST_F(Drive, RowMenuLeavesThePointerFreeAndStaysOnTheScreen)
{
    runner = QStringLiteral(MARLO_XVFB_RUNNER_PATH);
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("MARLO_XVFB_SCREEN"), QStringLiteral("1600x1000x24"));
    QStringList steps{QStringLiteral("drop\t") + in("photo.jpg"), QStringLiteral("wait")};
    const QStringList opening{QStringLiteral("hover\tmediaItem0"), QStringLiteral("click\tmoreButton\t0\t13"),
                              QStringLiteral("popup\trowMenu\topen"), QStringLiteral("under\trowMenu\tmoreButton")};
    const QStringList closing{QStringLiteral("key\tEscape"), QStringLiteral("popup\trowMenu\tclosed")};
    steps << opening << QStringLiteral("shot\tdriven-row-menu-first") << closing << opening
          << QStringLiteral("shot\tdriven-row-menu-second") << closing
          // 900 by 250 of the window show.
          << QStringLiteral("move\t700\t750") << opening << QStringLiteral("shot\tdriven-row-menu-screen-corner");
    drive(steps);

    QStringList under;
    QList<QRectF> menus;
    QRect screen;
    QPoint moved;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.value(0) == QLatin1String("under")) {
            under << fields.mid(2).join(QLatin1Char(' '));
        } else if (fields.value(0) == QLatin1String("popup") && fields.size() == 6) {
            menus << QRectF(fields[2].toDouble(), fields[3].toDouble(), fields[4].toDouble(), fields[5].toDouble());
        } else if (fields.value(0) == QLatin1String("moved") && fields.size() == 7) {
            moved = QPoint(fields[1].toInt(), fields[2].toInt());
            screen = QRect(fields[3].toInt(), fields[4].toInt(), fields[5].toInt(), fields[6].toInt());
        }
    }
    ASSERT_EQ(under.size(), 3) << output.toStdString();
    for (const QString& seen : under)
        EXPECT_EQ(seen, QStringLiteral("- button-clear")) << under.join(QStringLiteral(" | ")).toStdString();
    ASSERT_EQ(menus.size(), 3) << output.toStdString();
    ASSERT_TRUE(screen.isValid()) << output.toStdString();
    const QRectF onScreen = menus.last().translated(moved);
    EXPECT_TRUE(QRectF(screen).contains(onScreen))
        << "menu at " << onScreen.x() << "," << onScreen.y() << " " << onScreen.width() << "x" << onScreen.height();
}

// The menu bar's drop-downs stand over the white tool bar: each is framed on
// every side, the first time it opens and the next, drawn with OpenGL at the
// scale of a 100 dpi screen (1.04), as X servers often say they are.
TEST_F(Drive, MenuBarDropDownsAreFramedOnEverySide)
{
    runner = QStringLiteral(MARLO_XVFB_RUNNER_PATH);
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("QT_QUICK_BACKEND"));
    environment.insert(QStringLiteral("QT_FONT_DPI"), QStringLiteral("100"));
    environment.insert(QStringLiteral("MARLO_XVFB_SCREEN"), QStringLiteral("1600x1000x24"));
    drive({QStringLiteral("drop\t") + in("photo.jpg"), QStringLiteral("wait"), QStringLiteral("key\tAlt+F"),
           QStringLiteral("dropdown\tdriven-dropdown-first"), QStringLiteral("key\tEscape"),
           QStringLiteral("key\tAlt+F"), QStringLiteral("dropdown\tdriven-dropdown-second"),
           QStringLiteral("key\tEscape")});

    QList<QRect> places;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.value(0) == QLatin1String("dropdown") && fields.size() == 5)
            places << QRect(fields[1].toInt(), fields[2].toInt(), fields[3].toInt(), fields[4].toInt());
    }
    ASSERT_EQ(places.size(), 2) << output.toStdString();
    int shot = 0;
    for (const char* name : {"driven-dropdown-first", "driven-dropdown-second"}) {
        SCOPED_TRACE(name);
        const QImage picture(QStringLiteral(MARLO_SCREENSHOTS "/") + QLatin1String(name) + QStringLiteral(".png"));
        const QRect place = places[shot++];
        ASSERT_TRUE(QRect(QPoint(), picture.size()).contains(place)) << place.x() << "," << place.y();
        const QPoint middle = place.center();
        // Each side's middle pixel is a line darker than the drop-down's
        // ground and the white beneath.
        const std::pair<const char*, QPoint> sides[] = {{"left", {place.left(), middle.y()}},
                                                        {"right", {place.right(), middle.y()}},
                                                        {"top", {middle.x(), place.top()}},
                                                        {"bottom", {middle.x(), place.bottom()}}};
        for (const auto& [side, point] : sides)
            EXPECT_LT(qGray(picture.pixel(point)), 200) << side << " at " << point.x() << "," << point.y();
    }
}

// The viewer through the real program at the fractional scale an X server's
// reported size gives (1.04 on Xvfb): in each mode, after full screen and
// back, every edge of the pictures shows the picture's own colours. The
// picture is a smooth gradient, so its edge pixels read like the pixels just
// inside them; a pixel column or row that kept what full screen drew there
// reads like another part of the picture.
TEST_F(Drive, ViewerPictureEdgesAfterFullScreenAtAFractionalScale)
{
    viewerAtTheXServersScale();
    environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    // Wider than the area's shape: fitted by height in the slider and one
    // picture views, by width in each half of the side by side view, and
    // never to whole pixels.
    QImage picture(1999, 1251, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(40 + 180 * x / picture.width(), 40 + 160 * y / picture.height(), 120));
    ASSERT_TRUE(picture.save(in(QStringLiteral("gradient.png"))));
    // Which pixel an edge covers in part depends on where the window puts
    // the viewer, so a few sizes follow one another, each with every mode.
    struct Shot {
        QSize window;
        QString button, mode;
        QString name() const
        {
            return QStringLiteral("viewer-edges-%1x%2-%3").arg(window.width()).arg(window.height()).arg(mode);
        }
    };
    std::vector<Shot> shots;
    for (const QSize window : {QSize(1600, 1000), QSize(1603, 1001), QSize(1605, 1003)}) {
        shots.push_back({window, QStringLiteral("mode2"), QStringLiteral("slider")});
        shots.push_back({window, QStringLiteral("mode1"), QStringLiteral("sides")});
        shots.push_back({window, QStringLiteral("mode0"), QStringLiteral("one")});
    }
    QStringList steps{QStringLiteral("drop\t") + in(QStringLiteral("gradient.png")), QStringLiteral("wait"),
                      QStringLiteral("hover\trowArea"), QStringLiteral("click\tcompareButton"),
                      QStringLiteral("shown\tsplitResult\tstatus\t1")};
    for (const Shot& shot : shots) {
        steps << QStringLiteral("resize\t%1\t%2").arg(shot.window.width()).arg(shot.window.height())
              << QStringLiteral("shown\tviewer\theight\t537") << QStringLiteral("click\t") + shot.button
              << QStringLiteral("click\tfullScreenButton")
              << QStringLiteral("shown\tviewer\theight\t%1").arg(shot.window.height() - 22)
              << QStringLiteral("click\tfullScreenButton") << QStringLiteral("shown\tviewer\theight\t537")
              << QStringLiteral("look\tpictureArea") << QStringLiteral("shot\t") + shot.name();
    }
    drive(steps);

    // The area's place in each shot, in the order taken.
    std::vector<QRectF> places;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.value(0) == QLatin1String("look") && fields.size() == 8)
            places.emplace_back(fields[4].toDouble(), fields[5].toDouble(), fields[6].toDouble(), fields[7].toDouble());
    }
    ASSERT_EQ(places.size(), shots.size()) << output.toStdString() << errors.toStdString();

    const auto near = [](QRgb a, QRgb b, int tolerance) {
        return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
               std::abs(qBlue(a) - qBlue(b)) <= tolerance;
    };
    for (std::size_t i = 0; i < shots.size(); ++i) {
        SCOPED_TRACE(shots[i].name().toStdString());
        const QImage shot = QImage(screenshots + QLatin1Char('/') + shots[i].name() + QStringLiteral(".png"))
                                .convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(shot.isNull());
        const double ratio = double(shot.width()) / shots[i].window.width();
        ASSERT_NE(ratio, 1.0) << "no fractional scale";
        const QRectF& place = places[i];
        const QRect area(QPointF(place.x() * ratio, place.y() * ratio).toPoint(),
                         QSizeF(place.width() * ratio, place.height() * ratio).toSize());
        const QRgb backdrop = qRgb(0xC4, 0xC4, 0xC4);
        // What borders a picture: the backdrop, the white between the
        // pictures, or the area's end.
        const auto border = [&](QPoint point) {
            if (!area.adjusted(1, 1, -1, -1).contains(point))
                return true;
            const QRgb colour = shot.pixel(point);
            return near(colour, backdrop, 2) || near(colour, qRgb(255, 255, 255), 4);
        };
        // The slider's handle, round and with an icon, in the middle.
        const int slider = shots[i].button == QLatin1String("mode2") ? qCeil(30 * ratio) : -1;
        QStringList edges;
        int pictured = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QPoint point(x, y);
                if (std::abs(x - area.center().x()) <= slider || border(point))
                    continue;
                ++pictured;
                for (const QPoint inward : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    if (!border(point - inward) || border(point + inward) || border(point + 2 * inward))
                        continue;
                    if (!near(shot.pixel(point), shot.pixel(point + 2 * inward), 12))
                        edges << QStringLiteral("%1,%2 %3 beside %4").arg(x).arg(y)
                                     .arg(QColor(shot.pixel(point)).name(), QColor(shot.pixel(point + 2 * inward)).name());
                }
            }
        }
        EXPECT_GT(pictured, area.width() * area.height() / 3) << "the pictures do not show";
        EXPECT_TRUE(edges.isEmpty()) << edges.size() << " edge pixels unlike the picture, first "
                                     << edges.mid(0, 4).join(QStringLiteral(", ")).toStdString();
    }
}

// Runs of one colour along a row of a picture, each pixel taken as the
// nearest of a few named colours.
struct ColourRun {
    QString colour;
    int width = 0;
    int x = 0;
};

std::vector<ColourRun> colourRuns(const QImage& picture, int y, int left, int right,
                                  const std::vector<std::pair<QString, QRgb>>& colours)
{
    std::vector<ColourRun> runs;
    for (int x = left; x < right; ++x) {
        const QRgb pixel = picture.pixel(x, y);
        QString nearest;
        int distance = std::numeric_limits<int>::max();
        for (const auto& [name, colour] : colours) {
            const int d = std::abs(qRed(pixel) - qRed(colour)) + std::abs(qGreen(pixel) - qGreen(colour)) +
                          std::abs(qBlue(pixel) - qBlue(colour));
            if (d < distance) {
                nearest = name;
                distance = d;
            }
        }
        if (!runs.empty() && runs.back().colour == nearest)
            ++runs.back().width;
        else
            runs.push_back({nearest, 1, x});
    }
    return runs;
}

// Side by side through the real program at the fractional scale an X
// server's reported size gives (1.04 on Xvfb), a compressed JPEG with a red
// frame: along the middle of the area each half shows its picture whole,
// the frame's four upright edges equally wide (give or take a device pixel),
// and the white line touches both pictures, at Fit and at 200%, windowed
// and in full screen. The scale menu opened in full screen marks the scale
// in force; a row under the pointer keeps its bottom line.
TEST_F(Drive, ViewerSideBySideShowsBothPicturesWhole)
{
    viewerAtTheXServersScale();
    const QRgb red = qRgb(255, 0, 0);
    const QRgb blue = qRgb(0x20, 0x40, 0xc0);
    media::writeWithQt(in(QStringLiteral("framed.jpg")), media::framed(1200, 900, 30, red, blue), "jpg", 95);
    const QSize window(1600, 1000);
    const QStringList look{QStringLiteral("look\tpictureArea")};
    const auto scale = [](const QString& entry) {
        return QStringList{QStringLiteral("click\tscaleButton"), QStringLiteral("popup\tscaleMenu\topen"),
                           QStringLiteral("click\tscaleEntry") + entry, QStringLiteral("popup\tscaleMenu\tclosed")};
    };
    const QString fullScreenHeight = QStringLiteral("shown\tviewer\theight\t%1").arg(window.height() - 22);
    QStringList steps{QStringLiteral("drop\t") + in(QStringLiteral("framed.jpg")), QStringLiteral("wait"),
                      QStringLiteral("resize\t%1\t%2").arg(window.width()).arg(window.height()),
                      QStringLiteral("hover\trowArea"), QStringLiteral("click\tcompareButton"),
                      QStringLiteral("shown\tsplitResult\tstatus\t1"), QStringLiteral("click\tmode1"),
                      QStringLiteral("shown\tviewer\theight\t537")};
    steps << look << QStringLiteral("shot\tviewer-sides-fit") << scale(QStringLiteral("200%")) << look
          << QStringLiteral("shot\tviewer-sides-200") << QStringLiteral("click\tfullScreenButton") << fullScreenHeight
          << look << QStringLiteral("shot\tviewer-sides-200-full-screen") << QStringLiteral("click\tscaleButton")
          << QStringLiteral("popup\tscaleMenu\topen") << QStringLiteral("look\tscaleEntry200%\tchecked")
          << QStringLiteral("look\tscaleEntryFit\tchecked") << QStringLiteral("shot\tviewer-sides-menu-full-screen")
          << QStringLiteral("click\tscaleEntryFit") << QStringLiteral("popup\tscaleMenu\tclosed") << look
          << QStringLiteral("shot\tviewer-sides-fit-full-screen") << QStringLiteral("key\tEscape")
          // A second row, so that the first has a bottom line.
          << QStringLiteral("drop\t") + in(QStringLiteral("photo.jpg")) << QStringLiteral("wait")
          << QStringLiteral("hover\tmediaItem0") << QStringLiteral("shown\thoverButtons")
          << QStringLiteral("look\tbottomLine") << QStringLiteral("shot\tdriven-row-hovered");
    drive(steps);

    std::vector<QRectF> places;
    std::map<QString, QString> checked;
    QRectF line;
    for (const QString& text : output.split(QLatin1Char('\n'))) {
        const QStringList fields = text.split(QLatin1Char('\t'));
        if (fields.value(0) != QLatin1String("look") || fields.size() != 8)
            continue;
        const QRectF place(fields[4].toDouble(), fields[5].toDouble(), fields[6].toDouble(), fields[7].toDouble());
        if (fields[1] == QLatin1String("pictureArea"))
            places.push_back(place);
        else if (fields[1] == QLatin1String("bottomLine"))
            line = place;
        else
            checked[fields[1]] = fields[3];
    }
    ASSERT_EQ(places.size(), 4u) << output.toStdString() << errors.toStdString();
    // Full screen kept the picture at 200%, which the menu marks.
    EXPECT_EQ(checked[QStringLiteral("scaleEntry200%")], QStringLiteral("true"));
    EXPECT_EQ(checked[QStringLiteral("scaleEntryFit")], QStringLiteral("false"));

    const std::vector<std::pair<QString, QRgb>> colours{{QStringLiteral("red"), red},
                                                        {QStringLiteral("blue"), blue},
                                                        {QStringLiteral("white"), qRgb(255, 255, 255)},
                                                        {QStringLiteral("backdrop"), qRgb(0xC4, 0xC4, 0xC4)}};
    struct Shot {
        QString name;
        QStringList colours;
    };
    const QStringList whole{QStringLiteral("red"), QStringLiteral("blue"), QStringLiteral("red"), QStringLiteral("white"),
                            QStringLiteral("red"), QStringLiteral("blue"), QStringLiteral("red")};
    const QStringList middles{QStringLiteral("blue"), QStringLiteral("white"), QStringLiteral("blue")};
    const Shot shots[] = {{QStringLiteral("viewer-sides-fit"), whole},
                          {QStringLiteral("viewer-sides-200"), middles},
                          {QStringLiteral("viewer-sides-200-full-screen"), middles},
                          {QStringLiteral("viewer-sides-fit-full-screen"), whole}};
    for (std::size_t i = 0; i < std::size(shots); ++i) {
        SCOPED_TRACE(shots[i].name.toStdString());
        const QImage shot = QImage(screenshots + QLatin1Char('/') + shots[i].name + QStringLiteral(".png"))
                                .convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(shot.isNull());
        const double ratio = double(shot.width()) / window.width();
        ASSERT_NE(ratio, 1.0) << "no fractional scale";
        const QRectF& place = places[i];
        // The area's whole device pixels along its middle.
        const auto runs = colourRuns(shot, qFloor((place.y() + place.height() / 2) * ratio), qCeil(place.x() * ratio),
                                     qFloor((place.x() + place.width()) * ratio), colours);
        QStringList read, names;
        for (const ColourRun& run : runs) {
            read << QStringLiteral("%1 %2").arg(run.colour).arg(run.width);
            names << run.colour;
        }
        EXPECT_EQ(names, shots[i].colours) << read.join(QStringLiteral(", ")).toStdString();
        if (names != whole)
            continue;
        const int edges[] = {runs[0].width, runs[2].width, runs[4].width, runs[6].width};
        EXPECT_LE(*std::max_element(std::begin(edges), std::end(edges)) -
                      *std::min_element(std::begin(edges), std::end(edges)),
                  1)
            << read.join(QStringLiteral(", ")).toStdString();
    }

    // The hovered row's bottom line shows under its buttons too, up to its end.
    const QImage hovered = QImage(screenshots + QStringLiteral("/driven-row-hovered.png"));
    ASSERT_FALSE(hovered.isNull());
    ASSERT_TRUE(line.isValid()) << output.toStdString();
    const double ratio = double(hovered.width()) / window.width();
    const QPoint end(qFloor(line.right() * ratio) - 2, qFloor((line.top() + line.height() / 2) * ratio));
    const QPoint above = end - QPoint(0, qCeil(3 * ratio));
    EXPECT_LT(qGray(hovered.pixel(end)), qGray(hovered.pixel(above)) - 8)
        << QColor(hovered.pixel(end)).name().toStdString() << " under " << QColor(hovered.pixel(above)).name().toStdString();
}

// By keys alone on an X server, a picture in the list: Return on the focused
// Compress opens the file dialog, which takes the keyboard; once it is
// cancelled the keyboard is on Compress again, framed as before, and Tab
// goes on from there.
TEST_F(Drive, ReturnOnCompressOpensTheFileDialogAndItsFrameComesBack)
{
    runner = QStringLiteral(MARLO_XVFB_RUNNER_PATH);
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    drive({QStringList{QStringLiteral("drop"), in("photo.jpg")}.join(QLatin1Char('\t')), QStringLiteral("wait"),
           QStringLiteral("cancel-files"), QStringLiteral("key\tTab"), QStringLiteral("focus"),
           QStringLiteral("key\tReturn"), QStringLiteral("focus"), QStringLiteral("shot\tdriven-after-file-dialog"),
           QStringLiteral("key\tTab"), QStringLiteral("focus")});

    QStringList stops;
    int cancelled = 0;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.value(0) == QLatin1String("focus"))
            stops << fields.mid(1).join(QLatin1Char(' '));
        else if (fields.value(0) == QLatin1String("cancelled"))
            ++cancelled;
    }
    EXPECT_EQ(cancelled, 1) << output.toStdString();
    EXPECT_EQ(stops, (QStringList{QStringLiteral("compressButton 1"), QStringLiteral("compressButton 1"),
                                  QStringLiteral("formatChoice 1")}))
        << output.toStdString();
}

// The lines of one kind in the last run's output, their fields joined by
// blanks.
QStringList linesOf(const QString& output, const QString& kind)
{
    QStringList lines;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.value(0) == kind)
            lines << fields.mid(1).join(QLatin1Char(' '));
    }
    return lines;
}

// By keys alone on an X server without a window manager, the list empty:
// Return on the toolbar's Compress opens the file dialog, where a picture is
// chosen. The row comes, the filled Compress shows in the empty one's place
// and has the keyboard, framed; Space there opens the file dialog again.
TEST_F(Drive, FilesChosenThroughTheEmptyWindowsCompressLeaveTheKeyboardOnCompress)
{
    runner = QStringLiteral(MARLO_XVFB_RUNNER_PATH);
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    drive({QStringList{QStringLiteral("choose-files"), in(QStringLiteral("photo.jpg"))}.join(QLatin1Char('\t')),
           QStringLiteral("key\tTab"), QStringLiteral("focus"), QStringLiteral("key\tReturn"),
           QStringLiteral("rows-reach\t1"), QStringLiteral("wait"), QStringLiteral("focus\tcompressButton"),
           QStringLiteral("shot\tdriven-toolbar-after-empty-compress"), QStringLiteral("cancel-files"),
           QStringLiteral("key\tSpace"), QStringLiteral("focus\tcompressButton")});

    EXPECT_EQ(linesOf(output, QStringLiteral("chosen")).size(), 1) << output.toStdString();
    EXPECT_EQ(linesOf(output, QStringLiteral("cancelled")).size(), 1) << "Space opened no dialog: " << output.toStdString();
    EXPECT_EQ(linesOf(output, QStringLiteral("focus")),
              (QStringList{QStringLiteral("mutedCompressButton 1"), QStringLiteral("compressButton 1"),
                           QStringLiteral("compressButton 1")}))
        << output.toStdString();
}

// By keys alone on an X server without a window manager, a picture in the
// list: its ⋮ button (the ninth Tab), Return, three times Down and Return
// choose "Compress Image..." in its menu, which opens the file dialog; once
// the dialog is cancelled the keyboard is on ⋮ again, framed.
TEST_F(Drive, ARowMenusFileDialogGivesTheKeyboardBackToTheMenusButton)
{
    runner = QStringLiteral(MARLO_XVFB_RUNNER_PATH);
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    drive({QStringList{QStringLiteral("drop"), in(QStringLiteral("photo.jpg"))}.join(QLatin1Char('\t')),
           QStringLiteral("wait"), QStringLiteral("cancel-files"), QStringLiteral("key") + QStringLiteral("\tTab").repeated(9),
           QStringLiteral("focus"), QStringLiteral("key\tReturn\tDown\tDown\tDown\tReturn"),
           QStringLiteral("focus\tmoreButton"), QStringLiteral("shot\tdriven-row-after-menu-dialog")});

    EXPECT_EQ(linesOf(output, QStringLiteral("cancelled")).size(), 1) << output.toStdString();
    EXPECT_EQ(linesOf(output, QStringLiteral("focus")),
              (QStringList{QStringLiteral("moreButton 1"), QStringLiteral("moreButton 1")}))
        << output.toStdString();
}

// Help > About of the program's own menu: the window shows the program's
// record (its title names the program), stands over the main window's
// middle and draws without a warning. The program runs where no OpenGL
// context can be made (offscreen, no X server) and nobody chose a scene
// graph: it draws all the same and ends with 0.
TEST_F(Drive, AboutBoxThroughTheMenuWithoutOpenGl)
{
    environment.remove(QStringLiteral("QT_QUICK_BACKEND"));
    environment.remove(QStringLiteral("DISPLAY"));
    drive({QStringLiteral("menu\tHelp\tAbout\tabout-box")});

    QStringList windowLine;
    QStringList mainLine;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.value(0) == QLatin1String("window"))
            windowLine = fields;
        else if (fields.value(0) == QLatin1String("main"))
            mainLine = fields;
    }
    ASSERT_EQ(windowLine.size(), 6) << output.toStdString();
    ASSERT_EQ(mainLine.size(), 5) << output.toStdString();
    EXPECT_EQ(windowLine[1], QStringLiteral("About ") + application);
    const QRect about(windowLine[2].toInt(), windowLine[3].toInt(), windowLine[4].toInt(), windowLine[5].toInt());
    const QRect main(mainLine[1].toInt(), mainLine[2].toInt(), mainLine[3].toInt(), mainLine[4].toInt());
    // Wide enough for the program's name and the copyright line.
    EXPECT_GT(about.width(), 250);
    EXPECT_GT(about.height(), 250);
    EXPECT_LE((about.center() - main.center()).manhattanLength(), 2)
        << "about at " << about.x() << "," << about.y() << ", main at " << main.x() << "," << main.y();
    EXPECT_FALSE(errors.contains(QLatin1String("About.qml"))) << errors.toStdString();
    EXPECT_FALSE(errors.contains(QLatin1String("Could not convert"))) << errors.toStdString();
    const QImage picture(QStringLiteral(MARLO_SCREENSHOTS "/about-box.png"));
    EXPECT_EQ(picture.size(), about.size());
}

// Drawn in software at a fractional scale, the window's last pixel column
// and row on the X server go on with what lies beside them, as they do with
// OpenGL, instead of the black of pixels nobody painted. Which edge Qt leaves out
// depends on how the size rounds, so several sizes follow one another.
TEST_F(Drive, SoftwareWindowEdgesAtFractionalScales)
{
    runner = QStringLiteral(MARLO_XVFB_RUNNER_PATH);
    screenshots = QStringLiteral(MARLO_SCREENSHOTS "/edges");
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    // Room for every size: what lies beyond the screen would read black too.
    environment.insert(QStringLiteral("MARLO_XVFB_SCREEN"), QStringLiteral("2560x1600x24"));
    const QSize base(900, 620);
    constexpr int sizes = 6;
    for (const double scale : {1.04, 1.25, 1.5}) {
        const QString name = QStringLiteral("software-x%1-").arg(scale);
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
        QStringList steps;
        for (int i = 0; i < sizes; ++i) {
            steps << QStringLiteral("resize\t%1\t%2").arg(base.width() + i).arg(base.height() + i)
                  << QStringLiteral("shot\t%1%2").arg(name).arg(i);
        }
        drive(steps);
        for (int i = 0; i < sizes; ++i) {
            SCOPED_TRACE((name + QString::number(i)).toStdString());
            const QImage picture = QImage(QStringLiteral("%1/%2%3.png").arg(screenshots, name).arg(i))
                                       .convertToFormat(QImage::Format_RGB32);
            const QSize size = base + QSize(i, i);
            ASSERT_EQ(picture.size(), QSize(qRound(size.width() * scale), qRound(size.height() * scale)));
            // Qt's software renderer can leave as many device pixels as the
            // scale rounds up to along the right and bottom border. None of
            // those columns and rows is darker than what the window paints
            // just inside them (its background, the menu bar, the toolbar):
            // a pixel left unpainted (black) or painted in part would be,
            // however wide the band.
            const int band = qCeil(scale);
            const int right = picture.width() - 1;
            const int bottom = picture.height() - 1;
            const auto darker = [&picture](QPoint edge, QPoint inside) {
                return qGray(picture.pixel(edge)) + 2 < qGray(picture.pixel(inside));
            };
            QStringList column;
            QStringList row;
            for (int i = 0; i < band; ++i) {
                for (int y = 0; y < picture.height(); ++y) {
                    if (darker({right - i, y}, {right - band, y}))
                        column << QStringLiteral("%1,%2 %3").arg(right - i).arg(y).arg(QColor(picture.pixel(right - i, y)).name());
                }
                for (int x = 0; x < picture.width(); ++x) {
                    if (darker({x, bottom - i}, {x, bottom - band}))
                        row << QStringLiteral("%1,%2 %3").arg(x).arg(bottom - i).arg(QColor(picture.pixel(x, bottom - i)).name());
                }
            }
            EXPECT_TRUE(column.isEmpty()) << "last columns: " << column.mid(0, 4).join(QStringLiteral(", ")).toStdString();
            EXPECT_TRUE(row.isEmpty()) << "last rows: " << row.mid(0, 4).join(QStringLiteral(", ")).toStdString();
        }
    }
}

// Drawn in software at a fractional scale (the scale an X server's reported
// size gives, 1.04 on Xvfb), the empty page leaves nothing behind once files
// from a later start make a row. Qt's software renderer paints the whole
// logical units of what changed, which at such a scale begin and end inside
// device pixels: a pixel row that an item covered when more was painted kept
// its colour once the item had gone.
TEST_F(Drive, NoTraceOfTheEmptyPageOnceRowsArriveAtAFractionalScale)
{
    runner = QStringLiteral(MARLO_XVFB_RUNNER_PATH);
    screenshots = QStringLiteral(MARLO_SCREENSHOTS "/traces");
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("QT_FONT_DPI"));
    environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    environment.insert(QStringLiteral("MARLO_XVFB_SCREEN"), QStringLiteral("1600x1000x24"));

    QProcess running;
    output.clear();
    startDriver(running, writeScenario({QStringLiteral("shot\tempty"), QStringLiteral("say\tready"),
                                        QStringLiteral("rows-reach\t1"), QStringLiteral("wait"),
                                        QStringLiteral("shot\trow")}));
    while (!output.contains(QLatin1String("say\tready\n")) && running.waitForReadyRead(300000))
        output += QString::fromUtf8(running.readAllStandardOutput());
    ASSERT_TRUE(output.contains(QLatin1String("say\tready\n"))) << errors.toStdString();
    QProcess later;
    startDriver(later, writeScenario({QStringLiteral("pause\t0")}, QStringLiteral("later.txt")),
                {in(QStringLiteral("photo.jpg"))});
    ASSERT_TRUE(later.waitForFinished(300000)) << "the later start did not leave";
    finish(running);

    const auto picture = [this](const QString& shot) {
        return QImage(QStringLiteral("%1/%2.png").arg(screenshots, shot)).convertToFormat(QImage::Format_RGB32);
    };
    const QImage empty = picture(QStringLiteral("empty"));
    const QImage row = picture(QStringLiteral("row"));
    ASSERT_FALSE(empty.isNull());
    ASSERT_EQ(row.size(), empty.size());
    ASSERT_NE(empty.width(), 900) << "no fractional scale";
    // The empty page's Compress button: the primary colour in the lower half.
    const QRgb primary = qRgb(0x3F, 0x66, 0xFF);
    QRect button;
    for (int y = empty.height() / 2; y < empty.height(); ++y)
        for (int x = 0; x < empty.width(); ++x)
            if (empty.pixel(x, y) == primary)
                button |= QRect(x, y, 1, 1);
    ASSERT_GT(button.width(), 100) << "no Compress button on the empty page";
    // Where it stood, with the pixels round it, the page shows its
    // background as it does beside that place.
    const QRect area = button.adjusted(-3, -3, 3, 3);
    const QRgb background = row.pixel(area.left() - 10, area.center().y());
    QStringList traces;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (row.pixel(x, y) != background)
                traces << QStringLiteral("%1,%2 %3").arg(x).arg(y).arg(QColor(row.pixel(x, y)).name());
    EXPECT_TRUE(traces.isEmpty()) << traces.size() << " pixels: " << traces.mid(0, 4).join(QStringLiteral(", ")).toStdString();
}

// Every hostile file and damaged picture pasted at once. Each picture row
// ends in its own error, never after gigabytes of memory; the documents end
// in any state of their own.
TEST_F(Drive, HostileAndDamagedFilesEndInTheirErrorsInLittleMemory)
{
    const QDir hostile(QStringLiteral(MARLO_HOSTILE_INPUTS));
    if (!hostile.exists())
        GTEST_SKIP() << "no shared hostile inputs at " << MARLO_HOSTILE_INPUTS;
    const QString damaged = work.filePath(QStringLiteral("damaged"));
    ASSERT_TRUE(QDir().mkpath(damaged));

    QStringList paste{QStringLiteral("paste")};
    for (const QFileInfo& file : hostile.entryInfoList(QDir::Files, QDir::Name))
        paste << file.absoluteFilePath();
    for (const media::DamagedFile& file : media::damagedPictures()) {
        media::writeFile(damaged + QLatin1Char('/') + file.name, file.bytes);
        paste << damaged + QLatin1Char('/') + file.name;
    }

    const std::vector<Row> rows = drive({
        QStringLiteral("resize\t900\t900"),
        QStringLiteral("measure"),
        paste.join(QLatin1Char('\t')),
        QStringLiteral("wait\t120"),
        QStringLiteral("report"),
        QStringLiteral("memory"),
        QStringLiteral("rows"),
        QStringLiteral("shot\thostile-rows"),
    });
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(paste.size() - 1));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.input.toStdString());
        if (row.input.endsWith(QLatin1String(".pdf"))) {
            EXPECT_TRUE(row.state == QLatin1String("DoneState") || row.state == QLatin1String("WarningState") ||
                        row.state == QLatin1String("ErrorState"))
                << row.state.toStdString();
            continue;
        }
        EXPECT_EQ(row.state, QStringLiteral("ErrorState"));
        EXPECT_EQ(row.error, QStringLiteral("InvalidFormatError"));
        EXPECT_FALSE(QFileInfo::exists(row.output)) << row.output.toStdString();
    }

    // The times are printed for whoever reads the log, not judged: a slower
    // or busier machine stretches them. The wait step's own limit bounds how
    // long the rows may take.
    const double waited = reported(QStringLiteral("waited"), QStringLiteral("ms"));
    const double peakKb = reported(QStringLiteral("memory"), QStringLiteral("peak-kb"));
    const double largestDelay = reported(QStringLiteral("stall"), QStringLiteral("largest-delay-ms"));
    const double unansweredCpu = reported(QStringLiteral("stall"), QStringLiteral("largest-tick-gap-cpu-ms"));
    std::printf("%zu rows ended in %.0f ms, peak memory %.0f MiB, largest GUI delay %.1f ms, longest stretch without "
                "an answer %.1f ms of processor time\n",
                rows.size(), waited, peakKb / 1024, largestDelay, unansweredCpu);
    EXPECT_LT(peakKb, 300.0 * 1024);
}

// Permanent messages the user has seen before, up to as many as the message
// feed's size cap lets through, served in one fetch from a loopback server:
// each becomes a notification while the window keeps answering in little
// memory, a photo dropped afterwards is compressed, and the program ends
// promptly when the scenario is over.
TEST_F(Drive, ManyPermanentMessagesInOneFetchLeaveTheWindowAnswering)
{
    for (const int count : {120, 2500}) {
        SCOPED_TRACE(count);
        std::string feed = "<messages>";
        QSettings settings(organization, application);
        for (int i = 0; i < count; ++i) {
            const std::string id = std::to_string(count) + "-" + std::to_string(i);
            feed += "<message><id>" + id + "</id><permanent>true</permanent><content>Read it</content></message>";
            settings.setValue(QStringLiteral("MessageCenter/") + QString::fromStdString(id), true);
        }
        feed += "</messages>";
        settings.sync();
        ASSERT_LT(feed.size(), std::size_t{256} << 10);
        marlo::test::FixtureServer server;
        server.script("/messages.xml", marlo::test::FixtureReply::withText(feed));
        messagesFeed = QString::fromStdString(server.url("/messages.xml"));

        QProcess driver;
        output.clear();
        startDriver(driver, writeScenario({
            QStringLiteral("measure"),
            QStringLiteral("messages"),
            QStringLiteral("unseen-reach\t%1\t300").arg(count),
            QStringLiteral("report"),
            QStringLiteral("memory"),
            QStringLiteral("drop\t") + in("photo.jpg"),
            QStringLiteral("wait"),
            QStringLiteral("rows"),
            QStringLiteral("say\tquit"),
        }));
        while (!output.contains(QLatin1String("say\tquit\n")) && driver.waitForReadyRead(600000))
            output += QString::fromUtf8(driver.readAllStandardOutput());
        QElapsedTimer ending;
        ending.start();
        const std::vector<Row> rows = finish(driver);
        const double endedMs = static_cast<double>(ending.elapsed());
        ASSERT_EQ(rows.size(), 1u) << output.toStdString();
        EXPECT_TRUE(rows[0].state == QLatin1String("DoneState") || rows[0].state == QLatin1String("WarningState"))
            << rows[0].state.toStdString() << " " << rows[0].error.toStdString();
        EXPECT_TRUE(QFileInfo::exists(rows[0].output)) << rows[0].output.toStdString();

        const double peakKb = reported(QStringLiteral("memory"), QStringLiteral("peak-kb"));
        const double largestDelay = reported(QStringLiteral("stall"), QStringLiteral("largest-delay-ms"));
        const double unansweredCpu = reported(QStringLiteral("stall"), QStringLiteral("largest-tick-gap-cpu-ms"));
        // How many messages the window's thread handled before it got back
        // to its other events: a count, which no slow or busy machine
        // changes. The times are printed for whoever reads the log.
        const double mostInATurn = reported(QStringLiteral("stall"), QStringLiteral("most-notifications-in-a-turn"));
        std::printf("%d permanent messages: peak memory %.0f MiB, at most %.0f notifications in a turn of the event "
                    "loop, largest GUI delay %.1f ms, longest stretch without an answer %.1f ms of processor time; "
                    "the process ended %.0f ms after the scenario\n",
                    count, peakKb / 1024, mostInATurn, largestDelay, unansweredCpu, endedMs);
        EXPECT_LT(peakKb, 400.0 * 1024);
        EXPECT_GE(mostInATurn, 1.0);
        // At a millisecond or two a notification on a slow machine, thirty
        // keep a turn within a twentieth of a second, which nobody notices.
        EXPECT_LE(mostInATurn, 30.0);
    }
}

// A later start naming many files with long paths, one of them longer than
// the hand-over's mailbox alone: each file becomes one row of the running
// program, once.
TEST_F(Drive, ALaterStartHandsOverEveryFileItNamesOnce)
{
    const QImage picture = media::photo(48, 32);
    const QString folder = work.filePath(QStringLiteral("holiday pictures by the sea, the second week")) +
                           QLatin1Char('/') + QString(150, QLatin1Char('l'));
    ASSERT_TRUE(QDir().mkpath(folder));
    QStringList files;
    for (int i = 0; i < 40; ++i) {
        files << folder + QStringLiteral("/picture %1.jpg").arg(i, 2, 10, QLatin1Char('0'));
        media::writeWithQt(files.last(), picture, "jpg", 95);
    }
    const QString farName = QStringLiteral("/far away.jpg");
    QString far = work.path();
    for (int left = 4000 - static_cast<int>(far.size()) - static_cast<int>(farName.size()); left > 0;) {
        // Every folder name within the file system's 255 bytes, none empty.
        int part = std::min(250, left - 1);
        if (left - (part + 1) == 1)
            --part;
        far += QLatin1Char('/') + QString(part, QLatin1Char('f'));
        left -= part + 1;
    }
    ASSERT_TRUE(QDir().mkpath(far));
    files << far + farName;
    ASSERT_EQ(files.last().size(), 4000);
    media::writeWithQt(files.last(), picture, "jpg", 95);

    QProcess running;
    output.clear();
    startDriver(running, writeScenario({QStringLiteral("say\tready"), QStringLiteral("rows-reach\t41"),
                                        QStringLiteral("wait\t300"), QStringLiteral("rows")}));
    // The running program reads its mailbox once its event loop turns.
    while (!output.contains(QLatin1String("say\tready\n")) && running.waitForReadyRead(300000))
        output += QString::fromUtf8(running.readAllStandardOutput());
    ASSERT_TRUE(output.contains(QLatin1String("say\tready\n"))) << errors.toStdString();

    QProcess later;
    startDriver(later, writeScenario({QStringLiteral("pause\t0")}, QStringLiteral("later.txt")), files);
    ASSERT_TRUE(later.waitForFinished(300000)) << "the later start did not leave";
    EXPECT_EQ(later.exitCode(), 0);
    std::fputs(later.readAllStandardError().constData(), stderr);
    EXPECT_FALSE(later.readAllStandardOutput().contains("row\t")) << "the later start ran on its own";

    const std::vector<Row> rows = finish(running);
    QStringList inputs;
    for (const Row& row : rows) {
        inputs << row.input;
        EXPECT_TRUE(row.state == QLatin1String("DoneState") || row.state == QLatin1String("WarningState"))
            << row.input.toStdString() << ": " << row.state.toStdString() << " " << row.error.toStdString();
        EXPECT_TRUE(QFileInfo::exists(row.output)) << row.output.toStdString();
    }
    inputs.sort();
    files.sort();
    EXPECT_EQ(inputs, files);
}

// On an X server: Deutsch chosen in the preferences while the program runs,
// the box that asks for a relaunch closed with its "Schließen" button, and
// then a later start hands over a JPEG and a PNG. The choices made before
// the change mean what they meant: both files are written smaller and their
// rows end done.
TEST_F(Drive, FilesHandedOverAfterGermanIsChosenWhileRunningAreCompressed)
{
    runner = QStringLiteral(MARLO_XVFB_RUNNER_PATH);
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    const QStringList files{in(QStringLiteral("photo.jpg")), in(QStringLiteral("alpha.png"))};

    QProcess running;
    output.clear();
    startDriver(running, writeScenario({
        QStringLiteral("preferences"),
        QStringLiteral("shot\tdriven-language-before"),
        QStringLiteral("pick\tlanguage\tDeutsch"),
        QStringLiteral("shown\trejectButton\ttext\tSchließen"),
        QStringLiteral("shot\tdriven-language-relaunch-box"),
        QStringLiteral("click\trejectButton"),
        QStringLiteral("shot\tdriven-language-box-closed"),
        QStringLiteral("key\tEscape"),
        QStringLiteral("say\tready"),
        QStringLiteral("rows-reach\t2"),
        QStringLiteral("wait"),
        QStringLiteral("rows"),
        QStringLiteral("shot\tdriven-language-rows"),
    }));
    while (!output.contains(QLatin1String("say\tready\n")) && running.waitForReadyRead(300000))
        output += QString::fromUtf8(running.readAllStandardOutput());
    ASSERT_TRUE(output.contains(QLatin1String("say\tready\n")))
        << output.toStdString() << QString::fromUtf8(running.readAllStandardError()).toStdString();
    EXPECT_EQ(QSettings(organization, application).value(QStringLiteral("locale")).toString(), QStringLiteral("de"));

    QProcess later;
    startDriver(later, writeScenario({QStringLiteral("pause\t0")}, QStringLiteral("later.txt")), files);
    ASSERT_TRUE(later.waitForFinished(300000)) << "the later start did not leave";
    EXPECT_EQ(later.exitCode(), 0);
    std::fputs(later.readAllStandardError().constData(), stderr);

    const std::vector<Row> rows = finish(running);
    ASSERT_EQ(rows.size(), 2u) << output.toStdString();
    QStringList inputs;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.input.toStdString());
        inputs << row.input;
        EXPECT_EQ(row.state.toStdString(), "DoneState") << row.error.toStdString();
        EXPECT_GT(row.outputBytes, 0);
        EXPECT_LT(row.outputBytes, row.inputBytes);
        EXPECT_EQ(QFileInfo(row.output).size(), row.outputBytes);
    }
    inputs.sort();
    EXPECT_EQ(inputs, (QStringList{files[1], files[0]}));
}

namespace {

// A process started with an address-space limit, as a shell's "ulimit -v"
// sets it.
class LimitedProcess : public QProcess {
public:
    explicit LimitedProcess(rlim_t bytes) : m_bytes(bytes) {}

protected:
    void setupChildProcess() override
    {
        const rlimit limit{m_bytes, m_bytes};
        ::setrlimit(RLIMIT_AS, &limit);
    }

private:
    rlim_t m_bytes;
};

}  // namespace

// Photo-sized pictures of every format a batch meets, compressed at the
// first preset (lossless PNG, WebP and HEIC) within 2 GiB of address space:
// every row ends with its file, none hangs, the program does not crash.
// Three pictures of 7 megapixels of each format keep the run within a few
// minutes; the two job threads meet every pair of formats.
TEST_F(Drive, AMixedBatchWithinTwoGibOfAddressSpaceEndsEveryRowWithItsFile)
{
    const QString batch = work.filePath(QStringLiteral("batch"));
    ASSERT_TRUE(QDir().mkpath(batch));
    const QImage scene = media::photo(3000, 2250);
    const QImage rgb = scene.convertToFormat(QImage::Format_RGB888);
    const marlo::image::Image pixels(rgb.constBits(), rgb.width(), rgb.height(), static_cast<int>(rgb.bytesPerLine()), 3);
    const QString formats[] = {QStringLiteral("jpg"), QStringLiteral("png"), QStringLiteral("webp"), QStringLiteral("heic")};
    QStringList files;
    for (const QString& format : formats) {
        const QString first = batch + QStringLiteral("/scene.") + format;
        if (format == QLatin1String("heic"))
            media::writeHeic(first, pixels, 90);
        else
            media::writeWithQt(first, scene, format.toLatin1().constData(), 90);
        for (int i = 0; i < 3; ++i) {
            files << batch + QStringLiteral("/scene %1.").arg(i) + format;
            ASSERT_TRUE(QFile::copy(first, files.last()));
        }
    }

    LimitedProcess driver(rlim_t{2} << 30);
    output.clear();
    startDriver(driver, writeScenario({QStringLiteral("resize\t900\t760"),
                                       QStringLiteral("drop\t") + files.join(QLatin1Char('\t')),
                                       QStringLiteral("wait\t480"), QStringLiteral("rows"), QStringLiteral("memory")}));
    const std::vector<Row> rows = finish(driver);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(files.size())) << output.toStdString();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.input.toStdString());
        EXPECT_TRUE(row.state == QLatin1String("DoneState") || row.state == QLatin1String("WarningState"))
            << row.state.toStdString() << " " << row.error.toStdString();
        EXPECT_TRUE(QFileInfo::exists(row.output)) << row.output.toStdString();
    }
    std::printf("%zu rows ended in %.0f ms; address space at its peak %.0f MiB, resident memory at its peak %.0f MiB\n",
                rows.size(), reported(QStringLiteral("waited"), QStringLiteral("ms")),
                reported(QStringLiteral("memory"), QStringLiteral("address-space-peak-kb")) / 1024,
                reported(QStringLiteral("memory"), QStringLiteral("peak-kb")) / 1024);
}

// By hand (MARLO_SCREENS_MATRIX=all, or a list such as "de,pl" to share the
// languages between runs side by side): every language the program offers, at the
// window's size on opening and at its least size, drawn in software and with
// OpenGL, at scale 1 and 2, on an X server: the rows, the open dialog and
// both pages of the preferences into <build>/screenshots/matrix, with the
// checks of the test above. ScreensInTheChosenLanguage is the slice that
// runs with the suite.
TEST_F(Drive, ScreensInEveryLanguageSizeRendererAndScale)
{
    if (qEnvironmentVariableIsEmpty("MARLO_SCREENS_MATRIX"))
        GTEST_SKIP() << "a drive by hand: MARLO_SCREENS_MATRIX=all";
    runner = QStringLiteral(MARLO_XVFB_RUNNER_PATH);
    screenshots = QStringLiteral(MARLO_SCREENSHOTS "/matrix");
    QStringList languages;
    for (const QFileInfo& file :
         QDir(QStringLiteral(MARLO_APP_CATALOGUES)).entryInfoList({QStringLiteral("vexoImageCompressor_*.qm")}))
        languages << file.completeBaseName().section(QLatin1Char('_'), 1);
    ASSERT_GE(languages.size(), 17);
    const QString chosen = qEnvironmentVariable("MARLO_SCREENS_MATRIX");
    if (chosen != QLatin1String("all")) {
        const QStringList only = chosen.split(QLatin1Char(','));
        languages.erase(std::remove_if(languages.begin(), languages.end(),
                                       [&only](const QString& language) { return !only.contains(language); }),
                        languages.end());
        ASSERT_EQ(languages.size(), only.size()) << chosen.toStdString();
    }
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"), QStringLiteral("1"));
    environment.insert(QStringLiteral("MARLO_XVFB_SCREEN"), QStringLiteral("2560x1600x24"));
    for (const QString& language : languages) {
        QTranslator qtCatalogue;
        ASSERT_TRUE(qtCatalogue.load(QLocale(language), QStringLiteral("qt"), QStringLiteral("_"),
                                     QLibraryInfo::location(QLibraryInfo::TranslationsPath)));
        for (const char* size : {"default", "least"}) {
            for (const char* renderer : {"software", "opengl"}) {
                for (const char* scale : {"1", "2"}) {
                    const QString name = QStringLiteral("%1-%2-%3-x%4-").arg(language, QLatin1String(size),
                                                                              QLatin1String(renderer), QLatin1String(scale));
                    SCOPED_TRACE(name.toStdString());
                    // Set, even empty: the program keeps the renderer asked for.
                    environment.insert(QStringLiteral("QT_QUICK_BACKEND"),
                                       QLatin1String(renderer) == QLatin1String("software") ? QStringLiteral("software")
                                                                                            : QString());
                    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QLatin1String(scale));
                    QStringList steps;
                    if (QLatin1String(size) == QLatin1String("least"))
                        steps << QStringLiteral("resize\tleast");
                    steps << QStringList{QStringLiteral("drop"), in("photo.jpg"), in("alpha.png"), in("notes.png"),
                                         in("picture.heic")}.join(QLatin1Char('\t'))
                          << QStringLiteral("wait") << QStringLiteral("shot\t") + name + QStringLiteral("rows")
                          << QStringLiteral("dialog\t") + first + QStringLiteral("\t") + name + QStringLiteral("open-dialog")
                          << QStringLiteral("preferences") << QStringLiteral("tabs")
                          << QStringLiteral("shot\t") + name + QStringLiteral("preferences")
                          << QStringLiteral("preferences\toptimization") << QStringLiteral("tabs")
                          << QStringLiteral("shot\t") + name + QStringLiteral("preferences-optimization");
                    output.clear();
                    drive(steps, {QStringLiteral("--locale"), language});
                    expectWholeScreens(qtCatalogue);
                }
            }
        }
    }
}

// Appcasts in the encodings XML tells apart, each checked for by the user
// through Tools > Check For Updates: one written in the encoding it declares
// offers its update with its notes as written, marked or not; UTF-16 that
// declares UTF-8 is refused, and the log names the mismatch; notes of flags
// longer than the offer shows end on a whole flag.
TEST_F(Drive, AppcastsInTheirEncodingsOfferTheirUpdates)
{
    const QString notes = QString::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC, na\xC3\xAFve");
    const QString flag = QString::fromUtf8("\U0001F1EF\U0001F1F5");
    // Past the offer's 64 Ki characters: the bound falls inside a flag.
    const QString flags = QStringLiteral("<p>ab") + flag.repeated(20000) + QStringLiteral("</p>");
    // Newest first: one version for each note.
    const auto appcast = [](const char* codec, const char* declared, const QStringList& descriptions) {
        QString items;
        for (int i = 0; i < descriptions.size(); ++i) {
            items += QStringLiteral("<item><title>Vexo 9</title><sparkle:version>9.%1</sparkle:version>"
                                    "<link>https://vexo.test/download</link><description><![CDATA[%2]]></description>"
                                    "<enclosure url=\"\"/></item>")
                         .arg(descriptions.size() - 1 - i)
                         .arg(descriptions.at(i));
        }
        const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?><rss><channel>%2</channel></rss>")
                                 .arg(QLatin1String(declared), items);
        QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
        return QTextCodec::codecForName(codec)->fromUnicode(text.constData(), static_cast<int>(text.size()), &state);
    };
    struct Case {
        const char* name;
        QByteArray appcast;
        QString notesStart;  // empty: refused
        QString notesEnd;
        bool onX = false;  // on an X server, as a user sees it
    };
    const Case cases[] = {
        {"utf-16le", appcast("UTF-16LE", "UTF-16LE", {notes}), notes, notes.right(5)},
        {"utf-16be", appcast("UTF-16BE", "UTF-16BE", {notes}), notes, notes.right(5)},
        {"utf-32le", appcast("UTF-32LE", "UTF-32LE", {notes}), notes, notes.right(5)},
        {"windows-1252", appcast("windows-1252", "windows-1252", {notes}), notes, notes.right(5)},
        {"utf-16le-declared-utf-8", appcast("UTF-16LE", "UTF-8", {notes}), QString(), QString()},
        {"flags", appcast("UTF-8", "UTF-8", {flags}), QStringLiteral("ab") + flag,
         flag + QString::fromUtf8("\xE2\x80\xA6")},
        // Markup longer than the bound that the reader never sees.
        {"markup-first",
         appcast("UTF-8", "UTF-8",
                 {QStringLiteral("<!--") + QString(70000, QLatin1Char('c')) + QStringLiteral("--><p>Faster</p>"),
                  QStringLiteral("<p title=\"") + QString(70000, QLatin1Char('t')) + QStringLiteral("\">Smaller</p>")}),
         QStringLiteral("Faster"), QStringLiteral("Smaller"), true},
    };
    const QProcessEnvironment offscreenEnvironment = environment;
    const QString refusal = QStringLiteral(
        "appcast not read: line 1, column 38: the document declares the encoding UTF-8 but is not written in it");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        media::writeFile(work.filePath(QStringLiteral("appcast.xml")), c.appcast);
        const bool offered = !c.notesStart.isEmpty();
        runner = c.onX ? QStringLiteral(MARLO_XVFB_RUNNER_PATH) : QString();
        environment = offscreenEnvironment;
        if (c.onX)
            environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        drive({QStringLiteral("offers\tappcast-") + QLatin1String(c.name), QStringLiteral("dismiss"),
               QStringLiteral("trigger\tTools\tCheck For Updates..."),
               offered ? QStringLiteral("offered-reach\t1\t60") : QStringLiteral("dismissed-reach\t1\t60")});
        const QStringList lines = output.split(QLatin1Char('\n'));
        const auto offer = std::find_if(lines.begin(), lines.end(),
                                        [](const QString& line) { return line.startsWith(QLatin1String("offer\t")); });
        EXPECT_EQ(offer != lines.end(), offered) << output.toStdString();
        if (offered && offer != lines.end()) {
            const QStringList fields = offer->split(QLatin1Char('\t'));
            EXPECT_TRUE(fields.value(2).startsWith(c.notesStart)) << offer->toStdString();
            EXPECT_TRUE(fields.value(3).trimmed().endsWith(c.notesEnd)) << offer->toStdString();
        } else if (!offered) {
            EXPECT_TRUE(output.contains(refusal) || errors.contains(refusal)) << errors.toStdString();
            EXPECT_TRUE(output.contains(QStringLiteral("\ndismissed\t"))) << output.toStdString();
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    marlo::test::isolateEnvironment();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
