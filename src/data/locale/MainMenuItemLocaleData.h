/*
 * Stores a label and a description taken from text children of an element, each announced through
 * assign when it changes; subclasses such as QuickGameLocaleData add only their class name.
 */
#pragma once

#include "data/locale/LocaleBase.h"

// The texts of one main menu entry.
class MainMenuItemLocaleData : public LocaleBase
{
public:
    const OptionalText& label() const { return _label; }
    void setLabel(OptionalText value) { assign(QStringLiteral("label"), _label, std::move(value)); }

    const OptionalText& description() const { return _description; }
    void setDescription(OptionalText value) { assign(QStringLiteral("description"), _description, std::move(value)); }

    QString className() const override { return QStringLiteral("MainMenuItemLocaleData"); }

protected:
    bool setText(const QString& name, const QString& text) override
    {
        if (name == QLatin1String("label"))
            setLabel(text);
        else if (name == QLatin1String("description"))
            setDescription(text);
        else
            return LocaleBase::setText(name, text);
        return true;
    }

private:
    // Absent until set. setText("label", "") stores a present but empty string, which is not equal
    // to an absent one.
    OptionalText _label;
    OptionalText _description;
};
