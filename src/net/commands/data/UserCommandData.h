#pragma once

#include "net/commands/XmlElement.h"
#include <QString>

// One user as the server describes it in a `user` element. Text fields hold no value (a null
// QString) and integers 0 until parseXML fills them.
class UserCommandData
{
public:
    QString nickname;
    QString id;
    int loginType = 0; // a UserLogInType value
    QString avatarURL;
    int rating = 0;
    QString gender;
    QString fullName;
    QString email;
    QString userType; // a UserType value

    // Reads the attributes by their exact names (a missing one gives empty text or 0).
    void parseXML(const XmlElement& element);
};
