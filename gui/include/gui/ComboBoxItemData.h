#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

namespace Gui {

// One entry of a choice list: what the user reads and the value a view model
// attaches to it.
class ComboBoxItemData
{
    Q_GADGET
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(bool isBlocked READ isBlocked CONSTANT)
    Q_PROPERTY(bool isSeparator READ isSeparator CONSTANT)

public:
    ComboBoxItemData() = default;
    ComboBoxItemData(QString label, QVariant data, QString description = {});

    QString label() const { return m_label; }
    QVariant data() const { return m_data; }
    QString description() const { return m_description; }
    QString extraText() const { return m_extraText; }
    bool isBlocked() const { return m_isBlocked; }
    bool extraFlag() const { return m_extraFlag; }
    bool isSeparator() const { return m_isSeparator; }

    QString toString() const { return m_label; }

    // Registers the type by name and its conversion to text (the label), so
    // that choice lists read as strings; safe to call more than once.
    static void registerMetaType();

private:
    QString m_label;
    QVariant m_data;
    QString m_description;
    QString m_extraText;
    bool m_isBlocked = false;
    bool m_extraFlag = true;
    bool m_isSeparator = false;
};

}  // namespace Gui

Q_DECLARE_METATYPE(Gui::ComboBoxItemData)
