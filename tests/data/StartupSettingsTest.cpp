/*
 * Checks how startup settings are merged from page parameters, the command line, an environment
 * variable, a settings file and the system language, and that keys stay out of logs and change
 * events. Page parameters go in when the settings are created. The file is parsed afterwards with
 * a false flag, so it only fills fields that are still unset. A small guard object fixes the
 * system language, which keeps results independent of the machine. The last test reads the shipped
 * XML files, so it needs the source tree on disk.
 */
#include "data/AssetsNames.h"
#include "data/StartupSettings.h"
#include "utils/log/Log.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {
// The path comes from the location of this source file at compile time, two levels up from its
// folder, so moving this file breaks it.
QString assetsDir()
{
    return QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../../assets");
}

QDomDocument readXml(const QString& text)
{
    QDomDocument doc;
    // The explicit conversion accepts both a plain bool and a result object that converts only on
    // request. A failure is recorded without ending the test, so the caller still receives a
    // document.
    EXPECT_TRUE(bool(doc.setContent(text))) << text.toStdString();
    return doc;
}

QDomDocument readFile(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    QDomDocument doc;
    EXPECT_TRUE(bool(doc.setContent(&f))) << path.toStdString();
    return doc;
}

// The system language as a test wants it, for the test's duration.
struct SystemLanguage
{
    // The code is captured by value, so the source stays valid on its own. Keep the guard in a
    // named variable: a temporary would be destroyed at once and take the language with it.
    explicit SystemLanguage(QString code)
    {
        StartupSettings::setSystemLanguageSource([code] { return code; });
    }
    ~SystemLanguage() { StartupSettings::setSystemLanguageSource({}); }
};

// The rows that use this file still expect assets.xml, not other.xml: assetsFile has a default
// from the start, so a parse that only fills unset fields leaves it alone.
const QString FILE_WITH_SERVER = QStringLiteral(
    "<data><loginType>1</loginType><locale>bg</locale><assetsFolder>files/</assetsFolder>"
    "<assetsFile>other.xml</assetsFile><serverURL>game.test</serverURL><serverPort>1223</serverPort></data>");
// Has no locale, so a locale seen with this file comes from the page or the system.
const QString FILE_SERVER_ONLY =
    QStringLiteral("<data><serverURL>game.test</serverURL><serverPort>1223</serverPort></data>");
} // namespace

TEST(StartupSettings, MergeOfPageParametersAndSettingsFile)
{
    // German appears in no page or file, so it marks the rows that took the system language. Those
    // are the ones with an empty page. A page with even one parameter leaves the locale unset
    // until the page or the file names one.
    SystemLanguage system("de");
    struct Row
    {
        const char* what;
        QVariantMap page;
        QString file; // "" for no settings file
        int loginType;
        // nullopt means that no source gave a value, which is not the same as an empty text.
        StartupSettings::OptionalText key;
        StartupSettings::OptionalText locale;
        QString assetsFolder;
        QString assetsFile;
        StartupSettings::OptionalText serverURL;
        int serverPort;
    };
    // Page values that cannot be used count as unset, so the file may fill them: the ports "abc",
    // "70000" and "-80" all end as the file's 1223. " 5000.9 " can be used, is cut to 5000 and
    // wins over the file. A login type of 0 also gives way to the file.
    const Row rows[] = {
        {"no parameters, file with server",
         {},
         FILE_SERVER_ONLY,
         0,
         std::nullopt,
         QString("de"),
         "",
         "assets.xml",
         QString("game.test"),
         1223},
        {"no parameters, no file", {}, "", 0, std::nullopt, QString("de"), "", "assets.xml", std::nullopt, 0},
        {"page only",
         {{"l", "1"}, {"serverURL", "page.test"}, {"serverPort", "4000"}},
         "",
         1,
         std::nullopt,
         std::nullopt,
         "",
         "assets.xml",
         QString("page.test"),
         4000},
        {"file fills what the page leaves unset",
         {{"serverPort", "5000"}},
         FILE_WITH_SERVER,
         1,
         std::nullopt,
         QString("bg"),
         "files/",
         "assets.xml",
         QString("game.test"),
         5000},
        {"page l 0 counts as unset",
         {{"l", "0"}},
         FILE_WITH_SERVER,
         1,
         std::nullopt,
         QString("bg"),
         "files/",
         "assets.xml",
         QString("game.test"),
         1223},
        {"page empty assetsFile is ignored",
         {{"assetsFile", ""}, {"locale", "en"}},
         FILE_WITH_SERVER,
         1,
         std::nullopt,
         QString("en"),
         "files/",
         "assets.xml",
         QString("game.test"),
         1223},
        {"token login",
         {{"l", "2"}, {"key", "K-1"}},
         FILE_SERVER_ONLY,
         2,
         QString("K-1"),
         std::nullopt,
         "",
         "assets.xml",
         QString("game.test"),
         1223},
        {"port not a number",
         {{"serverPort", "abc"}},
         FILE_SERVER_ONLY,
         0,
         std::nullopt,
         std::nullopt,
         "",
         "assets.xml",
         QString("game.test"),
         1223},
        {"port out of range",
         {{"serverPort", "70000"}},
         FILE_SERVER_ONLY,
         0,
         std::nullopt,
         std::nullopt,
         "",
         "assets.xml",
         QString("game.test"),
         1223},
        {"negative port",
         {{"serverPort", "-80"}},
         FILE_SERVER_ONLY,
         0,
         std::nullopt,
         std::nullopt,
         "",
         "assets.xml",
         QString("game.test"),
         1223},
        {"port cut to an integer",
         {{"serverPort", " 5000.9 "}},
         FILE_SERVER_ONLY,
         0,
         std::nullopt,
         std::nullopt,
         "",
         "assets.xml",
         QString("game.test"),
         5000},
        {"page host wins",
         {{"serverURL", "page.test"}, {"locale", "bg"}},
         FILE_SERVER_ONLY,
         0,
         std::nullopt,
         QString("bg"),
         "",
         "assets.xml",
         QString("page.test"),
         1223},
        {"values between line breaks and tabs",
         {{"l", "0"}},
         "<data>\n\t<serverURL>\n\t\tgame.test\t\n</serverURL>\n<serverPort>\n  1223\n</serverPort>"
         "<loginType>\n\t2\n</loginType></data>",
         2,
         std::nullopt,
         std::nullopt,
         "",
         "assets.xml",
         QString("game.test"),
         1223},
        {"empty file element leaves an unset field unset",
         {{"l", "1"}},
         "<data><serverURL></serverURL><serverPort/></data>",
         1,
         std::nullopt,
         std::nullopt,
         "",
         "assets.xml",
         QString(""),
         0},
    };
    for (const Row& r : rows) {
        // The order decides who wins. The page goes in first, and false then keeps the file from
        // replacing what the page has set.
        auto s = StartupSettings::create(RawData(r.page));
        if (!r.file.isEmpty())
            s->parseXML(readXml(r.file).documentElement(), false);
        EXPECT_EQ(s->loginType(), r.loginType) << r.what;
        EXPECT_EQ(s->key(), r.key) << r.what;
        EXPECT_EQ(s->locale(), r.locale) << r.what;
        EXPECT_EQ(s->assetsFolder(), r.assetsFolder) << r.what;
        EXPECT_EQ(s->assetsFile(), r.assetsFile) << r.what;
        EXPECT_EQ(s->serverURL(), r.serverURL) << r.what;
        EXPECT_EQ(s->serverPort(), r.serverPort) << r.what;
    }
}

TEST(StartupSettings, SystemLanguageOrEnglish)
{
    {
        SystemLanguage none("");
        EXPECT_EQ(StartupSettings::create()->locale(), QString("en"));
        // An empty map counts as no parameters, so it takes the system language just as a call
        // without data does.
        EXPECT_EQ(StartupSettings::create(RawData(QVariantMap{}))->locale(), QString("en"));
    }
    {
        SystemLanguage bg("bg");
        EXPECT_EQ(StartupSettings::create()->locale(), QString("bg"));
    }
    // C and POSIX name no human language, so they must not yield a code. For real locales only the
    // language part is kept: bg_BG gives bg.
    EXPECT_EQ(StartupSettings::languageCodeOf(QLocale::c()), "");
    EXPECT_EQ(StartupSettings::languageCodeOf(QLocale(QStringLiteral("C"))), "");
    EXPECT_EQ(StartupSettings::languageCodeOf(QLocale(QStringLiteral("POSIX"))), "");
    EXPECT_EQ(StartupSettings::languageCodeOf(QLocale(QStringLiteral("bg_BG"))), "bg");
    EXPECT_EQ(StartupSettings::languageCodeOf(QLocale(QStringLiteral("en_US"))), "en");
}

TEST(StartupSettings, ParseOverridesOrFillsOnly)
{
    auto s = StartupSettings::create(RawData(QVariantMap{{"serverURL", "a.test"}, {"serverPort", "10"}}));
    // Both fields are already set, so with false neither b.test nor 0 gets in.
    s->parseObject({{"serverURL", "b.test"}, {"serverPort", "0"}}, false);
    EXPECT_EQ(s->serverURL(), QString("a.test"));
    EXPECT_EQ(s->serverPort(), 10);
    s->parseObject({{"serverURL", "b.test"}, {"serverPort", "0"}}); // "0" is a value: it overrides
    EXPECT_EQ(s->serverURL(), QString("b.test"));
    EXPECT_EQ(s->serverPort(), 0);
    // An XML value assigned as raw data overrides.
    QDomDocument doc = readXml("<data><serverURL>c.test</serverURL></data>");
    s->setRawData(RawData(doc.documentElement()));
    EXPECT_EQ(s->serverURL(), QString("c.test"));
}

TEST(StartupSettings, CommandLineAndEnvironment)
{
    QProcessEnvironment env;
    env.insert("VANTREL_KEY", "env-key-1");
    QStringList lines;
    Log::setSink([&](const QString& l) { lines << l; });
    // The first argument is the program name and is skipped without being counted. assetsFolder is
    // split at its first equals sign, so the value keeps "a=b". Four arguments are ignored: "junk"
    // has no equals sign, "=x" has no name, "other" is not a known name, and the last uses a
    // colon. The key comes from the environment, since the command line gives none.
    const QVariantMap params = StartupSettings::pageParameters(
        {"trichess", "l=2", "serverPort=5000", "assetsFolder=/opt/a=b/", "junk", "=x", "other=1", "kee:secret-arg"}, env);
    // The sink refers to a local list, so it has to be removed before the test ends. Doing it here
    // also keeps the later pageParameters calls out of the count.
    Log::setSink({});
    EXPECT_EQ(params,
              (QVariantMap{{"l", "2"}, {"serverPort", "5000"}, {"assetsFolder", "/opt/a=b/"}, {"key", "env-key-1"}}));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains("ignored 4 argument(s)"));
    // The report gives only a count, so a mistyped key argument does not put its value in the log.
    EXPECT_FALSE(lines[0].contains("secret-arg"));

    // The command line's key goes first.
    EXPECT_EQ(StartupSettings::pageParameters({"p", "key=cli-key"}, env).value("key"), "cli-key");
    // Nothing at all: an empty object, so the settings reset and take the system language.
    EXPECT_TRUE(StartupSettings::pageParameters({"p"}, QProcessEnvironment()).isEmpty());

    auto s = StartupSettings::create(RawData(params));
    EXPECT_EQ(s->loginType(), 2);
    EXPECT_EQ(s->key(), QString("env-key-1"));
    // The parameters are not empty, so the system language is not used and the locale waits for a
    // settings file.
    EXPECT_EQ(s->locale(), std::nullopt);
}

TEST(StartupSettings, KeysStaySecret)
{
    auto s = StartupSettings::create();
    // Events are copied into the list because the references passed to the listener should not be
    // kept after the call.
    QList<PropertyChangeEvent> changes;
    s->on<PropertyChangeEvent>(PropertyChangeEvent::PROPERTY_CHANGE, [&](PropertyChangeEvent& e) { changes << e; });
    s->parseObject({{"key", "login-key-abc"}, {"protocolKey", "proto-key-0123456789abcd"}, {"serverURL", "h.test"}});
    ASSERT_EQ(changes.size(), 3);
    for (const auto& c : changes) {
        // The host is no secret, so its event is left out of the check. The two key events may
        // only say that something changed, and a listener that needs the value has to ask the
        // settings for it.
        if (c.property() == "serverURL")
            continue;
        EXPECT_FALSE(c.newValue().isValid()) << c.property().toStdString();
    }
    EXPECT_EQ(s->protocolKey(), QString("proto-key-0123456789abcd"));
    const QString text = s->toString();
    EXPECT_TRUE(text.contains("serverURL=h.test"));
    EXPECT_FALSE(text.contains("login-key")) << text.toStdString();
    EXPECT_FALSE(text.contains("proto-key")) << text.toStdString();

    QStringList lines;
    Log::setSink([&](const QString& l) { lines << l; });
    // The message holds both keys in plain text and what reaches the sink holds neither, so the
    // masking happens inside the log. The line itself still arrives and is not dropped.
    Log::log("login-key-abc / proto-key-0123456789abcd", LogCategory::INFO);
    Log::setSink({});
    ASSERT_EQ(lines.size(), 1);
    EXPECT_FALSE(lines[0].contains("login-key-abc"));
    EXPECT_FALSE(lines[0].contains("proto-key"));
}

TEST(StartupSettings, ShippedFiles)
{
    const QDomDocument settings = readFile(assetsDir() + "/startupSettings.xml");
    const QDomElement root = settings.documentElement();
    EXPECT_EQ(root.tagName(), "data");
    EXPECT_TRUE(root.firstChildElement("key").isNull()); // the login key never ships
    // The element has to be present but blank, which shows where the protocol key belongs without
    // shipping one.
    EXPECT_FALSE(root.firstChildElement("protocolKey").isNull());
    EXPECT_TRUE(root.firstChildElement("protocolKey").text().trimmed().isEmpty());

    // The single parameter keeps the system language out, so the "en" expected below can only come
    // from the shipped file, whatever machine runs the test.
    auto s = StartupSettings::create(RawData(QVariantMap{{"l", "1"}}));
    s->parseXML(root, false);
    EXPECT_EQ(s->serverPort(), 1223);
    EXPECT_TRUE(s->serverURL().has_value() && !s->serverURL()->isEmpty());
    EXPECT_EQ(s->locale(), QString("en"));
    EXPECT_EQ(s->key(), std::nullopt);
    EXPECT_EQ(s->protocolKey(), QString(""));

    // The assets list names its queues and loaders as AssetsNames does, and every file exists.
    const QDomDocument assets = readFile(assetsDir() + "/assets.xml");
    // Maps each queue name to its loader names in document order. The order counts, because the
    // lists are compared whole: English has to come before Bulgarian.
    QMap<QString, QStringList> loaders;
    // The outer elements are queues and the inner ones loaders. Stepping by element skips text and
    // comments between them.
    for (QDomElement q = assets.documentElement().firstChildElement(); !q.isNull(); q = q.nextSiblingElement()) {
        EXPECT_EQ(q.attribute("load"), "true");
        for (QDomElement l = q.firstChildElement(); !l.isNull(); l = l.nextSiblingElement()) {
            loaders[q.attribute("name")] << l.attribute("name");
            // Loader URLs are taken relative to the assets folder.
            EXPECT_TRUE(QFileInfo::exists(assetsDir() + "/" + l.attribute("url"))) << l.attribute("url").toStdString();
        }
    }
    EXPECT_EQ(loaders.value(AssetsNames::LOCALE_QUEUE), (QStringList{AssetsNames::LOCALE_EN, AssetsNames::LOCALE_BG}));
    EXPECT_EQ(loaders.value(AssetsNames::MAIN_QUEUE), QStringList{AssetsNames::STARTUP_SETTINGS});
}
