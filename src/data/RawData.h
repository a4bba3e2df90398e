#pragma once

#include <QDomElement>
#include <QVariant>
#include <QVariantMap>

// The untyped value a record is filled from: never set, explicitly absent, a key-value
// object, an XML element, or a plain value (text, number, truth value).
class RawData
{
public:
    enum class Kind { Unset, Absent, Object, Xml, Scalar };

    RawData() = default; // unset
    static RawData absent()
    {
        RawData r;
        r._kind = Kind::Absent;
        return r;
    }
    RawData(QVariantMap object) : _kind(Kind::Object), _object(std::move(object)) {}
    RawData(QDomElement element) : _kind(element.isNull() ? Kind::Absent : Kind::Xml), _element(std::move(element)) {}
    static RawData scalar(QVariant value)
    {
        RawData r;
        r._kind = value.isNull() ? Kind::Absent : Kind::Scalar;
        r._scalar = std::move(value);
        return r;
    }

    Kind kind() const { return _kind; }
    bool isUnset() const { return _kind == Kind::Unset; }
    bool isAbsent() const { return _kind == Kind::Absent; }
    bool isObject() const { return _kind == Kind::Object; }
    bool isXml() const { return _kind == Kind::Xml; }
    bool isScalar() const { return _kind == Kind::Scalar; }

    const QVariantMap& object() const { return _object; }
    const QDomElement& element() const { return _element; }
    const QVariant& scalarValue() const { return _scalar; }

    // Objects compare by content, XML elements by node identity, unset differs from absent.
    bool operator==(const RawData& other) const
    {
        if (_kind != other._kind)
            return false;
        switch (_kind) {
        case Kind::Unset:
        case Kind::Absent: return true;
        case Kind::Object: return _object == other._object;
        case Kind::Xml: return _element == other._element;
        case Kind::Scalar: return _scalar == other._scalar;
        }
        return false;
    }
    bool operator!=(const RawData& other) const { return !(*this == other); }

private:
    Kind _kind = Kind::Unset;
    QVariantMap _object;
    QDomElement _element;
    QVariant _scalar;
};

Q_DECLARE_METATYPE(RawData)
