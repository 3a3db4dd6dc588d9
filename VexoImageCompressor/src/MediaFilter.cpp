/*
 * Filters the compression rows by title: a row is kept when its MediaItem's title contains the
 * filter phrase, ignoring case. Setting a new phrase re-runs the filter, setting the same one does
 * nothing, and an empty phrase shows every row.
 */
#include <VexoImageCompressor/MediaFilter.h>

#include <VexoImageCompressor/MediaItem.h>

namespace ViewModel {

MediaFilter::MediaFilter(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

MediaFilter::~MediaFilter() = default;

void MediaFilter::setFilterPhrase(const QString& phrase)
{
    if (phrase == m_filterPhrase)
        return;
    m_filterPhrase = phrase;
    emit filterPhraseChanged();
    invalidateFilter();
}

bool MediaFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (m_filterPhrase.isEmpty())
        return true;
    // The list model offers each item under the role "object".
    const int objectRole = sourceModel()->roleNames().key(QByteArrayLiteral("object"), -1);
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    const auto* item = qobject_cast<MediaItem*>(index.data(objectRole).value<QObject*>());
    return item && item->title().contains(m_filterPhrase, Qt::CaseInsensitive);
}

}  // namespace ViewModel
