// Scroll bars, scrollers, list frames and the tab bar on real Qt views.
#include "skins/ControlSkins.h"
#include "skins/ListSkins.h"
#include "skins/InputSkins.h"
#include "skins/ScrollSkins.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringListModel>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
// Null when the host wears no skin or one of another class, so one check covers both.
template <typename T> T* skinOf(QWidget* host)
{
    return qobject_cast<T*>(SkinBinding::skinOf(host));
}

// ASSERT_TRUE needs a void function, and its failure leaves only this helper: the calling test
// goes on. Registering on each call frees the tests from any order among themselves.
void bind(QWidget* host, const char* kind)
{
    ControlSkins::registerAll();
    ASSERT_TRUE(SkinBinding::bind(host, QString::fromLatin1(kind)));
}

QStringList rows(int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QStringLiteral("row %1").arg(i);
    return out;
}
} // namespace

TEST(ScrollSkins, EmptyRangeHidesTheThumbAndTheBarTakesNoFocus)
{
    // The horizontal bar wears VScrollBarSkin too; the class serves both directions.
    for (Qt::Orientation o : {Qt::Vertical, Qt::Horizontal}) {
        QScrollBar bar(o);
        bar.resize(o == Qt::Vertical ? QSize(14, 200) : QSize(200, 14));
        // A range from 0 to 0 leaves nothing to scroll. Raising the maximum to 50 must bring the
        // thumb back on the same binding.
        bar.setRange(0, 0);
        bind(&bar, "ScrollBar");
        auto* skin = skinOf<VScrollBarSkin>(&bar);
        QWidget* track = skin->part(QStringLiteral("track"));
        QWidget* thumb = skin->part(QStringLiteral("thumb"));
        ASSERT_TRUE(track && thumb);
        EXPECT_EQ(skin->currentState(), "inactive");
        // isVisibleTo asks whether the part would show if the bar did, so the bar itself need not
        // be shown.
        EXPECT_FALSE(thumb->isVisibleTo(&bar));
        EXPECT_TRUE(track->isVisibleTo(&bar));
        bar.setRange(0, 50);
        EXPECT_EQ(skin->currentState(), "normal");
        EXPECT_TRUE(thumb->isVisibleTo(&bar));
        bar.setEnabled(false);
        EXPECT_EQ(skin->currentState(), "disabled");
        EXPECT_TRUE(thumb->isVisibleTo(&bar)) << "disabled changes nothing";
        // The cast gives the list one element type; a QScrollBar pointer beside QWidget pointers
        // would not deduce.
        for (QWidget* w : {static_cast<QWidget*>(&bar), track, thumb})
            EXPECT_EQ(w->focusPolicy(), Qt::NoFocus);
    }
}

TEST(ScrollSkins, ThumbIsNeverSmallerThan15AndHasNoArrowButtons)
{
    ControlSkins::install();
    QScrollBar bar(Qt::Vertical);
    bar.resize(14, 300);
    // In proportion the thumb would be about 300 * 1 / 100001 = 0.003 pixels high, so the height
    // measured below is the skin's minimum.
    bar.setRange(0, 100000);
    bar.setPageStep(1);
    bind(&bar, "ScrollBar");
    QWidget* thumb = SkinBinding::skinOf(&bar)->part(QStringLiteral("thumb"));
    EXPECT_GE(thumb->height(), 15);
    EXPECT_GE(thumb->width(), 10);
    bar.setValue(0);
    // One pixel stays free at each end: y is 1 at the minimum, and at the maximum the thumb's last
    // row is 300 - 2 = 298, where the bar's own last row is 299.
    EXPECT_EQ(thumb->y(), 1) << "the thumb starts at the bar's top: no arrow above it";
    bar.setValue(bar.maximum());
    EXPECT_EQ(thumb->geometry().bottom(), bar.height() - 2);
    // A press at the very top pages up rather than stepping by an arrow.
    bar.setSingleStep(1);
    // Page and single step differ by a factor of 1000, so the value tells which one happened:
    // 50000 - 1000 = 49000 for a page, 49999 for a single step.
    bar.setPageStep(1000);
    bar.setValue(50000);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(7, 2));
    EXPECT_EQ(bar.value(), 49000);
}

TEST(ScrollSkins, TabNeverStopsOnAScrollBar)
{
    ControlSkins::install();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QLineEdit(&window);
    auto* bar = new QScrollBar(Qt::Horizontal, &window);
    bar->setRange(0, 10);
    auto* last = new QLineEdit(&window);
    layout->addWidget(first);
    layout->addWidget(bar);
    layout->addWidget(last);
    bind(bar, "ScrollBar");
    window.show();
    QApplication::setActiveWindow(&window);
    // QApplication::focusWidget is null while no window of the program is active, so the keys must
    // wait for the activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    first->setFocus();
    // With two stops in the chain, four presses go round it twice and pass the bar's place from
    // both line edits.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        EXPECT_TRUE(now == first || now == last) << (now ? now->metaObject()->className() : "none");
    }
}

TEST(ScrollSkins, ScrollerMakesBothBarsFromItsFactories)
{
    QListView view;
    auto* model = new QStringListModel(rows(3), &view);
    view.setModel(model);
    bind(&view, "Scroller");
    EXPECT_EQ(view.verticalScrollBar()->objectName(), "ScrollerSkinInnerClass0");
    EXPECT_EQ(view.horizontalScrollBar()->objectName(), "ScrollerSkinInnerClass1");
    EXPECT_TRUE(qobject_cast<VScrollBarSkin*>(SkinBinding::skinOf(view.verticalScrollBar())));
    EXPECT_TRUE(qobject_cast<VScrollBarSkin*>(SkinBinding::skinOf(view.horizontalScrollBar())));
    // The factories also work on a skin that is bound to no host. The holder becomes the parent of
    // both bars and deletes them.
    ScrollerSkin skin;
    QWidget holder;
    QScrollBar* vertical = skin.verticalScrollBarFactory();
    QScrollBar* horizontal = skin.horizontalScrollBarFactory();
    vertical->setParent(&holder);
    horizontal->setParent(&holder);
    // Showing a parent shows the children that were not hidden explicitly, so a vertical bar that
    // stays invisible was hidden by its factory.
    holder.show();
    EXPECT_FALSE(vertical->isVisible()) << "the vertical bar is hidden when made";
    EXPECT_TRUE(horizontal->isVisible());
}

TEST(ListSkins, ScrollingListsShowTheirBarOnlyWhenTheRowsOutgrowTheView)
{
    // Where scrolls is false, the bar must stay hidden even when the rows overflow.
    struct
    {
        const char* kind;
        bool scrolls;
    } table[] = {{"List.moves", true},           {"List.mainMenu", true},
                 {"List.gamePlayUsers", false},  {"List.customGameUsers", false},
                 {"List.gameEndedUsers", false}, {"List.gamesButtonBar", false}};
    for (const auto& row : table) {
        QListView view;
        auto* model = new QStringListModel(rows(2), &view);
        view.setModel(model);
        view.resize(200, 120);
        bind(&view, row.kind);
        view.show();
        // Layout and the decision about the bar may wait in the event queue, so it is emptied
        // before each look.
        QApplication::processEvents();
        EXPECT_FALSE(view.verticalScrollBar()->isVisible()) << row.kind << ": the rows fit";
        // Sixty rows outgrow a height of 120 at any row height above 2 pixels, so the result does
        // not depend on the font.
        model->setStringList(rows(60));
        QApplication::processEvents();
        EXPECT_EQ(view.verticalScrollBar()->isVisible(), row.scrolls) << row.kind;
        EXPECT_FALSE(view.horizontalScrollBar()->isVisible()) << row.kind;
        auto* skin = skinOf<ListSkinBase>(&view);
        ASSERT_TRUE(skin) << row.kind;
        // The view's own viewport serves as this part; the skin makes no widget for it.
        EXPECT_EQ(skin->part(QStringLiteral("dataGroup")), view.viewport()) << row.kind;
        EXPECT_EQ(skin->lookOf("disabled"), skin->lookOf("normal")) << row.kind;
    }
}

TEST(ListSkins, OnlyTheMovesHistoryHandsOutItsScroller)
{
    QListView moves, menu;
    // Each model is a child of its view and is deleted with it.
    for (QListView* v : {&moves, &menu})
        v->setModel(new QStringListModel(rows(80), v));
    moves.resize(200, 100);
    bind(&moves, "List.moves");
    bind(&menu, "List.mainMenu");
    // The part is the view itself, not a wrapper around it, which is why the cast to
    // QAbstractScrollArea below reaches its bar.
    QWidget* scroller = SkinBinding::skinOf(&moves)->part(QStringLiteral("scroller"));
    ASSERT_EQ(scroller, &moves);
    EXPECT_FALSE(SkinBinding::skinOf(&menu)->part(QStringLiteral("scroller")));
    // The side panel moves the history's bar to its end.
    moves.show();
    QApplication::processEvents();
    QScrollBar* bar = qobject_cast<QAbstractScrollArea*>(scroller)->verticalScrollBar();
    // Without this the last check would hold trivially, with value and maximum both 0.
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST(ListSkins, TabBarShowsItsOpaqueBackgroundWhereNoTabCoversIt)
{
    QTabBar bar;
    bar.addTab(QStringLiteral("Players"));
    // The single tab keeps its natural width and leaves the rest of the 400 pixels bare.
    bar.setExpanding(false);
    bar.resize(400, 30);
    bind(&bar, "TabBar");
    auto* skin = skinOf<TabBarSkin>(&bar);
    ASSERT_TRUE(skin);
    EXPECT_EQ(TabBarSkin::backgroundColor(), QColor(0xB5, 0xB5, 0xB5));
    const QImage shot = bar.grab().toImage();
    // A spot near the right edge, beyond the tab. It is measured from the image's size, so a
    // device pixel ratio above 1 does not shift it.
    EXPECT_EQ(QColor(shot.pixel(shot.width() - 2, shot.height() / 2)), QColor(0xB5, 0xB5, 0xB5));
    bar.setEnabled(false);
    const QImage disabled = bar.grab().toImage();
    EXPECT_EQ(QColor(disabled.pixel(disabled.width() - 2, disabled.height() / 2)), QColor(0xB5, 0xB5, 0xB5));
}

TEST(ControlSkins, DeclarationsChooseTheKindInOnePlace)
{
    ControlSkins::registerAll();
    QWidget dialog;
    auto* close = new QWidget(&dialog);
    close->setObjectName(QStringLiteral("closeButton"));
    auto* named = new QLineEdit(&dialog);
    named->setObjectName(QStringLiteral("messageInput"));
    auto* plain = new QLineEdit(&dialog);
    auto* declared = new QLineEdit(&dialog);
    // This edit differs from the plain one only by the property, which alone turns TextInput into
    // TextInput.flat.
    declared->setProperty("skinKind", QStringLiteral("TextInput.flat"));
    auto* list = new QListView(&dialog);
    list->setObjectName(QStringLiteral("userList")); // only named lists of known hosts
    auto* ok = new QPushButton(&dialog);
    ok->setObjectName(QStringLiteral("okButton"));
    auto* cancel = new QPushButton(&dialog);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    auto* other = new QPushButton(&dialog);
    auto* notAPushButton = new QWidget(&dialog);
    notAPushButton->setObjectName(QStringLiteral("okButton"));
    // An empty kind means no skin. The class counts as well as the name: okButton on a plain
    // QWidget yields nothing, while closeButton on one yields Button.close. A push button without
    // a known name falls back to Button.tilt.
    struct
    {
        QWidget* widget;
        const char* kind;
    } table[] = {{close, "Button.close"},
                 {named, "TextInput.flat"},
                 {plain, "TextInput"},
                 {declared, "TextInput.flat"},
                 {list, ""},
                 {&dialog, ""},
                 {ok, "Button.upTilt"},
                 {cancel, "Button.downTilt"},
                 {other, "Button.tilt"},
                 {notAPushButton, ""}};
    for (const auto& row : table)
        EXPECT_EQ(ControlSkins::kindFor(row.widget), QString(row.kind)) << row.kind;
    QLineEdit lone; // no parent to ask about
    EXPECT_EQ(ControlSkins::kindFor(&lone), "TextInput");
    // One call on the dialog reaches its children; the list, which has no kind, stays without a
    // skin.
    ControlSkins::apply(&dialog);
    EXPECT_TRUE(qobject_cast<FlatTextInputSkin*>(SkinBinding::skinOf(named)));
    EXPECT_TRUE(qobject_cast<TextInputSkin*>(SkinBinding::skinOf(plain)));
    EXPECT_FALSE(SkinBinding::skinOf(list));
    // Applying again keeps the skins already worn.
    Skin* before = SkinBinding::skinOf(plain);
    ControlSkins::apply(&dialog);
    EXPECT_EQ(SkinBinding::skinOf(plain), before);
}

TEST(ListSkins, MainMenuOfCellsScrollsInAScrollerPutInItsPlace)
{
    ControlSkins::registerAll();
    QWidget panel;
    auto* column = new QVBoxLayout(&panel);
    column->setContentsMargins(0, 0, 0, 0);
    auto* list = new QWidget(&panel); // lays out its cells itself, like the main menu
    auto* cells = new QVBoxLayout(list);
    // Seven cells of 70 pixels need 490 plus margins and spacing, which fits a panel of 700 but
    // not one of 300.
    for (int i = 0; i < 7; ++i) {
        auto* cell = new QWidget(list);
        cell->setFixedHeight(70);
        cells->addWidget(cell);
    }
    column->addWidget(list);
    bind(list, "List.mainMenu");
    // QScrollArea puts its content into its viewport, so the area is the list's grandparent.
    auto* scroller = qobject_cast<QScrollArea*>(list->parentWidget()->parentWidget());
    ASSERT_TRUE(scroller);
    EXPECT_EQ(scroller->widget(), list);
    // The scroller takes over the list's index in the layout, so the order among neighbours would
    // hold.
    EXPECT_EQ(column->indexOf(scroller), 0);
    EXPECT_FALSE(SkinBinding::skinOf(list)->part(QStringLiteral("scroller"))) << "the list never sees it";
    // With a plain widget as host, this part is the host itself; there is no viewport to hand out.
    EXPECT_EQ(SkinBinding::skinOf(list)->part(QStringLiteral("dataGroup")), list);
    panel.resize(300, 700);
    panel.show();
    QApplication::processEvents();
    EXPECT_FALSE(scroller->verticalScrollBar()->isVisible()) << "the entries fit";
    panel.resize(300, 300);
    QApplication::processEvents();
    EXPECT_TRUE(scroller->verticalScrollBar()->isVisible());
    EXPECT_EQ(scroller->verticalScrollBar()->objectName(), "ScrollerSkinInnerClass0");
}
