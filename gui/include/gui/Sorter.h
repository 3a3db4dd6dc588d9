#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace Gui {

// A title and a text that explain a sort order to the user.
class SorterDescription
{
    Q_GADGET
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString text READ text CONSTANT)

public:
    SorterDescription() = default;
    SorterDescription(QString title, QString text) : m_title(std::move(title)), m_text(std::move(text)) {}
    QString title() const { return m_title; }
    QString text() const { return m_text; }

private:
    QString m_title;
    QString m_text;
};

// A named ordering of list objects.
class Sorter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(Gui::SorterDescription description READ description CONSTANT)
    Q_PROPERTY(bool hasDescription READ hasDescription CONSTANT)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY sorterChanged)

public:
    using LessThen = std::function<bool(QObject*, QObject*)>;

    Sorter(const QString& name, LessThen lessThen, const std::optional<int>& key = std::nullopt,
           QObject* parent = nullptr);

    QString name() const { return m_name; }
    // Identifies the sorter to the model that owns it.
    std::optional<int> key() const { return m_key; }
    // Throws std::bad_function_call without a comparison.
    bool lessThen(QObject* left, QObject* right) const { return m_lessThen(left, right); }

    bool hasDescription() const { return m_description.has_value(); }
    SorterDescription description() const { return m_description.value_or(SorterDescription{}); }
    void setDescription(const QString& title, const QString& text);

    // Stored and announced for views; the model sorts with the selected
    // sorter whatever this says.
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

signals:
    void sorterChanged();

private:
    QString m_name;
    LessThen m_lessThen;
    std::optional<SorterDescription> m_description;
    std::optional<int> m_key;
    bool m_enabled = false;
};

}  // namespace Gui

Q_DECLARE_METATYPE(Gui::SorterDescription)
