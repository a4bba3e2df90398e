/*
 * Checks the conversion of a small chat markup into rich text, judged by how a QTextDocument
 * understands the result and not by comparing HTML strings. One table covers text and character
 * formats, another covers paragraphs and alignment, and a third test scans the raw output for
 * element names. The common rule is that markup outside the accepted set is not dropped but shown
 * to the reader as the characters that were typed. The helpers below turn a parsed document into
 * values that can be compared.
 */
#include "components/MarkupConverter.h"

#include "chat/ChatRoom.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <gtest/gtest.h>

namespace {

// What a reader sees: the text, and per run the colour, boldness and italics.
struct Run
{
    QString text;
    QString color; // "" for the default colour
    bool bold = false;
    bool italic = false;
    // Needed for comparing whole vectors of runs; all four fields count.
    bool operator==(const Run& o) const
    {
        return text == o.text && color == o.color && bold == o.bold && italic == o.italic;
    }
};

// Lets the test framework print runs readably when a comparison fails. It stands in the namespace
// of Run so that argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& os, const Run& r)
{
    return os << '{' << r.text.toStdString() << ' ' << r.color.toStdString() << (r.bold ? " bold" : "")
              << (r.italic ? " italic" : "") << '}';
}

// Parses the rich text and walks its blocks and their fragments. Block borders leave no trace in
// the result: two plain paragraphs a and b come back as the single run ab, so paragraph structure
// has to be tested through the alignment table instead.
std::vector<Run> runsOf(const QString& richText)
{
    QTextDocument doc;
    doc.setHtml(richText);
    std::vector<Run> runs;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat format = f.charFormat();
            // The property is looked up first because foreground() returns a default brush when
            // none was set, and its colour would give a name where the tables expect an empty
            // string.
            Run run{f.text(),
                    format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color().name() : QString(),
                    format.fontWeight() >= QFont::Bold, format.fontItalic()};
            // Joins neighbours of equal format, so the result does not depend on how the document
            // happens to split its text. The expected rows can then list one run per visible
            // change of format.
            if (!runs.empty() && runs.back().color == run.color && runs.back().bold == run.bold
                && runs.back().italic == run.italic)
                runs.back().text += run.text;
            else
                runs.push_back(run);
        }
    }
    return runs;
}

// Unlike the runs, the plain text keeps block borders and line breaks as newlines.
QString plainOf(const QString& richText)
{
    QTextDocument doc;
    doc.setHtml(richText);
    return doc.toPlainText();
}

struct Row
{
    const char* name;
    QString markup;
    std::vector<Run> runs;
};

TEST(MarkupConverterTest, WhatTheReaderSees)
{
    // In lower case because QColor::name() writes it so, although the markup in the rows uses
    // capitals. For the same reason the short form #fff is expected as #ffffff.
    const QString lime = QStringLiteral("#a8b409");
    // Accepted markup disappears into colour, weight and slant; refused markup comes back
    // character for character with the default format. A refused start tag leaves its end tag
    // without a partner, so that one is text as well. Numeric entities are decoded by value, 65 to
    // A and hexadecimal 42 to B, while 0 and the lone surrogate D800 are no characters and stay as
    // written.
    const std::vector<Row> rows = {
        {"plain text", QStringLiteral("hello"), {{QStringLiteral("hello"), {}, false, false}}},
        {"join notice",
         ChatRoom::joinNotice(QStringLiteral("Ann")),
         {{QStringLiteral("Ann"), QStringLiteral("#889409"), true, true}, {QStringLiteral(" joined"), {}, false, false}}},
        {"all three span attributes",
         QStringLiteral("<span color=\"#A8B409\" fontWeight=\"bold\" fontStyle=\"italic\">x</span>"),
         {{QStringLiteral("x"), lime, true, true}}},
        {"short colour, single quotes",
         QStringLiteral("<span color='#fff'>w</span>"),
         {{QStringLiteral("w"), QStringLiteral("#ffffff"), false, false}}},
        {"nested spans inherit",
         QStringLiteral("<span color=\"#A8B409\">a<span fontWeight=\"bold\">b</span>c</span>"),
         {{QStringLiteral("a"), lime, false, false},
          {QStringLiteral("b"), lime, true, false},
          {QStringLiteral("c"), lime, false, false}}},
        {"centred paragraph with a name",
         MarkupConverter::paragraph(MarkupConverter::nameSpan(QStringLiteral("Bob")) + QStringLiteral(" offers a draw.")),
         {{QStringLiteral("Bob"), lime, true, false}, {QStringLiteral(" offers a draw."), {}, false, false}}},
        {"a name holding markup stays text",
         MarkupConverter::nameSpan(QStringLiteral("<b>Eve</b>")),
         {{QStringLiteral("<b>Eve</b>"), lime, true, false}}},
        {"entities",
         QStringLiteral("a &amp; b &lt;c&gt; &quot;d&quot; &#39;e&apos; &#65;&#x42;"),
         {{QStringLiteral("a & b <c> \"d\" 'e' AB"), {}, false, false}}},
        {"unknown entity is literal",
         QStringLiteral("&nbsp;&copy; &#0; &#xD800;"),
         {{QStringLiteral("&nbsp;&copy; &#0; &#xD800;"), {}, false, false}}},
        {"img element is text",
         QStringLiteral("<img src=\"http://127.0.0.1/x.png\">"),
         {{QStringLiteral("<img src=\"http://127.0.0.1/x.png\">"), {}, false, false}}},
        {"a element is text",
         QStringLiteral("<a href=\"http://127.0.0.1/\">click</a>"),
         {{QStringLiteral("<a href=\"http://127.0.0.1/\">click</a>"), {}, false, false}}},
        {"b element is text", QStringLiteral("<b>x</b>"), {{QStringLiteral("<b>x</b>"), {}, false, false}}},
        {"span with a style attribute is text",
         QStringLiteral("<span style=\"color:red\">x</span>"),
         {{QStringLiteral("<span style=\"color:red\">x</span>"), {}, false, false}}},
        {"span with an unsafe colour is text",
         QStringLiteral("<span color=\"red;font-size:90px\">x</span>"),
         {{QStringLiteral("<span color=\"red;font-size:90px\">x</span>"), {}, false, false}}},
        {"span with a repeated attribute is text",
         QStringLiteral("<span color=\"#111111\" color=\"#222222\">x</span>"),
         {{QStringLiteral("<span color=\"#111111\" color=\"#222222\">x</span>"), {}, false, false}}},
        {"unknown weight is text",
         QStringLiteral("<span fontWeight=\"900\">x</span>"),
         {{QStringLiteral("<span fontWeight=\"900\">x</span>"), {}, false, false}}},
        {"unclosed tag is text",
         QStringLiteral("<span color=\"#A8B409\" x"),
         {{QStringLiteral("<span color=\"#A8B409\" x"), {}, false, false}}},
        {"unquoted value is text",
         QStringLiteral("<span color=#A8B409>x</span>"),
         {{QStringLiteral("<span color=#A8B409>x</span>"), {}, false, false}}},
        {"stray end tag is text", QStringLiteral("a</span>b"), {{QStringLiteral("a</span>b"), {}, false, false}}},
        {"open span closed at the end",
         QStringLiteral("<span fontWeight=\"bold\">a"),
         {{QStringLiteral("a"), {}, true, false}}},
        {"paragraph end closes its runs",
         QStringLiteral("<p><span fontStyle=\"italic\">a</p>b"),
         {{QStringLiteral("a"), {}, false, true}, {QStringLiteral("b"), {}, false, false}}},
        {"a lone angle bracket", QStringLiteral("1 < 2 > 0"), {{QStringLiteral("1 < 2 > 0"), {}, false, false}}},
        {"script element is text",
         QStringLiteral("<script>alert(1)</script>"),
         {{QStringLiteral("<script>alert(1)</script>"), {}, false, false}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const QString html = MarkupConverter::toRichText(r.markup);
        // The produced HTML is added to the failure message, since the runs alone do not show
        // which tag went wrong.
        EXPECT_EQ(runsOf(html), r.runs) << html.toStdString();
    }
}

TEST(MarkupConverterTest, OutputHoldsNoElementButTheAcceptedOnes)
{
    // Whatever goes in, the rich text holds only p, span and br elements.
    const QStringList inputs = {
        QStringLiteral("<img src=x onerror=y>"),
        QStringLiteral("<<span>>"),
        QStringLiteral("<p textAlign=\"center\"><p>x</p></p>"),
        QStringLiteral("<span color=\"#fff\"><a href='x'>y</a></span>"),
        QStringLiteral("</p></span><span"),
        QStringLiteral("&lt;b&gt;bold&lt;/b&gt;"),
        QStringLiteral("<span color=\"#fff\" onclick=\"x\">y</span>"),
    };
    for (const QString& in : inputs) {
        SCOPED_TRACE(in.toStdString());
        const QString html = MarkupConverter::toRichText(in);
        // Finds start and end tags by the angle bracket in front of a letter. Refused markup is
        // escaped in the output, so its bracket is no longer a literal one and does not match.
        // Static, so the pattern is compiled once for all inputs.
        static const QRegularExpression element(QStringLiteral("<(/?)([A-Za-z]+)"));
        auto it = element.globalMatch(html);
        while (it.hasNext()) {
            // The second group is the name without the slash, so start and end tags go through the
            // same check. An image tag passed through unescaped would be captured as img and fail.
            const QString name = it.next().captured(2);
            EXPECT_TRUE(name == QLatin1String("p") || name == QLatin1String("span") || name == QLatin1String("br"))
                << html.toStdString();
        }
    }
}

// Looks at what the runs cannot show: which paragraphs there are and how they are aligned.
TEST(MarkupConverterTest, ParagraphAlignmentAndNesting)
{
    struct AlignRow
    {
        const char* name;
        QString markup;
        // One entry per block that holds text, in document order.
        std::vector<Qt::Alignment> blocks;
        QString plain;
    };
    // In the nested case the inner start tag is refused and becomes text, but the outer paragraph
    // stays open. The first end tag then closes that outer one, which is why the plain text is
    // a<p>b, with the start tag visible and the end tag gone.
    const std::vector<AlignRow> rows = {
        {"centred", QStringLiteral("<p textAlign=\"center\">a</p>"), {Qt::AlignHCenter}, QStringLiteral("a")},
        {"right, then left",
         QStringLiteral("<p textAlign=\"right\">a</p><p textAlign=\"left\">b</p>"),
         {Qt::AlignRight, Qt::AlignLeft},
         QStringLiteral("a\nb")},
        {"unknown alignment is text",
         QStringLiteral("<p textAlign=\"middle\">a</p>"),
         {Qt::AlignLeft},
         QStringLiteral("<p textAlign=\"middle\">a</p>")},
        {"a paragraph inside a paragraph is text",
         QStringLiteral("<p textAlign=\"center\">a<p>b</p>"),
         {Qt::AlignHCenter},
         QStringLiteral("a<p>b")},
        {"a line break", QStringLiteral("a\nb"), {Qt::AlignLeft}, QStringLiteral("a\nb")},
    };
    for (const AlignRow& r : rows) {
        SCOPED_TRACE(r.name);
        QTextDocument doc;
        doc.setHtml(MarkupConverter::toRichText(r.markup));
        std::vector<Qt::Alignment> blocks;
        // Empty blocks are left out, as they hold nothing a reader would see. The mask keeps the
        // horizontal part and removes the absolute flag, so a right-aligned block compares equal
        // to plain AlignRight however the parser marked it.
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            if (!b.text().isEmpty())
                blocks.push_back(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute);
        // A block without an alignment of its own can report zero. It is counted as left so that
        // it equals an explicitly left-aligned one, which looks the same here.
        for (Qt::Alignment& a : blocks)
            if (a == Qt::AlignLeading || a == Qt::Alignment())
                a = Qt::AlignLeft;
        EXPECT_EQ(blocks, r.blocks);
        // The alignments alone would also match if text were lost or a break went missing, so the
        // text is compared as well.
        EXPECT_EQ(doc.toPlainText(), r.plain);
    }
    // A null string goes through the whole conversion and must come out as an empty document.
    EXPECT_EQ(plainOf(MarkupConverter::toRichText(QString())), QString());
}

} // namespace
