#include "net/commands/CommandConversion.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

TEST(CommandConversion, Integers)
{
    struct Row
    {
        const char* text;
        int value;
    };
    const Row rows[] = {
        {"0", 0},           {"14", 14},          {" 2 ", 2},          {"\t-7\n", -7},     {"+5", 5},
        {"1.9", 1},         {"-1.9", -1},        {".5", 0},           {"5.", 5},          {"1e3", 1000},
        {"2.5E2", 250},     {"1e-2", 0},         {"0x1A", 26},        {"0XfF", 255},      {"", 0},
        {"   ", 0},         {"abc", 0},          {"12abc", 0},        {"1 2", 0},         {"0x", 0},
        {"0xG", 0},         {"--1", 0},          {"e5", 0},           {"Infinity", 0},    {"NaN", 0},
        {"1e400", 0},       {"2147483647", 2147483647},               {"2147483648", -2147483647 - 1},
        {"4294967297", 1},  {"-2147483649", 2147483647},              {"0xFFFFFFFF", -1},
        {"-0x10", 0},       {"\xd9\xa3", 0}, // an Arabic-Indic digit is not a decimal digit here
    };
    for (const Row& r : rows)
        EXPECT_EQ(CommandConversion::toInteger(QString::fromUtf8(r.text)), r.value) << r.text;
}

TEST(CommandConversion, TextsAndMissingPositions)
{
    const Command::Params params = QVariantList{QStringLiteral(" a "), QString(), QStringLiteral("&lt;")};
    EXPECT_EQ(CommandConversion::text(params, 0), " a "); // as it arrived
    EXPECT_FALSE(CommandConversion::text(params, 1).isNull()); // present but empty
    EXPECT_TRUE(CommandConversion::text(params, 1).isEmpty());
    EXPECT_EQ(CommandConversion::text(params, 2), "&lt;"); // not unescaped
    EXPECT_TRUE(CommandConversion::text(params, 3).isNull()); // missing: no value
    EXPECT_TRUE(CommandConversion::text(std::nullopt, 0).isNull());
    EXPECT_TRUE(CommandConversion::text(params, -1).isNull());
    EXPECT_EQ(CommandConversion::integer(params, 3), 0);
    EXPECT_FALSE(CommandConversion::boolean(params, 3));
}

TEST(CommandConversion, Booleans)
{
    struct Row
    {
        const char* text;
        bool value;
    };
    const Row rows[] = {{"true", true},   {"1", true},    {"t", true},    {"yes", true},   {"x", true},
                        {"false", false}, {"0", false},   {"f", false},   {"", false},     {"  ", false},
                        {"null", false},  {"undefined", false}, {"FALSE ", false}, {" True", true}};
    for (const Row& r : rows)
        EXPECT_EQ(CommandConversion::toBoolean(QString::fromUtf8(r.text)), r.value) << r.text;
}

TEST(CommandConversion, TextsWithoutAnElementGiveNoRecords)
{
    for (const char* text : {"", "   ", "plain text", "a &amp; b", "<!-- only a comment -->", "<?xml version=\"1.0\"?>"}) {
        QDomDocument document;
        ASSERT_NO_THROW(document = CommandConversion::parseXML(QString::fromUtf8(text), "T > t")) << text;
        EXPECT_TRUE(document.documentElement().isNull()) << text;
        EXPECT_TRUE(CommandConversion::childElements(document.documentElement(), "user").isEmpty());
    }
}

TEST(CommandConversion, TextsThatAreNotWellFormedFail)
{
    for (const char* text : {"<r><user></r>", "<r>", "a < b", "<a/><b/>", "<r><user id=\"1\"/>", "<r attr=x/>"}) {
        try {
            CommandConversion::parseXML(QString::fromUtf8(text), "Where > parse");
            ADD_FAILURE() << "built from " << text;
        } catch (const CommandBuildError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Where > parse > XML is not well-formed")) << e.what();
        }
    }
}

TEST(CommandConversion, RecordsAreTheRootsChildrenOfTheExactName)
{
    const QDomDocument document = CommandConversion::parseXML(
        "<anything><user id=\"1\"/><User id=\"x\"/><game id=\"g\"/><user id=\"2\"><user id=\"nested\"/></user>"
        "text<user/></anything>",
        "T > t");
    const auto users = CommandConversion::childElements(document.documentElement(), "user");
    ASSERT_EQ(users.size(), 3);
    EXPECT_EQ(CommandConversion::textAttribute(users[0], "id"), "1");
    EXPECT_EQ(CommandConversion::textAttribute(users[1], "id"), "2");
    EXPECT_FALSE(CommandConversion::textAttribute(users[2], "id").isNull()); // missing: empty text
    EXPECT_EQ(CommandConversion::textAttribute(users[0], "ID"), ""); // names are case-sensitive
    EXPECT_EQ(CommandConversion::integerAttribute(users[2], "rating"), 0);
}

TEST(CommandConversion, EntitiesNeverReachOutsideTheDocument)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("outside.txt");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("OUTSIDE");
    }
    const QString external = "<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + path + "\">]>";
    // In an attribute an external entity is not well-formed; in element text it stays unresolved.
    EXPECT_THROW(CommandConversion::parseXML(external + "<r><user id=\"&x;\"/></r>", "T > t"), CommandBuildError);
    QDomDocument document;
    try {
        document = CommandConversion::parseXML(external + "<r><user id=\"1\">&x;</user></r>", "T > t");
    } catch (const CommandBuildError&) {
    }
    EXPECT_FALSE(document.toString().contains("OUTSIDE"));

    // Entities that expand without bound are refused.
    QString bomb = "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\">";
    for (char c = 'b'; c <= 'h'; ++c)
        bomb += QStringLiteral("<!ENTITY %1 \"%2\">").arg(QChar(c)).arg(QStringLiteral("&%1;").arg(QChar(c - 1)).repeated(10));
    bomb += "]><r><user id=\"&h;\"/></r>";
    EXPECT_THROW(CommandConversion::parseXML(bomb, "T > t"), CommandBuildError);
}

TEST(CommandConversion, DeepNestingIsRefusedBeforeATreeIsBuilt)
{
    const auto nested = [](int depth) {
        return QStringLiteral("<a>").repeated(depth) + QStringLiteral("</a>").repeated(depth);
    };
    EXPECT_NO_THROW(CommandConversion::parseXML(nested(CommandConversion::MAX_XML_DEPTH), "T > t"));
    try {
        // Large enough that building the tree would stall the client for minutes.
        CommandConversion::parseXML(nested(300000), "T > t");
        ADD_FAILURE() << "a deep document was built";
    } catch (const CommandBuildError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("nested deeper than 32 levels")) << e.what();
    }
}

TEST(CommandConversion, ADocumentTypeDeclarationIsRefused)
{
    const QString bom(QChar(0xFEFF));
    const QStringList refused{
        "<!DOCTYPE r><r/>",
        "<!DOCTYPE r [<!ENTITY e \"x\">]><r><user id=\"&e;\"/></r>",
        "<?xml version=\"1.0\"?>\n<!DOCTYPE r SYSTEM \"r.dtd\"><r/>",
        "  <!-- a comment -->\n<?pi x?><!DOCTYPE r><r/>",
        bom + "<!DOCTYPE r><r/>",
        "<!doctype r><r/>",
        // After the root a declaration is out of place all the same.
        "<r/><!DOCTYPE r>",
        "<r><!DOCTYPE r></r>",
    };
    for (const QString& text : refused) {
        try {
            CommandConversion::parseXML(text, "Where > parse");
            ADD_FAILURE() << "built from " << text.toStdString();
        } catch (const CommandBuildError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Where > parse > XML is not well-formed")) << e.what();
        }
    }
    // The words inside a comment or a CDATA section are only text.
    for (const QString& text : {QStringLiteral("<r><!-- <!DOCTYPE r> --><user id=\"1\"/></r>"),
                                QStringLiteral("<r><user id=\"1\"><![CDATA[<!DOCTYPE r>]]></user></r>")}) {
        QDomDocument document;
        ASSERT_NO_THROW(document = CommandConversion::parseXML(text, "T > t")) << text.toStdString();
        EXPECT_EQ(CommandConversion::childElements(document.documentElement(), "user").size(), 1);
    }
}
