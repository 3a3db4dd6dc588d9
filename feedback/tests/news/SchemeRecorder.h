#pragma once

// Catches what the code hands to the desktop for the given schemes while it
// exists (a file manager or a custom protocol handler otherwise).

#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>

class SchemeRecorder : public QObject {
    Q_OBJECT
public:
    explicit SchemeRecorder(QStringList schemes)
        : m_schemes(std::move(schemes))
    {
        for (const auto& scheme : m_schemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~SchemeRecorder() override
    {
        for (const auto& scheme : m_schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    QStringList opened;

public slots:
    void open(const QUrl& url) { opened << url.toString(); }

private:
    QStringList m_schemes;
};
