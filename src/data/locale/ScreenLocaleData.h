/*
 * Holds an optional screen title, set from a child named title; other names fall through to
 * LocaleBase.
 */
#pragma once

#include "data/locale/LocaleBase.h"

// The texts every screen may have.
class ScreenLocaleData : public LocaleBase
{
public:
    const OptionalText& title() const { return _title; }
    void setTitle(OptionalText value) { assign(QStringLiteral("title"), _title, std::move(value)); }

    QString className() const override { return QStringLiteral("ScreenLocaleData"); }

protected:
    bool setText(const QString& name, const QString& text) override
    {
        if (name != QLatin1String("title"))
            return LocaleBase::setText(name, text);
        // The string becomes a present optional even when empty; assign notifies only if it
        // differs from the old title.
        setTitle(text);
        return true;
    }

private:
    OptionalText _title;
};
