/*
 * Filters carry a name, an optional key and a description; a switch filter adds an on/off state,
 * announced with filterChanged and reported as one key-value pair.
 */
#include <gui/Filter.h>

#include <utility>

namespace Gui {

Filter::Filter(const QString& name, const QString& key, QObject* parent)
    : QObject(parent), m_name(name)
{
    // An empty key leaves the key unset, so a switch filter then reports no attributes.
    if (!key.isEmpty())
        m_key = key;
}

void Filter::setDescription(const QString& title, const QString& text)
{
    m_description = FilterDescription(title, text);
}

SwitchFilter::SwitchFilter(const QString& name, Test test, const QString& key, QObject* parent)
    : Filter(name, key, parent), m_test(std::move(test))
{
}

void SwitchFilter::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit filterChanged();
}

Filter::Attributes SwitchFilter::attributes() const
{
    if (!key())
        return {};
    // E.g. key "sorted" while enabled gives the pair ("sorted", "true").
    return {qMakePair(key()->toUtf8(), QByteArray(m_enabled ? "true" : "false"))};
}

}  // namespace Gui
