/*
 * Checks how a Locale is filled from XML: from the shipped en.xml and bg.xml, and from small
 * inline documents that exercise repeats, blanks and misplaced elements. The helpers turn text or
 * a file into an Xml, and localeOf feeds its root element to a new Locale. Parsing creates the
 * nested records, such as the main menu and the screens, through a class name built from the
 * element name. LogLines captures warnings for as long as it is in scope.
 */
#include "data/locale/Locale.h"
#include "utils/log/Log.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {
QString assetsDir()
{
    // Starts from the folder of this source file, tests/data/locale, and climbs three levels, so
    // it reaches the assets folder that sits beside tests.
    return QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../../../assets");
}

// Keeps a parsed document alive with its element.
struct Xml
{
    QDomDocument doc;
    QDomElement root() const { return doc.documentElement(); }
};

Xml parse(const QString& text)
{
    Xml x;
    // A parse failure is recorded but does not stop the test; the caller then gets a document
    // without a root element.
    EXPECT_TRUE(bool(x.doc.setContent(text))) << text.toStdString();
    return x;
}

Xml readFile(const QString& name)
{
    QFile f(assetsDir() + "/" + name);
    // ASSERT cannot be used here, since it returns without a value and this function returns an
    // Xml.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    Xml x;
    EXPECT_TRUE(bool(x.doc.setContent(&f)));
    return x;
}

std::shared_ptr<Locale> localeOf(const Xml& xml)
{
    auto locale = std::make_shared<Locale>();
    // The qualified call selects Data's init, which takes the raw data; Locale::init takes none
    // and returns the shared current locale.
    locale->Data::init(RawData(xml.root()));
    return locale;
}

// Only one instance can capture at a time, because each constructor replaces the shared sink. The
// sink holds this object's address, so the object must not be copied or moved, and its destructor
// must clear the sink.
struct LogLines
{
    QStringList lines;
    LogLines()
    {
        Log::setSink([this](const QString& l) { lines << l; });
    }
    ~LogLines() { Log::setSink({}); }
};
} // namespace

TEST(Locale, InitGivesOneEmptyLocale)
{
    const auto first = Locale::init();
    // A second init hands back the same object rather than replacing it, so pointers taken earlier
    // still refer to the current locale.
    EXPECT_EQ(Locale::init(), first);
    EXPECT_EQ(Locale::current(), first);
    EXPECT_EQ(first->login(), "");
    EXPECT_EQ(first->dateFormat(), "");
    // Before any XML is read, text fields are empty strings while nested records are null, so
    // callers need a null test before they go deeper.
    EXPECT_EQ(first->mainMenu(), nullptr);
    EXPECT_EQ(first->screens(), nullptr);
}

TEST(Locale, ShippedFiles)
{
    const auto en = localeOf(readFile("en.xml"));
    EXPECT_EQ(en->fullCode(), "en-US");
    EXPECT_EQ(en->country(), "United States");
    EXPECT_EQ(en->clockFormat(), "H:mm");
    EXPECT_EQ(en->stopwatchFormat(), "mm:ss");
    EXPECT_EQ(en->dateFormat(), "EEEE, dd.MM.y");
    EXPECT_EQ(en->loading(), "Loading, please wait...");
    EXPECT_EQ(en->login(), "LOG IN");
    EXPECT_EQ(en->logOut(), "Log out");
    EXPECT_EQ(en->rating(), "Personal rating");
    EXPECT_EQ(en->ratingValue(), "7777777");
    EXPECT_FALSE(en->userName().isEmpty());
    // Stops the test here if the record is missing, because the next line dereferences it.
    ASSERT_NE(en->mainMenu(), nullptr);
    const auto& menu = *en->mainMenu();
    EXPECT_EQ(menu.toolTip(), QString("MAIN MENU"));
    ASSERT_TRUE(menu.tournaments() && menu.customGame() && menu.aiGame() && menu.anonymousGame() && menu.quickGame()
                && menu.tutorial() && menu.chat());
    EXPECT_EQ(menu.quickGame()->label(), QString("QUICK GAME"));
    EXPECT_EQ(menu.aiGame()->label(), QString("PLAY vs COMPUTER"));
    EXPECT_EQ(menu.customGame()->description(), QString("Create your own game or join another player's game."));
    EXPECT_EQ(menu.tournaments()->description(), QString("Prove your skills by taking part in out tournaments."));
    EXPECT_EQ(menu.chat()->label(), QString("CHAT ROOM"));
    ASSERT_TRUE(en->screens() && en->screens()->customGameScreen());
    const auto& screen = *en->screens()->customGameScreen();
    EXPECT_EQ(screen.gameDurationColumnTitle, QString("Time"));
    EXPECT_EQ(screen.gameNameColumnTitle, QString("Name"));
    EXPECT_EQ(screen.joinGameButtonLabel, QString("Join Game"));
    // An optional text with no element in the file stays absent instead of becoming an empty
    // string.
    EXPECT_EQ(screen.title(), std::nullopt);

    const auto bg = localeOf(readFile("bg.xml"));
    EXPECT_EQ(bg->mainMenu()->chat()->label(), QString("CHAT"));
    EXPECT_EQ(bg->mainMenu()->chat()->description(), QString("Main chat room."));
    // Some texts in bg.xml are the same as in en.xml, such as this label and the login text below;
    // the chat label differs.
    EXPECT_EQ(bg->mainMenu()->quickGame()->label(), QString("QUICK GAME"));
    EXPECT_EQ(bg->screens()->customGameScreen()->title(), std::nullopt);
    EXPECT_EQ(bg->login(), en->login());
}

TEST(Locale, ElementTextsAndRepeats)
{
    const auto l = localeOf(parse("<locale code=\"bg\">\n  <save>\n\t Save \n  </save><login>A</login>"
                                  "<login>B</login><edit/></locale>"));
    // White space around the text is trimmed, including the line breaks and the tab. Of the
    // repeated login elements the last one wins, and the empty edit element gives an empty string.
    EXPECT_EQ(l->save(), "Save");
    EXPECT_EQ(l->login(), "B");
    EXPECT_EQ(l->edit(), "");

    // A document without elements changes nothing.
    auto current = std::make_shared<Locale>();
    current->Data::init();
    current->setRawData(RawData(QDomElement()));
    EXPECT_EQ(current->login(), "");
    EXPECT_EQ(current->mainMenu(), nullptr);
}

TEST(Locale, ElementsOutsideTheRecordsAreSkippedWithAWarning)
{
    // Has to exist before the document is parsed, as the warnings are raised during parsing.
    LogLines log;
    const auto l = localeOf(parse("<locale>"
                                  "<unknownText>x</unknownText>" // no such field
                                  "<login><b>bold</b></login>"   // a text field given children
                                  "<mainMenu>plain</mainMenu>"   // a record field given text
                                  "<screens><customGameScreen><title>T</title></customGameScreen></screens>"
                                  "<mainMenu><quickGame><label>Q</label><extra>e</extra></quickGame>"
                                  "<chat><label><deeper><deeper/></deeper></label></chat></mainMenu>"
                                  "<country>Here</country>"
                                  "</locale>"));
    EXPECT_EQ(l->country(), "Here");
    EXPECT_EQ(l->login(), "");
    // The plain-text mainMenu was skipped, but the later mainMenu with children still produced the
    // record: one bad element does not block the field.
    ASSERT_NE(l->mainMenu(), nullptr);
    EXPECT_EQ(l->mainMenu()->quickGame()->label(), QString("Q"));
    EXPECT_EQ(l->mainMenu()->chat()->label(), std::nullopt);
    EXPECT_EQ(l->screens()->customGameScreen()->title(), QString("T"));
    EXPECT_TRUE(l->extras().isEmpty());
    // One warning for each skipped element: unknownText, login with a child, the plain mainMenu,
    // extra, and the chat label with children. The inner deeper element adds none, because its
    // whole branch is skipped with the label.
    EXPECT_EQ(log.lines.filter("LocaleBase > parseXML >").size(), 5) << log.lines.join("\n").toStdString();
}

TEST(Locale, NestedRecordsAreFoundByClassName)
{
    // The name is a fixed prefix, the element name with its first letter in upper case, and the
    // suffix LocaleData: mainMenu gives MainMenuLocaleData.
    EXPECT_EQ(LocaleBase::classNameFor("mainMenu"), "com.vantrel.data.locale::MainMenuLocaleData");
    EXPECT_EQ(LocaleBase::classNameFor("aiGame"), "com.vantrel.data.locale::AiGameLocaleData");
    EXPECT_EQ(LocaleBase::classNameFor("customGameScreen"), "com.vantrel.data.locale::CustomGameScreenLocaleData");
    // A nested record can be created only if its built name is registered, so a new record type
    // needs an entry in classes() as well.
    for (const char* name : {"mainMenu", "tournaments", "customGame", "aiGame", "anonymousGame", "quickGame", "tutorial",
                             "chat", "screens", "customGameScreen"})
        EXPECT_TRUE(LocaleBase::classes().contains(LocaleBase::classNameFor(name))) << name;

    // Viewers hear the nested record arrive.
    auto l = std::make_shared<Locale>();
    // Runs before the listener is added, so nothing it raises ends up in seen.
    l->Data::init();
    QStringList seen;
    l->on<PropertyChangeEvent>(PropertyChangeEvent::PROPERTY_CHANGE, [&](PropertyChangeEvent& e) { seen << e.property(); });
    const Xml xml = parse("<locale><mainMenu><toolTip>T</toolTip></mainMenu></locale>");
    l->setRawData(RawData(xml.root()));
    // The record parses inside its own rawData notification, so the field's notification comes first.
    EXPECT_EQ(seen, (QStringList{"mainMenu", "rawData"}));
}
