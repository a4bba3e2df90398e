#pragma once

#include "data/RawData.h"

class ObjectUtil
{
public:
    // True for an unset or absent value, a plain value (text, number, truth value) and an
    // object without keys; false for an object with a key and for an XML element.
    static bool isEmpty(const RawData& o)
    {
        switch (o.kind()) {
        case RawData::Kind::Object: return o.object().isEmpty();
        case RawData::Kind::Xml: return o.element().isNull();
        default: return true;
        }
    }
};
