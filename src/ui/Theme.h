#pragma once

#include <QColor>
#include <QString>

// The application's inheritable styles: a second font family and five theme colours.
namespace Theme {
inline const QString fontFamily2 = QStringLiteral("Roboto");
inline const QColor themeColor2 = QColor(0xCF, 0xD5, 0x30); // accent: seat Green, selections
inline const QColor themeColor3 = QColor(0xA8, 0xB4, 0x09); // names in dialog texts, buttons
inline const QColor themeColor4 = QColor(0x34, 0x34, 0x34); // the stage
inline const QColor themeColor5 = QColor(0x2A, 0x2A, 0x2A); // the header
inline const QColor themeColor6 = QColor(0xEC, 0xEC, 0xEC); // light text
} // namespace Theme
