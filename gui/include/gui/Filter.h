#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>

namespace Gui {

// A title and a text that explain a filter to the user.
class FilterDescription
{
    Q_GADGET
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString text READ text CONSTANT)

public:
    FilterDescription() = default;
    FilterDescription(QString title, QString text) : m_title(std::move(title)), m_text(std::move(text)) {}
    QString title() const { return m_title; }
    QString text() const { return m_text; }

private:
    QString m_title;
    QString m_text;
};

// Decides for one list object whether it may be shown.
class Filter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString type READ type CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(Gui::FilterDescription description READ description CONSTANT)
    Q_PROPERTY(bool hasDescription READ hasDescription CONSTANT)

public:
    // Name and value of one piece of the filter's state, in UTF-8.
    using Attributes = QList<QPair<QByteArray, QByteArray>>;

    // An empty key means none.
    Filter(const QString& name, const QString& key, QObject* parent = nullptr);

    virtual QString type() const = 0;
    virtual bool isEnabled() const = 0;
    virtual bool filter(QObject* item) const = 0;
    Q_INVOKABLE virtual void reset() = 0;
    virtual Attributes attributes() const = 0;

    QString name() const { return m_name; }
    std::optional<QString> key() const { return m_key; }
    bool hasDescription() const { return m_description.has_value(); }
    // Meaningful once hasDescription(); an empty record before.
    FilterDescription description() const { return m_description.value_or(FilterDescription{}); }
    void setDescription(const QString& title, const QString& text);

signals:
    void filterChanged();

private:
    std::optional<QString> m_key;
    QString m_name;
    std::optional<FilterDescription> m_description;
};

// A named on/off filter around a test; off, it lets everything through.
class SwitchFilter : public Filter
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY filterChanged)

public:
    using Test = std::function<bool(QObject*)>;

    static inline const QString Type = QStringLiteral("switchfilter");

    SwitchFilter(const QString& name, Test test, const QString& key = {}, QObject* parent = nullptr);

    QString type() const override { return Type; }
    bool isEnabled() const override { return m_enabled; }
    void setEnabled(bool enabled);
    // Throws std::bad_function_call without a test.
    bool filter(QObject* item) const override { return m_test(item); }
    void reset() override { setEnabled(false); }
    // The key with "true" or "false"; nothing without a key.
    Attributes attributes() const override;

private:
    bool m_enabled = false;
    Test m_test;
};

}  // namespace Gui

Q_DECLARE_METATYPE(Gui::FilterDescription)
