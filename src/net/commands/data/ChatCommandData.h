#pragma once

#include "net/commands/Command.h"

#include "net/commands/XmlElement.h"
#include <QString>
#include <QStringList>

// One chat room as the chat commands describe it. Text fields hold no value (a null QString)
// until parseParams fills them.
class ChatCommandData
{
public:
    static constexpr int DEFAULT_USERS_DATA_INDEX = 4;

    QString id;
    QString chatName;
    QString password; // as the server gives it; masked in log lines
    QString topic;
    QStringList users; // member ids

    // id, chatName, password and topic from positions 0 to 3, then the members from the XML at
    // usersDataIndex. Throws CommandBuildError when that text is not well-formed XML.
    void parseParams(const Command::Params& params, int usersDataIndex = DEFAULT_USERS_DATA_INDEX);

    // users becomes the `id` attribute (empty text when missing) of each `user` child of root.
    void parseUsersXML(const XmlElement& root);
};
