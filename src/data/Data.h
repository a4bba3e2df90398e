#pragma once

#include "data/RawData.h"
#include "events/Observable.h"

#include <QString>
#include <QVariantMap>
#include <memory>

// Base of the model records. Assigning rawData parses it into the record's fields by name;
// an empty value resets the record to its defaults.
//
// A C++ base constructor cannot reach a derived parse(), so records are built in two steps:
// construct, then init(raw) (Data::create<T>() does both).
class Data : public Observable
{
public:
    static inline const QString RAW_DATA = QStringLiteral("rawData");

    Data();
    ~Data() override = default;

    template <class T, class... Args> static std::shared_ptr<T> create(RawData raw, Args&&... args)
    {
        auto record = std::make_shared<T>(std::forward<Args>(args)...);
        record->init(std::move(raw));
        return record;
    }
    template <class T> static std::shared_ptr<T> create() { return create<T>(RawData::absent()); }

    // Second construction step: assigns the raw value, which parses or resets.
    void init(RawData raw = RawData::absent());

    const RawData& rawData() const { return _rawData; }
    void setRawData(RawData raw);

    // For each key of an object (or child element of an XML element) assigns the value to the
    // field of the same name. Names the record does not declare are kept as extras.
    virtual Data& parse(const RawData& raw);
    virtual Data& reset();

    // Values of names no field declares (only records that are open keep them).
    const QVariantMap& extras() const { return _extras; }
    QVariant extra(const QString& name) const { return _extras.value(name); }

protected:
    // Sets one declared field from a raw value; returns false for a name the record does not
    // declare. Derived records list their fields here, then defer to their base.
    virtual bool setField(const QString& name, const QVariant& value);
    // Whether names not declared are kept as extras (the base does; closed records don't).
    virtual bool acceptsUndeclared() const { return true; }

    // Called with every change of rawData, before the observers hear of it: parses the new value
    // or, when it is empty, resets the record.
    virtual void propertyChangeHandler(const PropertyChangeEvent& event);

    RawData _defaults; // unset: nothing to parse

private:
    RawData _rawData; // unset until init
    QVariantMap _extras;
};
