#pragma once

#include <QHash>
#include <QList>
#include <QPen>
#include <QString>

// The shared solid strokes, named by their colour ("$AARRGGBB", "_w4" for weight 4), and the
// avatar borders of the three seats.
class Strokes
{
public:
    static Strokes* instance();
    static Strokes* init();

    // The stroke of that name; an unknown name gives a 1 px black pen and a log line.
    QPen stroke(const QString& name) const;
    bool has(const QString& name) const { return _byName.contains(name); }
    QStringList names() const { return _byName.keys(); }

    QPen playerRendererAvatarBorderWhite;
    QPen playerRendererAvatarBorderBlack;
    QPen playerRendererAvatarBorderGreen;
    QList<QPen> playerRendererAvatarBorders; // by seat

private:
    Strokes();
    QHash<QString, QPen> _byName;
};
