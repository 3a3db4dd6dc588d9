#pragma once

#include <QDir>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

#include <base/Logger.h>
#include <base/SafeSingleton.h>

class QTranslator;

namespace Gui {

class ListModelWithIndex;

// Log channel of the toolkit.
struct GuiChannel
{
    static constexpr const char* name = "app_Gui";
};

// Chooses the interface language from the catalogues compiled into the
// resources under ":/translation" (<catalogue>_<language>[_<country>].qm),
// installs one translator per catalogue and keeps the choice in the settings
// under "locale". The languages offered are those of the main catalogue;
// the empty code stands for the system's language.
class BaseTranslator : public Base::SafeSingletonWithArgs<BaseTranslator>
{
    Q_OBJECT
    // Empty; appending it to a translated text in QML re-evaluates the
    // binding after each language change.
    Q_PROPERTY(QString emptyStr READ emptyStr NOTIFY languageChanged)
    Q_PROPERTY(QString currentLanguage READ currentLanguage WRITE setCurrentLanguage NOTIFY languageChanged)

public:
    // An empty language takes the stored choice.
    BaseTranslator(const QString& catalogue, const QString& language);

    // The code is taken in any case, with "-" or "_" before the country. A
    // country the languages lack falls back to its language ("de_DE" to
    // "de"); any other code outside the languages puts "en" in force when
    // offered, without storing it, else changes nothing. With force false the
    // current code changes nothing.
    virtual void setLanguage(QString code, bool force);
    QString currentLanguage() const { return m_currentLanguage; }
    QString emptyStr() const { return {}; }

    // "" first, then the main catalogue's codes in resource listing order.
    const QStringList& languages() const { return m_languages; }
    // Base names of the catalogues that have an English file.
    const QStringList& catalogues() const { return m_catalogues; }

signals:
    void languageChanged();

private:
    void setCurrentLanguage(const QString& code) { setLanguage(code, false); }

    QDir m_folder;
    QString m_mainCatalogue;
    QStringList m_catalogues;
    QString m_currentLanguage;
    QVector<QTranslator*> m_installed;
    // Qt's own catalogue for the language in force; null when it has none.
    QTranslator* m_qtTranslator = nullptr;
    QStringList m_languages;
    Base::Logger<GuiChannel, BaseTranslator, false, false> m_logger;
};

// The process-wide translator, with the list of languages QML shows:
// "System", then each language's name in that language.
class Translator : public BaseTranslator
{
    Q_OBJECT
    Q_PROPERTY(QObject* languageList READ languageList CONSTANT)

public:
    Translator(const QString& catalogue, const QString& language);
    ~Translator() override;

    // Creates the translator once; it is deleted with the application object.
    static void initialize(const QString& catalogue, const QString& language);
    // Null before initialize and once deleted.
    static Translator* instance();
    static void deleter();

    ListModelWithIndex* languageList() const { return m_languageList.get(); }

    // The language's own name; empty for a code not known.
    static QString nativeName(const QString& code);

protected slots:
    // Moves the list to the language in force after a change made elsewhere.
    void onLanguageChanged();

private:
    std::unique_ptr<ListModelWithIndex> m_languageList;
    Base::Logger<GuiChannel, Translator, false, false> m_logger;
};

}  // namespace Gui
