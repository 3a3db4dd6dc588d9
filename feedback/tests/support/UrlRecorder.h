#pragma once

// Catches the pages the code opens in the browser: registered as the
// desktop's handler of http and https while it exists.

#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace marlo::test {

class UrlRecorder : public QObject {
    Q_OBJECT
public:
    UrlRecorder();
    ~UrlRecorder() override;

    QStringList opened;

public slots:
    void open(const QUrl& url) { opened << url.toString(); }
};

}  // namespace marlo::test
