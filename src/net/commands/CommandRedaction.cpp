/*
 * Masks secrets in text meant for display, in two ways: by position for known command names, and
 * by pattern for password attributes. Packet text is cut at U+0000, each packet at U+0001, and the
 * parameters after the name go through maskParams. The pieces are then joined with the same
 * separators, so the packet keeps its shape.
 */
#include "net/commands/CommandRedaction.h"

#include "net/commands/IncomingCommand.h"
#include "net/commands/OutgoingCommand.h"

#include <QRegularExpression>

namespace {
constexpr qsizetype PAYLOAD_FIELD = 6; // the command name; parameters follow
const QChar FIELD_DELIMITER(0x0001);
const QChar PACKET_END(0x0000);

QString redactPacket(const QString& packet)
{
    QStringList fields = packet.split(FIELD_DELIMITER);
    // The parameters are split off when field 3 is "0" and a name field exists, which takes at
    // least seven fields. Other text gets the attribute masking alone. Parameter 1 of a login, for
    // example, is field 6 + 1 + 1 = 8.
    if (fields.size() > PAYLOAD_FIELD && fields.at(3) == QLatin1String("0")) {
        const QString name = fields.at(PAYLOAD_FIELD);
        QStringList params = fields.mid(PAYLOAD_FIELD + 1);
        CommandRedaction::maskParams(name, params);
        fields = fields.mid(0, PAYLOAD_FIELD + 1) + params;
        return fields.join(FIELD_DELIMITER);
    }
    return CommandRedaction::maskPasswordAttributes(packet);
}
} // namespace

QList<int> CommandRedaction::secretPositions(const QString& name, qsizetype paramCount)
{
    if (name == OutgoingCommand::LOGIN_USER_PASS || name == OutgoingCommand::LOGIN_TOKEN
        || name == OutgoingCommand::NEW_GAME_JOIN)
        return {1};
    // The count tells the two forms apart: with five or more parameters positions 1 and 2 are
    // masked, with four just position 1.
    if (name == OutgoingCommand::USER_REGISTER) // registration: password; profile edit: new and old
        return paramCount >= 5 ? QList<int>{1, 2} : QList<int>{1};
    if (name == OutgoingCommand::NEW_GAME_CREATE)
        return {5};
    if (name == IncomingCommand::NEW_GAME_CREATED)
        return {6};
    if (name == IncomingCommand::CHAT_CREATED || name == IncomingCommand::CHAT_GAME_CREATED
        || name == IncomingCommand::CHAT_INVITED) // the room's password
        return {2};
    return {};
}

void CommandRedaction::maskParams(const QString& name, QStringList& params)
{
    for (int position : secretPositions(name, params.size())) {
        // A short command may lack the position, and an empty value stays empty, so the output
        // still shows that nothing was sent.
        if (position < params.size() && !params.at(position).isEmpty())
            params[position] = MASK;
    }
    for (QString& p : params) {
        if (p.contains(QLatin1String("password"), Qt::CaseInsensitive))
            p = maskPasswordAttributes(p);
    }
}

QString CommandRedaction::maskPasswordAttributes(QString text)
{
    // The groups keep the name and both quotes, so password="abc" becomes password="******". Each
    // quote style has its own pattern so that the other quote character may occur inside the
    // value.
    static const QRegularExpression doubleQuoted(QStringLiteral("(\\bpassword\\s*=\\s*\")[^\"]*(\")"),
                                                 QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression singleQuoted(QStringLiteral("(\\bpassword\\s*=\\s*')[^']*(')"),
                                                 QRegularExpression::CaseInsensitiveOption);
    if (!text.contains(QLatin1String("password"), Qt::CaseInsensitive))
        return text;
    text.replace(doubleQuoted, QStringLiteral("\\1") + MASK + QStringLiteral("\\2"));
    text.replace(singleQuoted, QStringLiteral("\\1") + MASK + QStringLiteral("\\2"));
    return text;
}

QString CommandRedaction::redactPackets(const QString& text)
{
    if (!text.contains(PACKET_END))
        return redactPacket(text);
    // Empty pieces are kept, so a final U+0000 survives the split and join.
    QStringList packets = text.split(PACKET_END);
    for (QString& p : packets)
        p = redactPacket(p);
    return packets.join(PACKET_END);
}
