/*
 * Holds a command's parameters and turns them into text for the wire and for log lines. Both uses
 * share valueToText(), but toString() also masks the texts before joining them. Position readers
 * check the range first, so a short or absent list is no error.
 */
#include "net/commands/Command.h"

#include "net/commands/CommandRedaction.h"

#include <QStringList>
#include <cmath>

// Stores the parameters directly; setParams() is not called, so no conversion runs here.
Command::Command(QString name_, Params params, bool sequent_, bool encypted_)
    : name(std::move(name_)), sequent(sequent_), encypted(encypted_), _params(std::move(params))
{
}

void Command::init(QString name_, Params params, bool sequent_, bool encypted_)
{
    // Assigned before setParams(), so an override can already read the name.
    name = std::move(name_);
    setParams(std::move(params));
    sequent = sequent_;
    encypted = encypted_;
}

QVariant Command::param(qsizetype index) const
{
    const Params& p = params();
    if (!p || index < 0 || index >= p->size())
        return QVariant();
    return p->at(index);
}

QString Command::paramText(qsizetype index) const
{
    const QVariant v = param(index);
    // An invalid value stored in the list also reads as empty here, although valueToText() writes
    // it as "null".
    return v.isValid() ? valueToText(v) : QString();
}

QString Command::valueToText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("null");
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar: return QString::number(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar: return QString::number(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // Whole numbers of this size are exact in a double and fit a long long, so 5.0 is written
        // "5" with no point or exponent. Others get 17 significant digits, enough to read the same
        // double back: 0.1 becomes "0.10000000000000001".
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15)
            return QString::number(static_cast<long long>(d));
        return QString::number(d, 'g', 17);
    }
    default: return value.toString();
    }
}

QString Command::toString() const
{
    const Params& p = params();
    QString middle;
    if (!p) {
        middle = QStringLiteral("( )");
    } else {
        QStringList texts;
        texts.reserve(p->size());
        for (const QVariant& v : *p)
            texts << valueToText(v);
        // Masks the copied texts, so the stored parameters keep their real values. It must come
        // before the join, while each text still has its own position.
        CommandRedaction::maskParams(name, texts);
        middle = QStringLiteral("( ") + texts.join(QLatin1Char(',')) + QStringLiteral(" )");
    }
    return QStringLiteral("Command{ ") + name + middle + QStringLiteral(", [sequent:")
           + (sequent ? QStringLiteral("true") : QStringLiteral("false")) + QStringLiteral(", enrcipted:")
           + (encypted ? QStringLiteral("true") : QStringLiteral("false")) + QStringLiteral("] }");
}
