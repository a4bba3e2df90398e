/*
 * Checks how a Data record takes in raw values and tells its observers. A new raw value is first
 * compared with the held one. If it differs, an empty value resets the record to its defaults and
 * other values are parsed into fields, and observers are notified after that. Probe overrides
 * these steps to count them and to declare one field of its own.
 */
#include "data/Data.h"
#include "utils/ObjectUtil.h"

#include <gtest/gtest.h>

#include <QDomDocument>
#include <limits>

namespace {
// A record with one declared field that counts how it was filled.
class Probe : public Data
{
public:
    int parses = 0;
    int resets = 0;
    QString name;

    // Counts parses of a raw value, not the parse of the defaults that reset() runs.
    Data& parse(const RawData& raw) override
    {
        if (!inReset)
            ++parses;
        return Data::parse(raw);
    }
    // Data::reset() comes back through the virtual parse() with the defaults, so the flag is
    // raised around the base call only. Without it each reset would also count as a parse.
    Data& reset() override
    {
        ++resets;
        inReset = true;
        Data::reset();
        inReset = false;
        return *this;
    }
    bool inReset = false;
    // Fills no field by itself; the defaults are read at the next reset, so they have to be set
    // before that.
    void setDefaults(RawData d) { _defaults = std::move(d); }

protected:
    // Returning true claims the field. Other names go to the base, which keeps them as extras, as
    // "colour" shows below.
    bool setField(const QString& field, const QVariant& value) override
    {
        if (field == "name") {
            name = value.toString();
            return true;
        }
        return Data::setField(field, value);
    }
};

QDomElement element(const QString& xml)
{
    static QDomDocument doc; // keeps the nodes alive for the test's duration
    doc.setContent(xml);
    return doc.documentElement();
}
} // namespace

TEST(Data, RawDataTable)
{
    struct Row
    {
        const char* what;
        RawData value;
        int parses;
        int resets;
    };
    const Row rows[] = {
        {"absent", RawData::absent(), 0, 1},
        {"empty object", RawData(QVariantMap{}), 0, 1},
        {"text", RawData::scalar(QStringLiteral("abc")), 0, 1},
        {"number", RawData::scalar(5), 0, 1},
        {"object with a key", RawData(QVariantMap{{"name", "n"}}), 1, 0},
        {"XML element", RawData(element("<r><name>x</name></r>")), 1, 0},
    };
    // Each row gets a new Probe, whose raw value is still unset, so even "absent" counts as a
    // change and runs a reset.
    for (const Row& row : rows) {
        Probe p;
        p.setRawData(row.value);
        EXPECT_EQ(p.parses, row.parses) << row.what;
        EXPECT_EQ(p.resets, row.resets) << row.what;
    }
}

TEST(Data, UnsetDiffersFromAbsentAndTheSameValueRunsNothing)
{
    Probe p;
    EXPECT_TRUE(p.rawData().isUnset());
    p.init(); // absent: differs from unset, so the record resets
    EXPECT_EQ(p.resets, 1);
    p.setRawData(RawData::absent());
    EXPECT_EQ(p.resets, 1);

    const RawData obj(QVariantMap{{"name", "Ann"}});
    p.setRawData(obj);
    p.setRawData(obj);
    EXPECT_EQ(p.parses, 1);
    EXPECT_EQ(p.name, "Ann");
}

TEST(Data, ParseFillsDeclaredFieldsAndKeepsExtrasResetParsesDefaults)
{
    Probe p;
    p.setDefaults(RawData(QVariantMap{{"name", "default"}}));
    p.init(RawData(QVariantMap{{"name", "Ann"}, {"colour", "green"}}));
    EXPECT_EQ(p.name, "Ann");
    EXPECT_EQ(p.extra("colour").toString(), "green");
    p.setRawData(RawData(QVariantMap{}));
    EXPECT_EQ(p.name, "default");

    // The line breaks around the element are not taken for fields, and the text inside it is
    // trimmed.
    p.setRawData(RawData(element("<r>\n  <name>  Spaced  </name>\n</r>")));
    EXPECT_EQ(p.name, "Spaced");
}

// The record is constructed first and given its raw value afterwards. Virtual calls made from a
// base constructor would not reach Probe's parse() and setField(), so name would stay empty.
TEST(Data, CreateBuildsInTwoSteps)
{
    auto p = Data::create<Probe>(RawData(QVariantMap{{"name", "Zed"}}));
    EXPECT_EQ(p->name, "Zed");
    EXPECT_EQ(p->parses, 1);
    auto q = Data::create<Probe>();
    EXPECT_EQ(q->resets, 1);
}

// Scalars count as empty whatever they hold, even true, since they have no fields to read. An XML
// element is never empty here, even without children, unlike an object without keys.
TEST(ObjectUtil, IsEmpty)
{
    EXPECT_TRUE(ObjectUtil::isEmpty(RawData()));
    EXPECT_TRUE(ObjectUtil::isEmpty(RawData::absent()));
    EXPECT_TRUE(ObjectUtil::isEmpty(RawData::scalar(true)));
    EXPECT_TRUE(ObjectUtil::isEmpty(RawData(QVariantMap{})));
    EXPECT_FALSE(ObjectUtil::isEmpty(RawData(QVariantMap{{"k", 1}})));
    EXPECT_FALSE(ObjectUtil::isEmpty(RawData(element("<empty/>"))));
}

TEST(Data, ObserversHearTheRawDataChangeAfterTheRecordHasReadIt)
{
    Probe p;
    p.init();
    QStringList heard;
    // Even an observer of the highest priority sees the record already filled.
    const ScopedListener first = p.listen(
        PropertyChangeEvent::PROPERTY_CHANGE,
        [&](Event& e) {
            const auto& change = static_cast<PropertyChangeEvent&>(e);
            heard << change.property() + ":" + p.name;
        },
        std::numeric_limits<int>::max());
    p.setRawData(RawData(QVariantMap{{"name", "Ann"}}));
    p.setRawData(RawData(QVariantMap{{"name", "Bea"}}));
    EXPECT_EQ(heard, (QStringList{"rawData:Ann", "rawData:Bea"}));
    EXPECT_EQ(p.parses, 2);
}
