#include "components/ChatMessagesList.h"

#include "chat/ChatRoom.h"
#include "primitives/Bitmaps.h"
#include "renderers/ChatMessageRenderer.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

struct ChatMessagesListTest : ::testing::Test
{
    ChatRoom room{QStringLiteral("1"), QStringLiteral("Room")};
    UserPtr ann = std::make_shared<User>(QStringLiteral("a"), QStringLiteral("Ann"));
    UserPtr bob = std::make_shared<User>(QStringLiteral("b"), QStringLiteral("Bob"));
    ChatMessagesModel model;
    ChatMessageDelegate delegate;
    ChatMessagesList list;
    int said = 0;

    void SetUp() override
    {
        Bitmaps::init();
        model.setList(&room.messages());
        list.setItemDelegate(&delegate);
        list.setModel(&model);
        list.resize(320, 200);
        list.show();
        QCoreApplication::processEvents(); // the first layout at the shown size
    }
    void TearDown() override { model.setList(nullptr); }
    void say(int n = 1)
    {
        for (int i = 0; i < n; ++i, ++said)
            room.addMessage(QStringLiteral("message %1").arg(said), said % 3 ? ann : bob);
    }
    QScrollBar* bar() const { return list.verticalScrollBar(); }
    bool atBottom() const { return bar()->value() == bar()->maximum(); }
};

TEST_F(ChatMessagesListTest, FollowsAtTheBottomStaysWhenScrolledUpFollowsAgainAtTheBottom)
{
    say(2);
    EXPECT_EQ(bar()->maximum(), 0) << "two rows fit";
    EXPECT_TRUE(list.stickToBottom());

    while (bar()->maximum() == 0)
        say();
    EXPECT_TRUE(atBottom()) << "the bar's first appearance jumps to the bottom";
    say(5);
    EXPECT_GT(bar()->maximum(), 0);
    EXPECT_TRUE(atBottom()) << "following while at the bottom";

    bar()->triggerAction(QAbstractSlider::SliderPageStepSub); // the reader scrolls up
    const int readerAt = bar()->value();
    ASSERT_LT(readerAt, bar()->maximum());
    say(4);
    EXPECT_EQ(bar()->value(), readerAt) << "arriving messages do not move the list";
    EXPECT_FALSE(list.stickToBottom());

    bar()->triggerAction(QAbstractSlider::SliderToMaximum); // back to the bottom
    say(3);
    EXPECT_TRUE(atBottom()) << "following again";
    EXPECT_TRUE(list.stickToBottom());
    EXPECT_EQ(list.rowCount(), room.messages().size());
}

TEST_F(ChatMessagesListTest, RowsFollowTheModelAndTheLastRowEndsTheContent)
{
    say(30);
    ASSERT_EQ(list.rowCount(), 30);
    int total = 0;
    for (int row = 0; row < list.rowCount(); ++row)
        total += list.visualRect(row).height();
    EXPECT_EQ(total, list.contentHeight());
    EXPECT_EQ(bar()->maximum(), list.contentHeight() - list.viewport()->height());
    // The bottom row touches the bottom of the viewport when following.
    EXPECT_EQ(list.visualRect(29).bottom() + 1, list.viewport()->height());
    // Hit testing finds each row by its rectangle.
    const QRect r = list.visualRect(27);
    EXPECT_EQ(list.rowAt(r.center()), 27);
    EXPECT_EQ(list.rowAt(QPoint(5, list.visualRect(29).bottom() + 1)), -1);
}

TEST_F(ChatMessagesListTest, DroppingTheOldestRowKeepsTheReaderOnTheSameMessage)
{
    say(ChatRoom::MAX_MESSAGES);
    bar()->setValue(bar()->maximum() / 2); // the reader is somewhere in the middle
    bar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    const int topRow = list.rowAt(QPoint(5, 0));
    ASSERT_GE(topRow, 1);
    const MessagePtr shown = model.at(topRow);
    const int offset = list.visualRect(topRow).top();

    // The room drops its two oldest messages; the second of them was the only one before a
    // message without a header of its own (the same sender twice).
    ChatMessageRenderer before;
    before.setData(model.at(2));
    ASSERT_FALSE(before.showMessageHeader());
    before.setData(nullptr);
    say(2);
    QCoreApplication::processEvents(); // the first row is measured again once the drop is over
    ASSERT_EQ(room.messages().size(), ChatRoom::MAX_MESSAGES);
    ASSERT_EQ(list.rowCount(), ChatRoom::MAX_MESSAGES);
    const int nowTop = list.rowAt(QPoint(5, 0));
    ASSERT_GE(nowTop, 0);
    EXPECT_EQ(model.at(nowTop), shown);
    EXPECT_EQ(list.visualRect(nowTop).top(), offset);

    // The new first row lost its predecessor: it shows its header, and the heights still add up.
    ChatMessageRenderer cell;
    cell.setData(model.at(0));
    EXPECT_TRUE(cell.showMessageHeader());
    EXPECT_EQ(list.visualRect(0).height(), cell.heightFor(list.viewport()->width()));
    int total = 0;
    for (int row = 0; row < list.rowCount(); ++row)
        total += list.visualRect(row).height();
    EXPECT_EQ(total, list.contentHeight());
}

} // namespace
