#pragma once

#include <QBrush>
#include <QColor>
#include <QHash>
#include <QString>
#include <optional>

// The shared solid fills, named by their colour ("$AARRGGBB"); the seat fills; the dark
// gradient stop. The single instance is Fill::_ once init() has run.
class Fill
{
public:
    static Fill* _;
    static Fill* init();

    // The fill of that name; an unknown name gives a transparent brush and a log line.
    QBrush fill(const QString& name) const;
    bool has(const QString& name) const { return _byName.contains(name); }

    // The fill of a seat (White, Black, Green); none for any other position.
    std::optional<QBrush> seatFill(int position) const;

    // The gradient stop of the palette: 0xFF383838 at alpha 1.
    QColor Fill_definition0 = QColor::fromRgba(0xFF383838);

private:
    Fill();
    QHash<QString, QBrush> _byName;
};
