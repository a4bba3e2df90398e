/*
 * Holds the id, label and description of a menu entry as observable texts.
 */
#pragma once

#include "events/Observable.h"

#include <QString>

// One entry of the main menu.
class MainMenuItemData : public Observable
{
public:
    // Each argument has a default, so a blank entry can be created first and filled through the
    // setters. Being explicit, the constructor does not let a lone QString turn into an entry
    // unnoticed.
    explicit MainMenuItemData(QString id = QString(), QString label = QString(), QString description = QString())
        : _id(std::move(id)), _label(std::move(label)), _description(std::move(description))
    {
    }

    const QString& id() const { return _id; }
    void setId(QString value) { assign(QStringLiteral("id"), _id, std::move(value)); }

    const QString& label() const { return _label; }
    void setLabel(QString value) { assign(QStringLiteral("label"), _label, std::move(value)); }

    const QString& description() const { return _description; }
    void setDescription(QString value) { assign(QStringLiteral("description"), _description, std::move(value)); }

private:
    QString _id;
    QString _label;
    QString _description;
};
