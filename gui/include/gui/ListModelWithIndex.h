#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariant>

namespace Gui {

// A list of choices with the position of the current one (-1: none), behind
// every combo box, radio group and list slider.
class ListModelWithIndex : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY indexChanged)
    Q_PROPERTY(QVariant value READ value NOTIFY valueChanged)
    Q_PROPERTY(QStringList list READ list NOTIFY listChanged)
    Q_PROPERTY(QVariantList variantList READ variantList NOTIFY variantListChanged)

public:
    explicit ListModelWithIndex(QList<QVariant> entries, QObject* parent = nullptr);
    explicit ListModelWithIndex(const QStringList& entries, QObject* parent = nullptr);

    int index() const { return m_index; }
    // Refuses values below -1, the current index and positions at or beyond
    // the end, silently.
    void setIndex(int index);

    // The current entry; invalid when the index is -1 or outside the entries.
    QVariant value() const;
    // The current entry as T: stored, converted, or a default T.
    template <typename T>
    T value() const
    {
        return value().value<T>();
    }

    QList<QVariant> variantList() const { return m_entries; }
    QStringList list() const;

    // Replaces the entries, then selects index (-1 for an empty list). The
    // index stays as it was when it equals the old one or lies beyond the
    // new entries.
    void setList(const QList<QVariant>& entries, int index);
    // Selects the first entry equal to value, or -1.
    void setValue(const QVariant& value);

signals:
    void indexChanged(int prevIndex);
    void listChanged();
    void variantListChanged();
    void valueChanged();

private:
    int m_index = -1;
    QList<QVariant> m_entries;
};

}  // namespace Gui
