/*
 * Holds the main menu's tool tip as an optional text and its entries as shared nested records.
 * setText and setRecord fill the fields by element name, and the getters hand out references to
 * them. Outside code can set the tool tip, while the records have no public setter and change
 * through setRecord.
 */
#pragma once

#include "data/locale/AiGameLocaleData.h"
#include "data/locale/AnonymousGameLocaleData.h"
#include "data/locale/ChatLocaleData.h"
#include "data/locale/CustomGameLocaleData.h"
#include "data/locale/LocaleBase.h"
#include "data/locale/QuickGameLocaleData.h"
#include "data/locale/TournamentsLocaleData.h"
#include "data/locale/TutorialLocaleData.h"

// The main menu's tool tip and its seven entries.
class MainMenuLocaleData : public LocaleBase
{
public:
    const OptionalText& toolTip() const { return _toolTip; }
    void setToolTip(OptionalText value) { assign(QStringLiteral("toolTip"), _toolTip, std::move(value)); }

    // The reference follows the field, so it shows the new record after a setRecord; copy the
    // pointer to keep the old record alive.
    const std::shared_ptr<TournamentsLocaleData>& tournaments() const { return _tournaments; }
    const std::shared_ptr<CustomGameLocaleData>& customGame() const { return _customGame; }
    const std::shared_ptr<AiGameLocaleData>& aiGame() const { return _aiGame; }
    const std::shared_ptr<AnonymousGameLocaleData>& anonymousGame() const { return _anonymousGame; }
    const std::shared_ptr<QuickGameLocaleData>& quickGame() const { return _quickGame; }
    const std::shared_ptr<TutorialLocaleData>& tutorial() const { return _tutorial; }
    const std::shared_ptr<ChatLocaleData>& chat() const { return _chat; }

    QString className() const override { return QStringLiteral("MainMenuLocaleData"); }

protected:
    bool setText(const QString& name, const QString& text) override;
    bool hasRecordField(const QString& name) const override;
    bool setRecord(const QString& name, const LocaleBasePtr& record) override;

private:
    OptionalText _toolTip;
    // Null until setRecord stores a record of the matching class, so readers must check before
    // use.
    std::shared_ptr<TournamentsLocaleData> _tournaments;
    std::shared_ptr<CustomGameLocaleData> _customGame;
    std::shared_ptr<AiGameLocaleData> _aiGame;
    std::shared_ptr<AnonymousGameLocaleData> _anonymousGame;
    std::shared_ptr<QuickGameLocaleData> _quickGame;
    std::shared_ptr<TutorialLocaleData> _tutorial;
    std::shared_ptr<ChatLocaleData> _chat;
};
