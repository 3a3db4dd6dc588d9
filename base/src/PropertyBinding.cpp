/*
 * Keeps a property of a destination object in step with a property of a source object. The
 * constructor ties both objects' destroyed signals to reset, listens for change notices in the
 * directions the mode allows, and makes one initial push. A notice arrives either through the
 * property's own notify signal, reaching the no-argument propertyChanged, or through
 * NotifyObject::propertyChanged, reaching the overload with arguments; both route by sender to
 * updateDestination or updateSource. Values pass through a converter, a default pass-through one
 * when none is given. After reset the ends and names are cleared, and every update returns false.
 */
#include <base/PropertyBinding.h>

#include <base/NotifyObject.h>
#include <base/SignalBlocker.h>

#include <QtCore/QMetaMethod>
#include <QtCore/QMetaProperty>

namespace Base {

namespace {

QMetaProperty findProperty(const QObject* object, const QString& name)
{
    const QMetaObject* meta = object->metaObject();
    const int index = meta->indexOfProperty(name.toLatin1().constData());
    // An unknown name gives an invalid QMetaProperty, which listen treats as having no notify
    // signal.
    return index < 0 ? QMetaProperty() : meta->property(index);
}

}  // namespace

PropertyBinding::PropertyBinding(QObject* destination, const QString& destinationProperty, QObject* source,
                                 const QString& sourceProperty, Mode mode, PropertyValueConverter* converter,
                                 QObject* parent)
    : QObject(parent)
    , m_source(source)
    , m_destination(destination)
    , m_sourceProperty(sourceProperty)
    , m_destinationProperty(destinationProperty)
    , m_mode(mode)
    , m_converter(converter)
{
    Q_ASSERT(source && destination);
    // With asserts off, a null end makes the binding reset at once and connect nothing.
    if (!source || !destination) {
        reset();
        return;
    }
    // The default converter is parented to the binding and goes with it; a converter passed in is
    // used as it is.
    if (!m_converter)
        m_converter = new PropertyValueConverter(this);

    connect(source, &QObject::destroyed, this, &PropertyBinding::reset);
    connect(destination, &QObject::destroyed, this, &PropertyBinding::reset);

    // TwoWay and OneWay take their first value from the source; only OneWayToSource pushes the
    // destination's value first.
    if (mode == TwoWay || mode == OneWay) {
        listen(source, sourceProperty);
        updateDestination();
    }
    if (mode == TwoWay || mode == OneWayToSource) {
        listen(destination, destinationProperty);
        if (mode == OneWayToSource)
            updateSource();
    }
}

PropertyBinding::~PropertyBinding()
{
    reset();
}

void PropertyBinding::listen(QObject* object, const QString& property)
{
    const QMetaProperty meta = findProperty(object, property);
    if (meta.hasNotifySignal()) {
        // The slot index is looked up once. The connection goes by index because the notify signal
        // is only known at run time.
        static const int slot = staticMetaObject.indexOfSlot("propertyChanged()");
        QMetaObject::connect(object, meta.notifySignal().methodIndex(), this, slot);
    } else if (auto* notifying = qobject_cast<NotifyObject*>(object)) {
        connect(notifying, &NotifyObject::propertyChanged, this,
                qOverload<const PropertyChangedSignalArgs&>(&PropertyBinding::propertyChanged));
    }
}

bool PropertyBinding::updateDestination() const
{
    // Returns false when the mode does not push toward the destination or either end is gone.
    if ((m_mode != TwoWay && m_mode != OneWay) || !m_source || !m_destination)
        return false;
    // Nobody, this binding included, hears the write: that ends a two-way exchange here.
    SignalBlocker blocker(m_destination);
    QVariant value = m_source->property(m_sourceProperty.toLatin1().constData());
    if (m_converter)
        value = m_converter->convert(m_destination, m_destinationProperty, value);
    // An invalid value, such as one read from an unknown property name, stops the write and
    // returns false.
    if (!value.isValid())
        return false;
    m_destination->setProperty(m_destinationProperty.toLatin1().constData(), value);
    return true;
}

bool PropertyBinding::updateSource() const
{
    // Returns false when the mode does not push toward the source or either end is gone.
    if ((m_mode != TwoWay && m_mode != OneWayToSource) || !m_source || !m_destination)
        return false;
    QVariant value = m_destination->property(m_destinationProperty.toLatin1().constData());
    if (m_converter)
        value = m_converter->convertBack(m_source, m_sourceProperty, value);
    if (!value.isValid())
        return false;
    m_source->setProperty(m_sourceProperty.toLatin1().constData(), value);
    return true;
}

void PropertyBinding::propertyChanged()
{
    // sender() is null when the slot is called directly; nothing is updated then.
    QObject* from = sender();
    if (from && from == m_source)
        updateDestination();
    else if (from && from == m_destination)
        updateSource();
}

void PropertyBinding::propertyChanged(const PropertyChangedSignalArgs& args)
{
    QObject* from = args.sender();
    // The name check is needed because NotifyObject's signal fires for any of its properties.
    if (from && from == m_source && args.property() == m_sourceProperty)
        updateDestination();
    else if (from && from == m_destination && args.property() == m_destinationProperty)
        updateSource();
}

void PropertyBinding::reset()
{
    // Guards against a second run, since a destroyed end and the destructor both call this.
    if (!m_active)
        return;
    m_active = false;
    // The object being destroyed already reads null here; Qt drops its
    // connections itself, the survivor's are ours to cut.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    if (m_destination)
        disconnect(m_destination, nullptr, this, nullptr);
    // With the ends cleared, both update functions see null pointers and return false.
    m_source.clear();
    m_destination.clear();
    m_sourceProperty.clear();
    m_destinationProperty.clear();
}

}  // namespace Base
