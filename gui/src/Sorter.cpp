/*
 * Holds a named ordering made of a less-than function and an optional key, plus a description;
 * setEnabled emits sorterChanged only when the flag actually changes.
 */
#include <gui/Sorter.h>

#include <utility>

namespace Gui {

Sorter::Sorter(const QString& name, LessThen lessThen, const std::optional<int>& key, QObject* parent)
    : QObject(parent), m_name(name), m_lessThen(std::move(lessThen)), m_key(key)
{
}

void Sorter::setDescription(const QString& title, const QString& text)
{
    m_description = SorterDescription(title, text);
}

void Sorter::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit sorterChanged();
}

}  // namespace Gui
