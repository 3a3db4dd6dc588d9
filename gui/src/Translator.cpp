#include <gui/Translator.h>

#include <gui/ListModelWithIndex.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSettings>
#include <QTranslator>

#include <base/Region.h>

#include <array>
#include <utility>

namespace Gui {
namespace {

const QString kLocaleKey = QStringLiteral("locale");
const QString kEnglish = QStringLiteral("en");

// Files only, readable, in the order the resource file system lists them.
constexpr QDir::Filters kListing = QDir::Files | QDir::Readable | QDir::NoDotAndDotDot;

QString baseName(const QString& fileName)
{
    return QFileInfo(fileName).baseName();
}

QPointer<Translator>& guard()
{
    static QPointer<Translator> translator;
    return translator;
}

}  // namespace

BaseTranslator::BaseTranslator(const QString& catalogue, const QString& language)
    : m_folder(QStringLiteral(":/translation")), m_mainCatalogue(catalogue)
{
    const QStringList languageFiles =
        m_folder.entryList({catalogue + "_??.qm", catalogue + "_??_??.qm"}, kListing, QDir::Unsorted);
    m_languages.append(QString());
    for (const QString& file : languageFiles) {
        const QString name = baseName(file);
        // A country part makes three pieces: "zh_TW" is the language.
        const int length = name.split('_').size() == 3 ? 5 : 2;
        m_languages.append(name.right(length).toLower());
    }

    static const QRegularExpression englishSuffix(QStringLiteral("_en"));
    for (const QString& file : m_folder.entryList({"*_en.qm"}, kListing, QDir::Unsorted))
        m_catalogues.append(baseName(file).remove(englishSuffix));
    m_installed.reserve(m_catalogues.size());

    if (!language.isEmpty())
        setLanguage(language, true);
    else
        setLanguage(QSettings().value(kLocaleKey).toString(), true);
}

void BaseTranslator::setLanguage(QString code, bool force)
{
    // Codes are kept as the files name them, lower-cased: "zh_TW", "zh_tw"
    // and "zh-TW" from a command line all mean the same language.
    code = code.toLower().replace(QLatin1Char('-'), QLatin1Char('_'));
    // A country without a catalogue of its own speaks its language: "de_at"
    // is German.
    const QString language = code.section(QLatin1Char('_'), 0, 0);
    if (!language.isEmpty() && !m_languages.contains(code) && m_languages.contains(language))
        code = language;
    // Any other code shows English for this run and leaves the stored choice
    // alone, so that a mistyped option is not kept for the next start.
    const bool offered = m_languages.contains(code);
    if (!offered) {
        if (!m_languages.contains(kEnglish))
            return;
        code = kEnglish;
    }
    if (code == m_currentLanguage && !force)
        return;

    for (QTranslator* translator : std::as_const(m_installed)) {
        QCoreApplication::removeTranslator(translator);
        // Replaced for good: no reason to keep it until shutdown.
        delete translator;
    }
    if (m_qtTranslator) {
        QCoreApplication::removeTranslator(m_qtTranslator);
        delete m_qtTranslator;
        m_qtTranslator = nullptr;
    }
    // Stored as text even when null, so it never reads back as an invalid value.
    if (offered)
        QSettings().setValue(kLocaleKey, code.isNull() ? QStringLiteral("") : code);

    QString localeName = code;
    if (localeName.isEmpty()) {
        const QStringList uiLanguages = QLocale::system().uiLanguages();
        localeName = uiLanguages.isEmpty() ? QLocale::system().name() : uiLanguages.first();
    }
    m_installed.clear();

    const QLocale locale(localeName);
    QLocale::setDefault(QLocale(locale.language(), locale.script(), Base::Region::country(false)));
    m_logger.info_f("Using locale %1%", locale.name().toStdString());

    const QString directory = m_folder.absolutePath();
    const QString name = locale.name();
    // The main catalogue in the language itself, not in its English fallback.
    bool mainInLanguage = false;
    for (const QString& catalogue : std::as_const(m_catalogues)) {
        auto* translator = new QTranslator(this);
        const std::array<QString, 4> candidates{catalogue + '_' + name, catalogue + '_' + name.toLower(),
                                                catalogue + '_' + name.left(2).toLower(),
                                                catalogue + '_' + kEnglish};
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            if (translator->load(candidates[i], directory)) {
                mainInLanguage = mainInLanguage || (catalogue == m_mainCatalogue && i + 1 < candidates.size());
                break;
            }
        }
        // Installed even when nothing loaded: an empty translator is harmless.
        m_installed.append(translator);
    }

    // Qt's own texts (the file dialogs', the standard buttons') from the
    // catalogues the system's Qt ships, in the language the window speaks.
    // Installed before ours, so that ours win where both have a text.
    if (mainInLanguage) {
        auto* qtTranslator = new QTranslator(this);
        if (qtTranslator->load(locale, QStringLiteral("qt"), QStringLiteral("_"),
                               QLibraryInfo::location(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(qtTranslator);
            m_qtTranslator = qtTranslator;
        } else {
            delete qtTranslator;
        }
    }
    for (QTranslator* translator : std::as_const(m_installed))
        QCoreApplication::installTranslator(translator);

    m_currentLanguage = code;
    emit languageChanged();
}

Translator::Translator(const QString& catalogue, const QString& language)
    : BaseTranslator(catalogue, language)
{
    QList<QVariant> entries;
    entries.append(tr("System", "language"));
    for (const QString& code : languages())
        if (!code.isEmpty())
            entries.append(nativeName(code));
    m_languageList = std::make_unique<ListModelWithIndex>(std::move(entries));

    connect(m_languageList.get(), &ListModelWithIndex::indexChanged, this, [this] {
        const int index = m_languageList->index();
        // -1 names no language; the choice stays as it is.
        if (index >= 0 && index < languages().size())
            setLanguage(languages().at(index), false);
    });
    m_languageList->setIndex(languages().indexOf(currentLanguage()));
}

Translator::~Translator() = default;

void Translator::initialize(const QString& catalogue, const QString& language)
{
    if (guard())
        return;
    guard() = new Translator(catalogue, language);
    qAddPostRoutine(&Translator::deleter);
}

Translator* Translator::instance()
{
    return guard().data();
}

void Translator::deleter()
{
    delete guard().data();
}

void Translator::onLanguageChanged()
{
    m_languageList->setIndex(languages().indexOf(currentLanguage()));
}

QString Translator::nativeName(const QString& code)
{
    static const std::pair<const char*, const char*> kNames[] = {
        {"en", "English"},
        {"ru", "Русский"},
        {"de", "Deutsch"},
        {"fr", "Français"},
        {"it", "Italiano"},
        {"nl", "Nederlands"},
        {"sv", "Svenska"},
        {"es", "Español"},
        {"da", "Dansk"},
        {"pt", "Português"},
        {"no", "Norsk"},
        {"he", "עברית"},
        {"ja", "日本語"},
        {"ar", "العربية"},
        {"fi", "Suomi"},
        {"el", "ελληνικά"},
        {"mt", "Malti"},
        {"tr", "Türkçe"},
        {"hr", "Hrvatski jezik"},
        {"zh", "中文（简体）"},
        {"zh_tw", "中文（繁体字）"},
        {"ur", "اردو"},
        {"hi", "हिन्दी"},
        {"th", "ไทย"},
        {"ko", "한국어"},
        {"lt", "Lietuvių kalba"},
        {"pl", "Język polski"},
        {"hu", "Magyar"},
        {"et", "Eesti keel"},
        {"lv", "Latviešu valoda"},
        {"fo", "Føroyskt"},
        {"sq", "Gjuha shqipe"},
        {"ro", "Limba română"},
        {"cs", "Čeština"},
        {"sk", "Slovenčina"},
        {"sl", "Slovenščina"},
        {"yi", "ייִדיש"},
        {"sr", "Српски језик"},
        {"mk", "Македонски јазик"},
        {"bg", "Български език"},
        {"uk", "Українська мова"},
        {"be", "Беларуская мова"},
    };
    for (const auto& [key, name] : kNames)
        if (code == QLatin1String(key))
            return QString::fromUtf8(name);
    return {};
}

}  // namespace Gui
