#pragma once

// The product's tracking parameters (source, affiliate, interface language,
// download flag), appended to the address of every web page it opens.

#include <QObject>
#include <QString>
#include <QStringList>

#include <base/SafeSingleton.h>

namespace Feedback {

class UrlParams : public Base::SafeSingletonWithArgs<UrlParams> {
    Q_OBJECT
public:
    enum Option {
        LocaleOption = 1,
        DownloadOption = 2,
    };
    Q_DECLARE_FLAGS(Options, Option)
    Q_FLAG(Options)

    ~UrlParams() override;

    // url with the parameters it lacks; empty when no instance exists.
    Q_INVOKABLE static QString addParams(const QString& url, Feedback::UrlParams::Options options = Options());

    // The locales kept whole rather than cut to their language.
    static const QStringList& exceptionLanguages();

    QString source() const { return m_source; }
    QString locale() const { return m_locale; }
    QString affiliate() const { return m_affiliate; }

protected:
    // An empty locale means the system's.
    UrlParams(const QString& source, const QString& locale, const QString& affiliate);

private:
    QString m_source;
    QString m_locale;
    QString m_affiliate;
};

}  // namespace Feedback

Q_DECLARE_OPERATORS_FOR_FLAGS(Feedback::UrlParams::Options)
