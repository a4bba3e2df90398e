#pragma once

#include "net/commands/CommandFactory.h"

#include <QStringList>
#include <QVariantList>
#include <memory>

// Builds a received command through the factory, as the packet protocol does, and returns it
// as T (null when the factory built another class).
template <class T> std::shared_ptr<T> received(const QString& name, const QStringList& texts)
{
    QVariantList params;
    for (const QString& t : texts)
        params << t;
    return std::dynamic_pointer_cast<T>(CommandFactory::getCommand(name, params));
}
