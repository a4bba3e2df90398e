/*
 * Groups the records of single screens, at present customGameScreen, which arrives through
 * setRecord as a nested record and is null until then.
 */
#pragma once

#include "data/locale/CustomGameScreenLocaleData.h"
#include "data/locale/LocaleBase.h"
#include "data/locale/LocaleRecordField.h"

// The texts of the screens.
class ScreensLocaleData : public LocaleBase
{
public:
    const std::shared_ptr<CustomGameScreenLocaleData>& customGameScreen() const { return _customGameScreen; }

    QString className() const override { return QStringLiteral("ScreensLocaleData"); }

protected:
    // Names the same field that setRecord accepts, so the two must be extended together.
    bool hasRecordField(const QString& name) const override { return name == QLatin1String("customGameScreen"); }
    bool setRecord(const QString& name, const LocaleBasePtr& record) override
    {
        if (name != QLatin1String("customGameScreen"))
            return LocaleBase::setRecord(name, record);
        // A record of another class leaves the field untouched and gives false.
        return assignLocaleRecord<CustomGameScreenLocaleData>(
            record, [this, &name](auto typed) { assign(name, _customGameScreen, std::move(typed)); });
    }

private:
    std::shared_ptr<CustomGameScreenLocaleData> _customGameScreen;
};
