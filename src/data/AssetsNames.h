#pragma once

#include <QString>

// Names of the loader queues and loaders of the assets list.
struct AssetsNames
{
    static inline const QString LOCALE_QUEUE = QStringLiteral("localeQueue");
    static inline const QString MAIN_QUEUE = QStringLiteral("mainQueue");
    static inline const QString LOCALE_EN = QStringLiteral("en");
    static inline const QString LOCALE_BG = QStringLiteral("bg");
    static inline const QString STARTUP_SETTINGS = QStringLiteral("startupSettings");
};
