/*
 * Covers the text helpers and the list helpers, the latter with shared pointers to small items.
 * Lookups compare a key that a getter takes from each item, while the edits compare the pointers
 * themselves, so two items with equal ids stay distinct. The edits are tried on a plain vector and
 * in part on an ObservableList.
 */
#include "utils/ArrayUtil.h"
#include "utils/StringUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

TEST(StringUtil, ToBoolean)
{
    // Case and surrounding white space do not matter. Empty text and a few words for false give
    // false; other text counts as true, even "no".
    const std::pair<QString, bool> rows[] = {
        {"TRUE", true},       {" t ", true},  {"False", false}, {"0", false}, {"NULL", false},
        {"undefined", false}, {"yes", true},  {"no", true},     {"2", true},  {QString(), false},
        {"", false},          {"   ", false}, {"1", true},      {"f", false}, {"\ttrue\n", true},
    };
    for (const auto& [in, out] : rows)
        EXPECT_EQ(StringUtil::toBoolean(in), out) << in.toStdString();
}

TEST(StringUtil, PadLeft)
{
    EXPECT_EQ(StringUtil::padLeft("7", 2, "0"), "07");
    EXPECT_EQ(StringUtil::padLeft("42", 2, "0"), "42");
    EXPECT_EQ(StringUtil::padLeft("123", 2, "0"), "123");
    EXPECT_EQ(StringUtil::padLeft("", 2, "0"), "00");
    EXPECT_EQ(StringUtil::padLeft("ab", 5), "   ab");
    // The padding text is added once per missing character, not cut to the width: two are missing,
    // so "ab" comes twice and the result is longer than 3.
    EXPECT_EQ(StringUtil::padLeft("7", 3, "ab"), "abab7");
}

namespace {
struct Item
{
    QString id;
    QString creator;
    std::optional<int> gameData;
};
using P = std::shared_ptr<Item>;
P item(QString id, QString creator = {}, std::optional<int> g = {})
{
    return std::make_shared<Item>(Item{std::move(id), std::move(creator), g});
}
// The getters dereference without a check, so the helpers must skip null entries before calling
// them; the games list below contains one.
auto byId = [](const P& p) { return p->id; };
auto byCreator = [](const P& p) { return p->creator; };
} // namespace

TEST(ArrayUtil, FindFindMultipleCount)
{
    std::vector<P> empty;
    EXPECT_EQ(ArrayUtil::find(empty, byId, QString("a")), nullptr);
    auto a1 = item("a"), a2 = item("a"), b = item("b");
    std::vector<P> list{a1, b, a2};
    EXPECT_EQ(ArrayUtil::find(list, byId, QString("a")), a1);
    EXPECT_EQ(ArrayUtil::find(list, byId, QString("a"), 3), nullptr);
    // The search starts at index 1 and so passes over a1, which has the same id.
    EXPECT_EQ(ArrayUtil::find(list, byId, QString("a"), 1), a2);
    EXPECT_TRUE(ArrayUtil::findMultiple(list, byId, QString("z")).empty());

    std::vector<P> games{item("1", "me"), nullptr, item("2", "other"), item("3", "me")};
    EXPECT_EQ(ArrayUtil::count(games, byCreator, QString("me")), 2);
    EXPECT_EQ(ArrayUtil::findMultiple(games, byCreator, QString("me")).size(), 2u);

    // The first item has no gameData, and an empty optional must not match 9.
    std::vector<P> mixed{item("screen"), item("game screen", {}, 9)};
    EXPECT_EQ(ArrayUtil::findInMixedArray(
                  mixed, [](const P& p) { return p->gameData; }, 9),
              mixed[1]);
    EXPECT_EQ(ArrayUtil::findInMixedArray(
                  mixed, [](const P& p) { return p->gameData; }, 9, 2),
              nullptr);
}

TEST(ArrayUtil, IdentityEdits)
{
    auto a = item("a"), b = item("b"), c = item("c");
    std::vector<P> twice{a, b, a};
    EXPECT_EQ(ArrayUtil::removeItem(twice, a), a);
    // Only the first occurrence goes; the second a stays.
    EXPECT_EQ(twice, (std::vector<P>{b, a}));
    EXPECT_EQ(ArrayUtil::removeItem(twice, c), nullptr);
    EXPECT_EQ(twice.size(), 2u);

    EXPECT_EQ(ArrayUtil::pushUnique(twice, b), b);
    EXPECT_EQ(twice, (std::vector<P>{b, a}));

    struct Row
    {
        P moved;
        int position;
        std::vector<P> expected;
    };
    // The position counts in the list without the moved item: a taken out leaves b, c, and index 2
    // is then the end. Positions outside the list are brought to the nearest end.
    const Row rows[] = {{a, 2, {b, c, a}}, {c, 0, {c, a, b}}, {a, 7, {b, c, a}}, {b, -3, {b, a, c}}};
    for (const Row& r : rows) {
        std::vector<P> abc{a, b, c};
        EXPECT_EQ(&ArrayUtil::repositionItem(abc, r.moved, r.position), &abc);
        EXPECT_EQ(abc, r.expected);
    }

    ObservableList<P> observed;
    ArrayUtil::pushUnique(observed, a);
    ArrayUtil::pushUnique(observed, a);
    EXPECT_EQ(observed.size(), 1);
    EXPECT_EQ(ArrayUtil::removeItem(observed, a), a);
    EXPECT_TRUE(observed.empty());
}
