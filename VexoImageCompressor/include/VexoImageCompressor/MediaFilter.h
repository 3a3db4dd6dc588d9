#pragma once

// The media list as QML shows it: every item, or those whose title holds
// the filter phrase (letter case ignored).

#include <QSortFilterProxyModel>
#include <QString>

namespace ViewModel {

class MediaFilter : public QSortFilterProxyModel {
    Q_OBJECT
    Q_PROPERTY(QString filterPhrase READ filterPhrase WRITE setFilterPhrase NOTIFY filterPhraseChanged)

public:
    explicit MediaFilter(QObject* parent = nullptr);
    ~MediaFilter() override;

    QString filterPhrase() const { return m_filterPhrase; }
    void setFilterPhrase(const QString& phrase);

signals:
    void filterPhraseChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QString m_filterPhrase;
};

}  // namespace ViewModel
