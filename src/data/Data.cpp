#include "data/Data.h"

#include "utils/ObjectUtil.h"

Data::Data() = default;

void Data::init(RawData raw)
{
    setRawData(std::move(raw));
}

void Data::setRawData(RawData raw)
{
    if (_rawData == raw)
        return;
    RawData old = std::move(_rawData);
    _rawData = std::move(raw);
    // The record reads its new raw value first, before any viewer hears of the change. It does
    // so as a call rather than as a listener of its own: a record nobody observes then carries
    // no listener at all, and its field changes build no notifications.
    PropertyChangeEvent e(RAW_DATA, QVariant::fromValue(old), QVariant::fromValue(_rawData));
    propertyChangeHandler(e);
    if (hasEventListener(PropertyChangeEvent::PROPERTY_CHANGE))
        dispatchEvent(e);
}

void Data::propertyChangeHandler(const PropertyChangeEvent& event)
{
    if (event.property() != RAW_DATA)
        return;
    const RawData value = event.newValue().value<RawData>();
    if (ObjectUtil::isEmpty(value))
        reset();
    else
        parse(value);
}

Data& Data::parse(const RawData& raw)
{
    auto assignOne = [this](const QString& name, const QVariant& value) {
        if (!setField(name, value) && acceptsUndeclared())
            _extras.insert(name, value);
    };
    if (raw.isObject()) {
        const QVariantMap& obj = raw.object();
        for (auto it = obj.cbegin(); it != obj.cend(); ++it)
            assignOne(it.key(), it.value());
    } else if (raw.isXml()) {
        for (QDomElement child = raw.element().firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
            assignOne(child.localName().isEmpty() ? child.tagName() : child.localName(), child.text().trimmed());
    }
    return *this;
}

Data& Data::reset()
{
    return parse(_defaults);
}

bool Data::setField(const QString&, const QVariant&)
{
    return false;
}
