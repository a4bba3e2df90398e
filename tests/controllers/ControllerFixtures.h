#pragma once
// Shared set-up of the controller tests: the model in the registry, the recording main view, an
// empty anonymous-id store, and the server link either over the loopback interface (scripted
// server) or through the fake transport (synchronous, for the model's details).

#include "controllers/UsersController.h"
#include "data/DataModel.h"
#include "data/Globals.h"
#include "net/CommandProxy.h"
#include "support/EventLoopWait.h"
#include "support/FakeSocketTransport.h"
#include "support/RecordingMainView.h"
#include "support/ScriptedGameServer.h"

#include <QCoreApplication>
#include <QPair>
#include <QSettings>
#include <gtest/gtest.h>

namespace controller_test {

using Attributes = QList<QPair<QString, QString>>;

// One <user .../> element with these attributes, in this order.
inline QString userXml(const Attributes& attributes)
{
    QString xml = QStringLiteral("<user");
    for (const auto& a : attributes)
        xml += QStringLiteral(" ") + a.first + QStringLiteral("=\"") + a.second.toHtmlEscaped() + QStringLiteral("\"");
    return xml + QStringLiteral("/>");
}

// A root element holding the given elements.
inline QString usersXml(const QStringList& elements)
{
    return QStringLiteral("<users>") + elements.join(QString()) + QStringLiteral("</users>");
}

inline QString userRecord(const QString& id, const QString& nickname, int loginType = 0)
{
    return usersXml({userXml({{"id", id}, {"nickname", nickname}, {"loggedType", QString::number(loginType)}})});
}

inline void clearAnonymousStore()
{
    QSettings store(QCoreApplication::organizationName(), UsersController::ANONYMOUS_USER_ID_STORE);
    store.clear();
    store.sync();
}

// Model, view and store for one test; leaves the registry as it found it.
struct ModelFixture : ::testing::Test
{
    std::shared_ptr<DataModel> model = std::make_shared<DataModel>();
    RecordingMainView view;

    void SetUp() override
    {
        clearAnonymousStore();
        Globals::setModel(model);
    }
    void TearDown() override
    {
        Globals::setModel(nullptr);
        clearAnonymousStore();
    }
};

// The link through the fake transport: every delivery is handled before receive() returns.
struct FakeLink
{
    FakeSocketTransport* fake = new FakeSocketTransport;
    std::shared_ptr<CommandProxy> proxy = std::make_shared<CommandProxy>(std::unique_ptr<SocketTransport>(fake));
    qint64 part = 0;

    void open()
    {
        proxy->connect(QStringLiteral("fake"), 1);
        fake->acceptConnection();
    }
    // The connection drops and the client's next attempt succeeds.
    void reconnect()
    {
        fake->closeByPeer();
        fake->acceptConnection();
        part = 0;
    }
    void receive(const QString& name, const QStringList& params = {})
    {
        fake->deliver(ScriptedGameServer::makePacket(name, params, ++part));
    }
    // "Name(p1,p2)" of every command the client wrote, oldest first.
    QStringList sent() const
    {
        QStringList out;
        for (const QString& text : fake->writtenMessages()) {
            const auto p = ScriptedGameServer::parsePacket(text.toUtf8());
            out << p.name + QStringLiteral("(") + p.params.join(u',') + QStringLiteral(")");
        }
        return out;
    }
    QStringList sentNamed(const QString& name) const
    {
        QStringList out;
        for (const QString& s : sent())
            if (s.startsWith(name + u'('))
                out << s;
        return out;
    }
};

} // namespace controller_test
