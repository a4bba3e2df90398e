#pragma once

#include "data/Data.h"

#include <QString>
#include <memory>

// One game as the client knows it. Games are shared by the holders that list them and compared
// by identity.
class Game : public Data
{
public:
    Game();

    // The server's game id.
    const QString& id() const { return _id; }
    void setId(QString value) { assign(QStringLiteral("id"), _id, std::move(value)); }

private:
    QString _id;
};

using GamePtr = std::shared_ptr<Game>;
