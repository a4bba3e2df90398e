/*
 * Exercises the base command from three sides: the text it prints, the two tables of wire names,
 * and the factory that turns a name and parameters into a registered class or a plain Command. The
 * last test masks secrets in raw packet text, with no command object involved. Registrations live
 * in the factory beyond one call, so the factory test swaps its own class in for one scope and
 * puts the earlier builder back at the end.
 */
#include "net/commands/Command.h"
#include "net/commands/CommandFactory.h"
#include "net/commands/CommandRedaction.h"
#include "net/commands/IncomingCommand.h"
#include "net/commands/OutgoingCommand.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {
// An incoming class for the factory tests: converts position 0 to an integer in its setter and
// refuses a parameter "bad".
class CountedCommand : public Command
{
public:
    void setParams(Params p) override
    {
        // The base setter goes first because paramText reads back the parameters it stores.
        Command::setParams(p);
        // toInt gives 0 for text that is not a number, so "bad" has already set value to 0 when
        // the throw below happens.
        value = paramText(0).toInt();
        // Records the flag as it stands inside the setter. The test passes false for it, so a true
        // here can only be the member's default.
        sawSequentDefault = sequent;
        if (paramText(0) == QLatin1String("bad"))
            throw CommandBuildError("bad parameter");
    }
    // Differs from the 0 that toInt gives on failure, so -1 means the setter never ran.
    int value = -1;
    bool sawSequentDefault = false;
};

// Scope guard for one registration: it keeps the builder that registerClass handed back and
// registers it again on destruction, even when an ASSERT leaves the test early. Without that,
// later tests in the same process would get the test class under this name.
struct ScopedClass
{
    QString name;
    CommandFactory::Builder previous;
    // The braces build the result directly in the caller's variable, so the destructor runs once,
    // at the end of the test's scope, and not on a temporary.
    template <class T> static ScopedClass of(const QString& n) { return {n, CommandFactory::registerClass<T>(n)}; }
    ~ScopedClass() { CommandFactory::registerClass(name, previous); }
};
} // namespace

TEST(Command, TextForm)
{
    struct Row
    {
        Command command;
        const char* text;
    };
    // No parameter list prints one space between the brackets, while an empty list prints two. The
    // last row omits both flags and so pins their defaults, true for sequent and false for the
    // other; its invalid QVariant prints as null.
    const Row rows[] = {
        {Command("Ping", std::nullopt, false), "Command{ Ping( ), [sequent:false, enrcipted:false] }"},
        {Command("Ping", QVariantList{"7", "x"}, false), "Command{ Ping( 7,x ), [sequent:false, enrcipted:false] }"},
        {Command("Ping", QVariantList{}, true, true), "Command{ Ping(  ), [sequent:true, enrcipted:true] }"},
        {Command("GameDrawResponse", QVariantList{17, true, QVariant()}),
         "Command{ GameDrawResponse( 17,true,null ), [sequent:true, enrcipted:false] }"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.command.toString(), QString::fromUtf8(r.text));
}

TEST(Command, TextFormMasksSecrets)
{
    struct Row
    {
        Command command;
        const char* text;
    };
    // Which positions are masked depends on the name and, for UserRegister, on the count: four
    // texts hide position 1, five hide positions 1 and 2. NewGameList is masked inside its XML,
    // for both kinds of quote.
    const Row rows[] = {
        {Command("LoginUserPass", QVariantList{"ann", "s3cret"}),
         "Command{ LoginUserPass( ann,****** ), [sequent:true, enrcipted:false] }"},
        {Command("LoginToken", QVariantList{"1", "KEY123"}),
         "Command{ LoginToken( 1,****** ), [sequent:true, enrcipted:false] }"},
        {Command("UserRegister", QVariantList{"a@b", "pw", "Ann", "ann"}),
         "Command{ UserRegister( a@b,******,Ann,ann ), [sequent:true, enrcipted:false] }"},
        {Command("UserRegister", QVariantList{"a@b", "new", "old", "Ann", "ann"}),
         "Command{ UserRegister( a@b,******,******,Ann,ann ), [sequent:true, enrcipted:false] }"},
        {Command("NewGameCreate", QVariantList{"g", 1, 2, 3, 4, "gpw"}),
         "Command{ NewGameCreate( g,1,2,3,4,****** ), [sequent:true, enrcipted:false] }"},
        {Command("NewGameJoin", QVariantList{"17", "gpw"}),
         "Command{ NewGameJoin( 17,****** ), [sequent:true, enrcipted:false] }"},
        {Command("NewGameCreated", QVariantList{"1", "2", "3", "4", "5", "6", "gpw"}),
         "Command{ NewGameCreated( 1,2,3,4,5,6,****** ), [sequent:true, enrcipted:false] }"},
        {Command("NewGameList", QVariantList{"<r><game id=\"1\" password=\"gpw\"/><game password='x'/></r>"}),
         "Command{ NewGameList( <r><game id=\"1\" password=\"******\"/><game password='******'/></r> ), "
         "[sequent:true, enrcipted:false] }"},
        {Command("ChatCreated", QVariantList{"7", "Room", "rpw", "topic", "<r/>"}),
         "Command{ ChatCreated( 7,Room,******,topic,<r/> ), [sequent:true, enrcipted:false] }"},
        {Command("ChatInvited", QVariantList{"7", "Room", "rpw", "topic", "u1", "<r/>"}),
         "Command{ ChatInvited( 7,Room,******,topic,u1,<r/> ), [sequent:true, enrcipted:false] }"},
        // An empty password is not a secret; other commands keep their texts.
        {Command("NewGameJoin", QVariantList{"17", ""}), "Command{ NewGameJoin( 17, ), [sequent:true, enrcipted:false] }"},
        {Command("ChatMessage", QVariantList{"1", "s3cret"}),
         "Command{ ChatMessage( 1,s3cret ), [sequent:true, enrcipted:false] }"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.command.toString(), QString::fromUtf8(r.text));
}

TEST(Command, NameTables)
{
    EXPECT_EQ(OutgoingCommand::names().size(), 37);
    EXPECT_EQ(IncomingCommand::names().size(), 48);
    // A set drops duplicates, so the same count as the list above proves that no name occurs
    // twice. Adding a name means raising both numbers.
    EXPECT_EQ(QSet<QString>(OutgoingCommand::names().begin(), OutgoingCommand::names().end()).size(), 37);
    EXPECT_EQ(QSet<QString>(IncomingCommand::names().begin(), IncomingCommand::names().end()).size(), 48);
    EXPECT_EQ(OutgoingCommand::NEW_GAME_DESTORY, "NewGameDestroy");
    EXPECT_EQ(OutgoingCommand::BAD_COMMAND, "badCommand");
    EXPECT_EQ(IncomingCommand::LOGGED_IN_CONFLICT, "LoggedInConflict");
    EXPECT_EQ(IncomingCommand::ERROR, "Error");
    EXPECT_EQ(IncomingCommand::GAME_TIME_REMAINING, "GameTimeRemaining");
}

TEST(CommandFactory, BuildsTheRegisteredClassOrAPlainCommand)
{
    const ScopedClass counted = ScopedClass::of<CountedCommand>("LoggedIn");

    // Both flags are the opposite of their defaults, so the checks below fail if the factory does
    // not assign them.
    CommandPtr built = CommandFactory::getCommand("LoggedIn", QVariantList{"42"}, false, true);
    auto* typed = dynamic_cast<CountedCommand*>(built.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->value, 42);
    EXPECT_TRUE(typed->sawSequentDefault); // the setter runs before the flags are assigned
    EXPECT_FALSE(typed->sequent);
    EXPECT_TRUE(typed->encypted);
    EXPECT_EQ(typed->name, "LoggedIn");

    // The lookup is exact: a different case, a listed name without a class, an empty name and an
    // unknown name each give a plain Command, not null and not an exception.
    for (const QString& name :
         {QStringLiteral("loggedIn"), QStringLiteral("QuickPlayQueueJoined"), QString(), QStringLiteral("NoSuchCommand")}) {
        CommandPtr plain = CommandFactory::getCommand(name, QVariantList{"a", ""});
        ASSERT_NE(plain, nullptr);
        // Compares the dynamic type exactly, so a derived class would fail here where a
        // dynamic_cast would let it pass.
        EXPECT_EQ(typeid(*plain), typeid(Command)) << name.toStdString();
        EXPECT_EQ(plain->name, name);
        EXPECT_EQ(*plain->params(), (QVariantList{"a", ""}));
        EXPECT_TRUE(plain->sequent);
        EXPECT_FALSE(plain->encypted);
    }
    // The exception raised in the setter passes through getCommand to the caller.
    EXPECT_THROW(CommandFactory::getCommand("LoggedIn", QVariantList{"bad"}), CommandBuildError);
}

TEST(CommandRedaction, Packets)
{
    const QChar d(1);
    // The empty last element makes join end the packet with a separator. The text after the name
    // sits at parameter 0, so "pw" is parameter 1, the position masked for LoginUserPass.
    const QString login = QStringList{"1.0", "1.0", "0", "0", "5", "1", "LoginUserPass", "ann", "pw", ""}.join(d);
    const QString masked = QStringList{"1.0", "1.0", "0", "0", "5", "1", "LoginUserPass", "ann", "******", ""}.join(d);
    EXPECT_EQ(CommandRedaction::redactPackets(login), masked);
    // Several packets (the debug export) are masked each.
    EXPECT_EQ(CommandRedaction::redactPackets(login + QChar(0) + login + QChar(0)), masked + QChar(0) + masked + QChar(0));
    // An enciphered payload stays as it is; so does a short packet.
    const QString enciphered = QStringList{"1.0", "1.0", "0", "1", "5", "1", "QUJD", ""}.join(d);
    // The fourth field is 1 here and 0 in the login packet; masking leaves the payload behind it
    // untouched.
    EXPECT_EQ(CommandRedaction::redactPackets(enciphered), enciphered);
    EXPECT_EQ(CommandRedaction::redactPackets("abc"), "abc");
}
