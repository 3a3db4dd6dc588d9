/*
 * Holds an entry's label, data and description, and makes the type known to Qt's meta types so
 * that a QVariant of it can turn into text.
 */
#include <gui/ComboBoxItemData.h>

#include <utility>

namespace Gui {

ComboBoxItemData::ComboBoxItemData(QString label, QVariant data, QString description)
    : m_label(std::move(label)), m_data(std::move(data)), m_description(std::move(description))
{
}

void ComboBoxItemData::registerMetaType()
{
    // The function-local static runs the lambda once per process, however many callers ask.
    static const bool registered = [] {
        qRegisterMetaType<ComboBoxItemData>("Gui::ComboBoxItemData");
        QMetaType::registerConverter<ComboBoxItemData, QString>(&ComboBoxItemData::toString);
        return true;
    }();
    Q_UNUSED(registered);
}

}  // namespace Gui
