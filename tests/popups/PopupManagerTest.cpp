// The dialog manager on the real main view: registry, stack, groups, transitions, the layer.
#include "ui/MainViewHarness.h"

#include "popups/Popup.h"
#include "popups/PopupManager.h"

#include <QCoreApplication>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace ui_test;

namespace {

// Builds a dialog with one OK button that closes it. The dialog is the context object of the
// connection, so the handler goes away together with it.
Popup* makeFramed(const QString& title)
{
    auto* p = new Popup();
    p->setTitle(title);
    auto* button = new QPushButton(QStringLiteral("OK"), p->contentGroup());
    button->setObjectName(QStringLiteral("okButton"));
    QObject::connect(button, &QPushButton::clicked, p, [p] { p->close(); });
    p->contentLayout()->addWidget(button);
    return p;
}

// Wraps the manager of a real main view. Removal happens in two steps that the tests drive
// separately: finishTweens() ends the hide transition and flushDeletes() then carries out the
// deferred deletion.
struct PopupManagerTest : MainViewFixture
{
    PopupManager* pm() const { return view->popupManager(); }

    // The name serves as both registry key and title. The factory matters only when no dialog of
    // that name is registered; otherwise the existing instance is returned.
    Popup* show(const QString& name, bool stacks = false, int group = 0)
    {
        return pm()->displayPopup(
            name, [name] { return makeFramed(name); }, true, true, stacks, group);
    }
    void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Names run from the bottom of the stack to the top.
    QStringList stackNames() const
    {
        QStringList out;
        for (Popup* p : pm()->popupStack())
            out << pm()->properties(p)->popupName;
        return out;
    }
};

} // namespace

// Follows one name through its life: shown, shown again, closed, reopened, destroyed and made
// anew. Closing keeps the instance for reuse, while destroying frees the name at once and the
// widget only after its hide.
TEST_F(PopupManagerTest, ShowReuseDestroyCycle)
{
    Popup* first = show("a");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parentWidget(), view->popupLayer());
    EXPECT_GT(Tweens::runningCountOf(first), 0) << "the show transition runs";
    finishTweens();
    EXPECT_TRUE(pm()->isShown(first));
    EXPECT_EQ(first->graphicsEffect(), nullptr) << "the fade's effect goes at its end";

    EXPECT_EQ(show("a"), first) << "a second show of the name reuses the instance";
    EXPECT_EQ(pm()->popupStack().size(), 1);

    pm()->closePopup(first);
    EXPECT_TRUE(pm()->isHiding(first));
    finishTweens();
    EXPECT_TRUE(first->isHidden());
    EXPECT_TRUE(pm()->isRegistered(first)) << "a closed dialog stays registered";
    EXPECT_EQ(show("a"), first);
    finishTweens();

    QPointer<Popup> guard(first);
    pm()->destroyPopup(first);
    EXPECT_FALSE(pm()->isRegistered(first));
    // Flushing before the transition ends proves that the deletion has not even been requested
    // yet.
    flushDeletes();
    EXPECT_TRUE(guard) << "not deleted before its hide ends";
    finishTweens();
    flushDeletes();
    EXPECT_FALSE(guard);
    Popup* second = show("a");
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(pm()->registeredNames(), QStringList{"a"});
}

// Both kinds of second dialog end up on the stack above the first; the difference is whether the
// first stays visible under it. Only a covered dialog needs its show transition again when the
// upper one closes.
TEST_F(PopupManagerTest, StackingTable)
{
    struct Row
    {
        const char* what;
        bool secondStacks;
        bool firstShownUnderSecond;
        bool firstShowRunsAgainOnClose;
    };
    const Row rows[] = {
        {"a stacking dialog opens over the first", true, true, false},
        {"a dialog that does not stack covers the first", false, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Popup* first = show("first");
        finishTweens();
        Popup* second = show("second", row.secondStacks);
        finishTweens();
        EXPECT_EQ(stackNames(), (QStringList{"first", "second"}));
        EXPECT_EQ(pm()->isShown(first), row.firstShownUnderSecond);
        EXPECT_TRUE(pm()->isShown(second));

        // The stack changes immediately, but the widget is hidden only when its transition has
        // finished, hence the later check.
        pm()->closePopup(second);
        EXPECT_EQ(stackNames(), QStringList{"first"});
        EXPECT_TRUE(pm()->isShown(first));
        // Must be read before the tweens are finished, as the count would be zero for both rows
        // afterwards.
        EXPECT_EQ(Tweens::runningCountOf(first) > 0, row.firstShowRunsAgainOnClose);
        finishTweens();
        EXPECT_TRUE(second->isHidden());
        // Clears the registry, so the next row builds fresh dialogs instead of reusing these.
        pm()->hideAllPopups();
        finishTweens();
        flushDeletes();
        EXPECT_TRUE(pm()->registeredNames().isEmpty());
    }
}

// The first close hides the dialog and keeps it registered. A second close, on a dialog already
// closed, removes it for good.
TEST_F(PopupManagerTest, CloseOfAClosedDialogDestroysIt)
{
    QPointer<Popup> p = show("a");
    finishTweens();
    p->close();
    finishTweens();
    EXPECT_TRUE(pm()->isRegistered(p));
    p->close();
    EXPECT_FALSE(pm()->isRegistered(p));
    finishTweens();
    flushDeletes();
    EXPECT_FALSE(p);
}

// Showing a name while its dialog is still fading out has to cancel the hide. Otherwise the end of
// the old transition would take away a dialog that was just asked for.
TEST_F(PopupManagerTest, ShownAgainDuringItsHideStays)
{
    Popup* p = show("error");
    finishTweens();
    p->close();
    ASSERT_TRUE(pm()->isHiding(p));
    EXPECT_EQ(show("error"), p);
    EXPECT_FALSE(pm()->isHiding(p));
    finishTweens();
    EXPECT_FALSE(p->isHidden()) << "the stopped hide does not take it off the layer";
    EXPECT_TRUE(pm()->isShown(p));
    EXPECT_EQ(pm()->top(), p);
}

// The log-in dialog does not stack, so it covers the profile. Destroying the group makes the
// profile the top at once and shows it again.
TEST_F(PopupManagerTest, DestroyingBringsBackACoveredTop)
{
    Popup* profile = show("profile");
    finishTweens();
    show("login", false, PopupManager::POPUP_GORUP_LOGIN);
    finishTweens();
    EXPECT_FALSE(pm()->isShown(profile));
    pm()->destroyAllpopupsOfGroup(PopupManager::POPUP_GORUP_LOGIN);
    EXPECT_EQ(pm()->top(), profile);
    finishTweens();
    EXPECT_TRUE(pm()->isShown(profile));
}

TEST_F(PopupManagerTest, GroupsAreDestroyedWithTheirExceptions)
{
    show("login", false, 1);
    show("register", false, 1);
    show("conflict", false, 1);
    show("profile", false, 0);
    show("drawA", false, 2);
    show("error", true, 37707);
    finishTweens();
    // Exceptions are given by name: of the three dialogs in group 1 only "login" survives, and
    // those of other groups keep their order.
    pm()->destroyAllpopupsOfGroup(1, {"login"});
    EXPECT_EQ(pm()->registeredNames(), (QStringList{"login", "profile", "drawA", "error"}));
    pm()->destroyAllpopupsOfGroup(2);
    EXPECT_EQ(pm()->registeredNames(), (QStringList{"login", "profile", "error"}));
    pm()->hideAllPopups();
    // This call also empties the registry, so it destroys the dialogs rather than just hiding
    // them. The widgets are gone from the layer only after the tweens and the flush.
    EXPECT_TRUE(pm()->registeredNames().isEmpty());
    EXPECT_TRUE(pm()->popupStack().isEmpty());
    finishTweens();
    flushDeletes();
    EXPECT_TRUE(view->popupLayer()->findChildren<Popup*>().isEmpty());
}

// A dialog's own button may destroy it, and its handler must still be able to use the dialog until
// it returns.
TEST_F(PopupManagerTest, DestroyInsideItsOwnHandlerDeletesLater)
{
    Popup* p = show("notice");
    finishTweens();
    QPointer<Popup> guard(p);
    auto* ok = p->findChild<QPushButton*>("okButton");
    // Removes the closing handler that makeFramed() attached, so only the one below runs on the
    // click.
    QObject::disconnect(ok, nullptr, nullptr, nullptr);
    QObject::connect(ok, &QPushButton::clicked, p, [this, p] {
        pm()->hideAllPopups();
        p->setTitle(QStringLiteral("still alive")); // the handler goes on after the destroy
    });
    QTest::mouseClick(ok, Qt::LeftButton);
    flushDeletes();
    ASSERT_TRUE(guard);
    EXPECT_EQ(guard->title(), "still alive");
    finishTweens();
    flushDeletes();
    EXPECT_FALSE(guard);
}

TEST_F(PopupManagerTest, ResizeRecentresShownAndHiddenDialogs)
{
    Popup* shown = show("shown");
    finishTweens();
    // Stacks, so the first dialog stays visible; closing this one then leaves one shown and one
    // hidden but registered dialog for the resize.
    Popup* covered = show("covered-by-nothing", true);
    finishTweens();
    pm()->closePopup(covered);
    finishTweens();
    ASSERT_TRUE(covered->isHidden());
    // Moves it off centre first, or the check could pass without any recentring.
    shown->setHomePos(QPoint(3, 3));
    view->resize(1000, 700);
    const QPoint centre(500, 350);
    for (Popup* p : {shown, covered}) {
        // A hidden widget may not have been laid out to its final size, so its size hint is used
        // instead.
        const QSize size = p->isHidden() ? p->sizeHint() : p->size();
        const QPoint c = p->homePos() + QPoint(size.width() / 2, size.height() / 2);
        // The tolerance absorbs integer halving: a width of 301 gives 150, not 150.5.
        EXPECT_LE((c - centre).manhattanLength(), 2) << pm()->properties(p)->popupName.toStdString();
    }
}

// The layer spans the view, so it has to ignore the mouse while empty and catch it while a modal
// dialog is open.
TEST_F(PopupManagerTest, ModalDialogBlocksInputBeneathAndTakesTheFocus)
{
    QWidget* layer = view->popupLayer();
    EXPECT_TRUE(layer->testAttribute(Qt::WA_TransparentForMouseEvents)) << "an empty layer lets input through";
    Popup* p = show("modal");
    finishTweens();
    EXPECT_FALSE(layer->testAttribute(Qt::WA_TransparentForMouseEvents));
    QWidget* blocker = pm()->blockerOf(p);
    ASSERT_NE(blocker, nullptr);
    // A point near the corner, away from the centred dialog, hits the blocker and not the view
    // beneath it.
    EXPECT_EQ(view->childAt(QPoint(5, 5)), blocker);
    QWidget* focus = view->window()->focusWidget();
    EXPECT_TRUE(focus == p || p->isAncestorOf(focus));
    p->close();
    finishTweens();
    EXPECT_TRUE(layer->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The old blocker is compared by address only, as it may already be deleted.
    EXPECT_NE(view->childAt(QPoint(5, 5)), blocker);
}

TEST_F(PopupManagerTest, DraggedDialogKeepsItsTitleBarInTheWindow)
{
    Popup* p = show("drag");
    finishTweens();
    QWidget* drag = p->dragArea();
    ASSERT_NE(drag, nullptr);
    const QPoint grab(20, 10);
    QTest::mousePress(drag, Qt::LeftButton, {}, grab);
    // Built by hand to carry a global position 5000 pixels away in both directions with the left
    // button held. Without a limit the dialog would leave the window entirely.
    QMouseEvent move(QEvent::MouseMove, QPointF(grab), drag->mapToGlobal(QPointF(grab)) + QPointF(5000, 5000), Qt::NoButton,
                     Qt::LeftButton, {});
    QCoreApplication::sendEvent(drag, &move);
    // The drag area is mapped into view coordinates, so the test measures where it ended up and
    // not the position that was asked for.
    const QRect area(drag->mapTo(view.get(), QPoint(0, 0)), drag->size());
    EXPECT_TRUE(view->rect().contains(area)) << "drag area at " << area.x() << "," << area.y();
    QTest::mouseRelease(drag, Qt::LeftButton, {}, grab);
    EXPECT_FALSE(p->isDragging());
}

TEST_F(PopupManagerTest, CloseButtonRunsTheDefaultCloseFunction)
{
    Popup* p = show("a");
    finishTweens();
    ASSERT_NE(p->closeButton(), nullptr);
    int redirected = 0;
    // Replaces what the close button does, so closing becomes the replacement's own decision; this
    // one only counts.
    p->setDefaultCloseFunction([&] { ++redirected; });
    QTest::mouseClick(p->closeButton(), Qt::LeftButton);
    EXPECT_EQ(redirected, 1);
    EXPECT_TRUE(pm()->isShown(p)) << "the redirected action need not close";
    p->setShowCloseButton(false);
    EXPECT_TRUE(p->closeButton()->isHidden());
}

// Keyboard focus must not wander from the dialog to the controls of the view behind it.
TEST_F(PopupManagerTest, TabGoesRoundTheDialogsOwnControls)
{
    Popup* p = pm()->displayPopup("form", [] {
        auto* popup = makeFramed("form");
        auto* first = new QLineEdit(popup->contentGroup());
        first->setObjectName("first");
        popup->contentLayout()->insertWidget(0, first);
        // Focus given to the dialog passes on to the line edit, which is why that field holds it
        // right after showing.
        popup->setFocusProxy(first);
        return static_cast<Popup*>(popup);
    });
    finishTweens();
    QWidget* window = view->window();
    ASSERT_EQ(window->focusWidget(), p->findChild<QLineEdit*>("first"));
    for (int i = 0; i < 5; ++i) {
        // Each Tab goes to whichever widget has the focus now, so the walk continues from where
        // the last step ended.
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
        QWidget* focus = window->focusWidget();
        EXPECT_TRUE(p->isAncestorOf(focus)) << "step " << i << ": " << (focus ? focus->objectName().toStdString() : "none");
    }
}

TEST_F(PopupManagerTest, QtsOwnCloseOfTheWidgetGoesThroughTheManager)
{
    Popup* p = show("a");
    finishTweens();
    // QWidget::close() is not virtual, so the cast calls Qt's version, which reaches the dialog
    // through a close event.
    static_cast<QWidget*>(p)->close();
    EXPECT_TRUE(pm()->popupStack().isEmpty()) << "it left the stack like any close";
    finishTweens();
    EXPECT_TRUE(p->isHidden());
    EXPECT_TRUE(view->popupLayer()->testAttribute(Qt::WA_TransparentForMouseEvents)) << "no blocker left behind";
}

TEST_F(PopupManagerTest, ADialogThatGrowsIsCentredAgain)
{
    Popup* p = show("growing");
    finishTweens();
    // Worked out anew on each call from the home position and the current size, so it follows the
    // dialog as it grows.
    auto centre = [p] { return p->homePos() + QPoint(p->width() / 2, p->height() / 2); };
    const QPoint before = centre();
    auto* body = new QLabel(QStringLiteral("line\nline\nline\nline\nline\nline\nline\nline"), p->contentGroup());
    p->contentLayout()->addWidget(body);
    // Taken before the posted layout request is handled, so it is still the old height.
    const int heightBefore = p->height();
    QCoreApplication::sendPostedEvents(); // the layout runs
    ASSERT_GT(p->height(), heightBefore);
    EXPECT_LE((centre() - before).manhattanLength(), 2);
}
