/*
 * Checks how received texts become integers, booleans, texts and XML records. Scalars do not fail:
 * unreadable or missing input falls back to 0, false or a null text. XML is stricter: a text
 * without any element gives an empty document, and one that is not well-formed, nests too deeply
 * or declares a document type throws CommandBuildError. The last two tests compare the parser's
 * tree with that of Qt's DOM parser, first on fixed documents and then on random mutations.
 */
#include "net/commands/CommandConversion.h"

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <optional>
#include <random>

// A text is trimmed, must be a number as a whole, is cut toward zero and then wrapped to 32 bits.
// So 1.9 gives 1, while 12abc gives 0 rather than 12.
TEST(CommandConversion, Integers)
{
    struct Row
    {
        const char* text;
        int value;
    };
    // Wrapping works modulo 4294967296: 4294967297 leaves 1, and 2147483648 lands on the lowest
    // int. The value passes through a double on the way, so twenty nines round to 10^20 and give
    // 1661992960, one more than exact arithmetic would. Hexadecimal takes no sign, and 1e400,
    // being infinite as a double, gives 0.
    const Row rows[] = {
        {"0", 0},
        {"14", 14},
        {" 2 ", 2},
        {"\t-7\n", -7},
        {"+5", 5},
        {"1.9", 1},
        {"-1.9", -1},
        {".5", 0},
        {"5.", 5},
        {"1e3", 1000},
        {"2.5E2", 250},
        {"1e-2", 0},
        {"0x1A", 26},
        {"0XfF", 255},
        {"", 0},
        {"   ", 0},
        {"abc", 0},
        {"12abc", 0},
        {"1 2", 0},
        {"0x", 0},
        {"0xG", 0},
        {"--1", 0},
        {"e5", 0},
        {"Infinity", 0},
        {"NaN", 0},
        {"1e400", 0},
        {"2147483647", 2147483647},
        {"2147483648", -2147483647 - 1},
        {"4294967297", 1},
        {"-2147483649", 2147483647},
        {"0xFFFFFFFF", -1},
        {"-0x10", 0},
        {"\xd9\xa3", 0}, // an Arabic-Indic digit is not a decimal digit here
        {"-0", 0},
        {"+.5e1", 5},
        {"5.e2", 500},
        {"00012", 12},
        {".", 0},
        {"+", 0},
        {"-", 0},
        {"1e", 0},
        {"1e+", 0},
        {"1.2.3", 0},
        {"999999999999999", -1530494977},
        {"-999999999999999", 1530494977},
        {"1234567890123456", 1015724736},
        {"99999999999999999999", 1661992960},
        {"4294967296.9", 0},
        {"-2147483648", -2147483647 - 1},
    };
    for (const Row& r : rows)
        EXPECT_EQ(CommandConversion::toInteger(QString::fromUtf8(r.text)), r.value) << r.text;
}

TEST(CommandConversion, TextsAndMissingPositions)
{
    // The second entry is a null QString, yet it reads back as non-null: null is kept for a
    // position that does not exist, whether past the end, negative or without any parameters.
    const Command::Params params = QVariantList{QStringLiteral(" a "), QString(), QStringLiteral("&lt;")};
    EXPECT_EQ(CommandConversion::text(params, 0), " a ");      // as it arrived
    EXPECT_FALSE(CommandConversion::text(params, 1).isNull()); // present but empty
    EXPECT_TRUE(CommandConversion::text(params, 1).isEmpty());
    EXPECT_EQ(CommandConversion::text(params, 2), "&lt;");    // not unescaped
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
    // After trimming and ignoring case, the texts false, 0, f, null and undefined and the empty
    // text are false. The other texts here are true, so yes and x count as true.
    const Row rows[] = {{"true", true},   {"1", true},          {"t", true},       {"yes", true},  {"x", true},
                        {"false", false}, {"0", false},         {"f", false},      {"", false},    {"  ", false},
                        {"null", false},  {"undefined", false}, {"FALSE ", false}, {" True", true}};
    for (const Row& r : rows)
        EXPECT_EQ(CommandConversion::toBoolean(QString::fromUtf8(r.text)), r.value) << r.text;
}

TEST(CommandConversion, TextsWithoutAnElementGiveNoRecords)
{
    for (const char* text : {"", "   ", "plain text", "a &amp; b", "<!-- only a comment -->", "<?xml version=\"1.0\"?>"}) {
        XmlDocument document;
        ASSERT_NO_THROW(document = CommandConversion::parseXML(QString::fromUtf8(text), "T > t")) << text;
        // The root is a null element, and childElements() accepts it, so callers need no check of
        // their own.
        EXPECT_TRUE(document.documentElement().isNull()) << text;
        EXPECT_TRUE(CommandConversion::childElements(document.documentElement(), "user").isEmpty());
    }
}

TEST(CommandConversion, TextsThatAreNotWellFormedFail)
{
    // The text a < b is refused although plain text is accepted, because its < starts markup.
    for (const char* text : {"<r><user></r>", "<r>", "a < b", "<a/><b/>", "<r><user id=\"1\"/>", "<r attr=x/>"}) {
        try {
            CommandConversion::parseXML(QString::fromUtf8(text), "Where > parse");
            ADD_FAILURE() << "built from " << text;
        } catch (const CommandBuildError& e) {
            // The second argument of parseXML() opens the message, so an error tells where the
            // text was being read.
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Where > parse > XML is not well-formed")) << e.what();
        }
    }
}

TEST(CommandConversion, RecordsAreTheRootsChildrenOfTheExactName)
{
    // The root may have any name. The User and game elements, the text and the user nested one
    // level deeper are left out, which leaves three records.
    const XmlDocument document = CommandConversion::parseXML(
        "<anything><user id=\"1\"/><User id=\"x\"/><game id=\"g\"/><user id=\"2\"><user id=\"nested\"/></user>"
        "text<user/></anything>",
        "T > t");
    const auto users = CommandConversion::childElements(document.documentElement(), "user");
    ASSERT_EQ(users.size(), 3);
    EXPECT_EQ(CommandConversion::textAttribute(users[0], "id"), "1");
    EXPECT_EQ(CommandConversion::textAttribute(users[1], "id"), "2");
    EXPECT_FALSE(CommandConversion::textAttribute(users[2], "id").isNull()); // missing: empty text
    EXPECT_EQ(CommandConversion::textAttribute(users[0], "ID"), "");         // names are case-sensitive
    EXPECT_EQ(CommandConversion::integerAttribute(users[2], "rating"), 0);
}

TEST(CommandConversion, EntitiesNeverReachOutsideTheDocument)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("outside.txt");
    {
        // The file must exist with content, so that a refusal cannot come from a missing target.
        // The block closes it before parsing, which flushes the write.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("OUTSIDE");
    }
    const QString external = "<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + path + "\">]>";
    // The declaration alone refuses the document, wherever the entity is used.
    EXPECT_THROW(CommandConversion::parseXML(external + "<r><user id=\"&x;\"/></r>", "T > t"), CommandBuildError);
    EXPECT_THROW(CommandConversion::parseXML(external + "<r><user id=\"1\">&x;</user></r>", "T > t"), CommandBuildError);
    // Without one, an entity other than the five named ones is not well-formed.
    EXPECT_THROW(CommandConversion::parseXML("<r><user id=\"&x;\"/></r>", "T > t"), CommandBuildError);
    EXPECT_THROW(CommandConversion::parseXML("<r><user id=\"1\">&x;</user></r>", "T > t"), CommandBuildError);

    // Entities that expand without bound are refused.
    QString bomb = "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\">";
    for (char c = 'b'; c <= 'h'; ++c)
        bomb +=
            QStringLiteral("<!ENTITY %1 \"%2\">").arg(QChar(c)).arg(QStringLiteral("&%1;").arg(QChar(c - 1)).repeated(10));
    bomb += "]><r><user id=\"&h;\"/></r>";
    EXPECT_THROW(CommandConversion::parseXML(bomb, "T > t"), CommandBuildError);
}

TEST(CommandConversion, DeepNestingIsRefusedBeforeATreeIsBuilt)
{
    const auto nested = [](int depth) {
        return QStringLiteral("<a>").repeated(depth) + QStringLiteral("</a>").repeated(depth);
    };
    // The depth counts the root, and a document exactly at the limit still passes.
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
    // Harmless declarations count too. A comment, a processing instruction or a byte order mark in
    // front does not hide one, and the refusal opens with the same message as broken XML.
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
        XmlDocument document;
        ASSERT_NO_THROW(document = CommandConversion::parseXML(text, "T > t")) << text.toStdString();
        EXPECT_EQ(CommandConversion::childElements(document.documentElement(), "user").size(), 1);
    }
}

namespace {
// Elements and attributes of both trees, depth first, as one text.
QString shape(const XmlElement& e)
{
    // Both overloads use the same word for a missing root, so two empty documents compare equal.
    if (e.isNull())
        return "null";
    QStringList attributes;
    for (const auto& [name, value] : e.attributes())
        attributes << name + "=" + value;
    // Attribute order carries no meaning in XML, and the two trees may list attributes
    // differently.
    attributes.sort();
    // A root r with a=1 and an empty child x becomes r[a=1](x[]()). Text between elements is left
    // out, so a difference there does not show.
    QString out = e.tagName() + "[" + attributes.join(",") + "](";
    for (const XmlElement& child : e.childElements())
        out += shape(child);
    return out + ")";
}

QString shape(const QDomElement& e)
{
    if (e.isNull())
        return "null";
    QStringList attributes;
    const QDomNamedNodeMap map = e.attributes();
    for (int i = 0; i < map.count(); ++i)
        attributes << map.item(i).nodeName() + "=" + map.item(i).nodeValue();
    attributes.sort();
    QString out = e.tagName() + "[" + attributes.join(",") + "](";
    for (QDomElement child = e.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        out += shape(child);
    return out + ")";
}

// What the server's XML meant before the records had a reader of their own: the platform's DOM
// parser, after a check of the namespace prefixes; a text that ends before any element holds
// no record. Empty when the text is refused.
std::optional<QString> domShape(const QString& text)
{
    // Matches parseXML(), for which a text without any < holds no records and is not an error.
    if (!text.contains('<'))
        return "null";
    // This reader knows namespaces and rejects an undeclared prefix such as p:x, which the DOM
    // call below, with namespace processing off, would let through.
    QXmlStreamReader scan(text);
    bool sawElement = false;
    // readNext() must stand left of the ||: once sawElement is true, the other order would skip
    // the call and the loop would not end.
    while (!scan.atEnd())
        sawElement = scan.readNext() == QXmlStreamReader::StartElement || sawElement;
    // A comment on its own ends too early without an element and counts as empty; the same error
    // after a start tag is a refusal.
    if (scan.hasError())
        return !sawElement && scan.error() == QXmlStreamReader::PrematureEndOfDocumentError ? std::optional<QString>("null")
                                                                                            : std::nullopt;
    QDomDocument dom;
    if (!dom.setContent(text, false))
        return std::nullopt;
    return shape(dom.documentElement());
}

std::optional<QString> parsedShape(const QString& text)
{
    // Just the refusal is turned into an empty result; another exception type is let through and
    // fails the test.
    try {
        return shape(CommandConversion::parseXML(text, "T > t").documentElement());
    } catch (const CommandBuildError&) {
        return std::nullopt;
    }
}
} // namespace

// The records are read from the tree the readers build: it must hold the elements and attributes
// the platform's DOM parser finds in the same text, and refuse what it refuses.
TEST(CommandConversion, TheTreeHoldsWhatTheDomParserFinds)
{
    // The expected result is computed by domShape(), so the division into accepted and refused is
    // for the reader. The first entry is also used below by index and must stay the server's form.
    const char* documents[] = {
        "<games><game id=\"7\" name=\"Game\" duration=\"600000\" password=\"\"/></games>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<users>\n  <user id=\"1\" nickname=\"a &amp; b &lt;c&gt; &#x4e2d;\"/>\n"
        "  <user id='2' nickname=\"tab&#9;quote&quot;&apos;\"/>\n</users>\n",
        "<r><!-- note --><user id=\"1\">text &amp; more<![CDATA[<raw>]]></user><?pi data?><user/></r>",
        "<r xmlns=\"urn:x\" xmlns:p=\"urn:p\"><p:user p:id=\"1\" id=\"2\"/></r>",
        "<r><game id=\"g\"><move fromK=\"1\" toK=\"2\"/><move fromK=\"3\"/></game></r>",
        "<r a=\"  spaced  \" b=\"line&#10;break\" c=\"literal\nbreak\tand tab\">  <x/>  </r>",
        "\xef\xbb\xbf<r/>",
        "<\xc3\xa9l\xc3\xa9ment \xc3\xa9=\"\xe4\xb8\xad\xf0\x9f\x98\x80\"/>",
        "<r>]]</r>",
        "<r a='\"' b=\"'\"/>",
        "<r\n  a = \"1\"\r\n  b=\"2\" ></r >",
        // Refused.
        "<r><user></r>",
        "<r>",
        "a < b",
        "<a/><b/>",
        "<r attr=x/>",
        "<r a=\"1\"b=\"2\"/>",
        "<r a=\"1\" a=\"2\"/>",
        "<r>]]></r>",
        "<r a=\"<\"/>",
        "<r>&#0;</r>",
        "<r>&#xD800;</r>",
        "<r>&bogus;</r>",
        "<r>&amp</r>",
        "<r>\x01</r>",
        "<r a=\"\x02\"/>",
        "<r/>trailing",
        "< r/>",
        "<r/ >",
        "<1r/>",
        "<r><p:x/></r>",
        "<r></R>",
        "<r>&#x110000;</r>",
        "<r a=\"&#1114111;\"/>",
        "<xml/>",
        "<r xmlnsx=\"1\"/>",
    };
    for (const char* text : documents) {
        const QString input = QString::fromUtf8(text);
        EXPECT_EQ(parsedShape(input), domShape(input)) << text;
    }
    // The form the server writes goes through the quick reader.
    XmlDocument quick;
    // Comparing through parseXML() would not show which reader did the work, so the quick one is
    // called by itself.
    EXPECT_TRUE(CommandConversion::readSimpleXml(QString::fromUtf8(documents[0]), quick));
    EXPECT_EQ(shape(quick.documentElement()), "games[](game[duration=600000,id=7,name=Game,password=]())");
}

// Mutations of the server's forms, each read as the DOM parser reads it, whichever reader takes it.
TEST(CommandConversion, MutatedXmlIsReadAsTheDomParserReadsIt)
{
    const QString seeds[] = {
        "<users><user id=\"1\" nickname=\"a &amp; b\" loggedType=\"0\"/><user id='2' nickname=\"&#x4e2d;&lt;\"/></users>",
        "<games><game id=\"5\" name=\"G\"><move fromK=\"1\" toK=\"2\"/>text<move/></game></games>",
    };
    const QString pieces[] = {"<",       ">",   "/",    "&",    ";",   "\"",     "'",
                              "=",       " ",   "\n",   "\t",   "]]>", "&#",     "x",
                              "&amp;",   "<a>", "</a>", "<!--", "-->", "\u00e9", QString(QChar(0x01)),
                              "xmlns:p", ":"};
    // A fixed seed gives the same 4000 texts on each run, so a failure can be repeated.
    std::mt19937 rng(20261227);
    int quick = 0;
    for (int round = 0; round < 4000; ++round) {
        QString text = seeds[rng() % 2];
        const int edits = 1 + int(rng() % 3);
        for (int e = 0; e < edits; ++e) {
            // The + 1 allows the position after the last character and keeps the divisor above
            // zero should the text become empty.
            const qsizetype at = qsizetype(rng() % std::uint32_t(text.size() + 1));
            switch (rng() % 3) {
            case 0: text.insert(at, pieces[rng() % std::size(pieces)]); break;
            case 1: text.remove(at, qsizetype(1 + rng() % 3)); break;
            // Repeats up to 11 of the characters that follow, which can double attributes or parts
            // of tags.
            default: text.insert(at, text.mid(at, qsizetype(rng() % 12))); break;
            }
        }
        XmlDocument ignored;
        // This call just counts; the comparison below goes through parseXML(), so a text the quick
        // reader declines is still checked.
        quick += CommandConversion::readSimpleXml(text, ignored) ? 1 : 0;
        ASSERT_EQ(parsedShape(text), domShape(text)) << text.toStdString();
    }
    // Without a minimum the test could pass with the quick reader declining everything.
    EXPECT_GT(quick, 100); // the quick reader took a fair share of them
}
