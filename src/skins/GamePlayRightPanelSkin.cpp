/*
 * Builds the whole widget tree of the game side panel on its host and publishes the pieces as
 * named parts. One column holds the players list, the tab row, the stacked pages and the two
 * buttons, over a background kept out of the layout. The skin fills in no models and connects no
 * signals: it only creates, names and styles. Each widget is parented as it is made, so the host's
 * tree owns them all.
 */
#include "skins/GamePlayRightPanelSkin.h"

#include "panels/MainChatRoomPanel.h"
#include "primitives/Rect100.h"
#include "renderers/GamePlayRightPanelUserItemRenderer.h"
#include "renderers/InGameTabBarRenderer.h"

#include <QHBoxLayout>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// Rules of equal weight are settled by order, the last one winning. A checked button under the
// pointer matches both :hover and :checked and stays yellow, because :checked comes last; moving
// that rule up would change this.
const char* BUTTON_STYLE =
    "QPushButton { color: #F0F0F0; font-weight: bold; font-size: 13px; border: 1px solid #1E1E1E;"
    " border-radius: 4px; padding: 6px 10px; background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
    " stop:0 #6A6A6A, stop:1 #474747); }"
    "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #7A7A7A, stop:1 #555555); }"
    "QPushButton:pressed { background: #3A3A3A; }"
    "QPushButton:disabled { color: #8A8A8A; background: #414141; border-color: #353535; }"
    "QPushButton:checked { background: #CFD530; color: #202020; }";
const char* LIST_STYLE =
    "QListView { background: transparent; border: none; outline: none; }"
    "QListView::item, QListView::item:selected, QListView::item:hover { background: transparent; border: none; }";
// The zero height of add-line and sub-line takes the arrow buttons off the scroll bar, and
// min-height keeps the handle large enough to grab when the list is long.
const char* MOVES_LIST_STYLE = "QListView { background: #DADADA; border: 1px solid #2A2A2A; outline: none; }"
                               "QScrollBar:vertical { background: #3A3A3A; width: 10px; margin: 0; }"
                               "QScrollBar::handle:vertical { background: #8A8A8A; border-radius: 4px; min-height: 24px; }"
                               "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }";
} // namespace

// No state handler is defined here, so a disabled panel changes only through its children: Qt
// disables them along with it, and the buttons then take their :disabled rule.
GamePlayRightPanelSkin::GamePlayRightPanelSkin() : Skin({QStringLiteral("normal"), QStringLiteral("disabled")}) {}

void GamePlayRightPanelSkin::createParts()
{
    QWidget* panel = host();
    panel->setAttribute(Qt::WA_StyledBackground, false);
    auto* background = new Rect100(panel);
    background->setFill(QColor(0x3C, 0x3C, 0x3C));
    // Sent to the bottom of the stacking order, so that it stays behind the panel's other
    // children.
    background->lower();

    // Giving the panel as parent installs the layout on it. Qt allows one layout per widget, so
    // the host must not have one yet.
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(6, 8, 6, 8);
    column->setSpacing(6);

    // The three cards; their selection is the player to move, never the pointer's.
    auto* userList = new QListView(panel);
    userList->setObjectName(QStringLiteral("userList"));
    userList->setStyleSheet(QLatin1String(LIST_STYLE));
    userList->setSelectionMode(QAbstractItemView::NoSelection);
    userList->setFocusPolicy(Qt::NoFocus);
    userList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    userList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    userList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the view measure one item and use that size for the rest, so the rows must all be
    // equally high.
    userList->setUniformItemSizes(true);
    // The attribute goes on the viewport because that is the widget of an item view that receives
    // the mouse.
    userList->viewport()->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Room for exactly three cards plus 4 pixels. With both scroll bars off, a fourth card would
    // be cut away without a hint, so a change in the number of players must change this factor.
    userList->setFixedHeight(3 * GamePlayRightPanelUserItemRenderer::CARD_HEIGHT + 4);
    column->addWidget(userList);

    // The tab bar of the two pages.
    auto* tabBar = new QWidget(panel);
    tabBar->setObjectName(QStringLiteral("tabBar"));
    auto* tabRow = new QHBoxLayout(tabBar);
    tabRow->setContentsMargins(0, 0, 0, 0);
    tabRow->setSpacing(4);
    auto* movesTab = new InGameTabBarRenderer(tabBar);
    movesTab->setObjectName(QStringLiteral("movesTab"));
    movesTab->setLabel(QStringLiteral("Moves"));
    // Matches the pages below: a QStackedWidget shows the first page added to it, which is the
    // moves page. Reordering the pages means moving this call to the other tab.
    movesTab->setSelected(true);
    auto* chatTab = new InGameTabBarRenderer(tabBar);
    chatTab->setObjectName(QStringLiteral("chatTab"));
    chatTab->setLabel(QStringLiteral("Chat"));
    tabRow->addWidget(movesTab);
    tabRow->addWidget(chatTab);
    // The stretch takes the spare width, which keeps the tabs at the left and pushes the toggle
    // button to the right edge.
    tabRow->addStretch(1);
    auto* toggleButton = new QPushButton(QStringLiteral("\u25BE"), tabBar);
    toggleButton->setObjectName(QStringLiteral("toggleButton"));
    toggleButton->setCheckable(true);
    // The style's padding and border count within this size: 32 - 2 * 10 - 2 * 1 leaves 10 pixels
    // of width for the arrow, and 28 - 2 * 6 - 2 * 1 leaves 14 of height.
    toggleButton->setFixedSize(32, 28);
    toggleButton->setStyleSheet(QLatin1String(BUTTON_STYLE));
    tabRow->addWidget(toggleButton);
    column->addWidget(tabBar);

    auto* pages = new QStackedWidget(panel);
    pages->setObjectName(QStringLiteral("pages"));
    auto* movesNavContent = new QWidget(pages);
    movesNavContent->setObjectName(QStringLiteral("movesNavContent"));
    auto* movesColumn = new QVBoxLayout(movesNavContent);
    movesColumn->setContentsMargins(0, 0, 0, 0);
    auto* historyList = new QListView(movesNavContent);
    historyList->setObjectName(QStringLiteral("historyList"));
    historyList->setStyleSheet(QLatin1String(MOVES_LIST_STYLE));
    historyList->setSelectionMode(QAbstractItemView::NoSelection);
    historyList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    historyList->setFocusPolicy(Qt::NoFocus);
    historyList->setUniformItemSizes(true);
    historyList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    historyList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    movesColumn->addWidget(historyList);
    pages->addWidget(movesNavContent);

    auto* chatNavContent = new QWidget(pages);
    chatNavContent->setObjectName(QStringLiteral("chatNavContent"));
    auto* chatColumn = new QVBoxLayout(chatNavContent);
    chatColumn->setContentsMargins(0, 0, 0, 0);
    auto* chatRoomPanel = new MainChatRoomPanel(chatNavContent);
    chatRoomPanel->setObjectName(QStringLiteral("gameChatRoomPanel"));
    chatRoomPanel->setMinimumHeight(0); // a page of the side panel, not a screen of its own
    chatColumn->addWidget(chatRoomPanel);
    pages->addWidget(chatNavContent);
    // The stretch factor of 1 gives the pages the height left over by the list, the tabs and the
    // buttons.
    column->addWidget(pages, 1);

    // Made without a parent; addLayout() below hands it to the column. The buttons have the panel
    // as parent from the start.
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(8);
    auto* resignButton = new QPushButton(QStringLiteral("Resign"), panel);
    resignButton->setObjectName(QStringLiteral("resignButton"));
    resignButton->setStyleSheet(QLatin1String(BUTTON_STYLE));
    auto* drawButton = new QPushButton(QStringLiteral("Draw"), panel);
    drawButton->setObjectName(QStringLiteral("drawButton"));
    drawButton->setStyleSheet(QLatin1String(BUTTON_STYLE));
    // Draw starts disabled, and the skin never enables it.
    drawButton->setEnabled(false);
    buttons->addWidget(resignButton);
    buttons->addWidget(drawButton);
    column->addLayout(buttons);

    // The part names are the keys for part() lookups and mostly equal the object names, but the
    // chat panel's part is "chatRoomPanel" while its object name is "gameChatRoomPanel".
    addPart(QStringLiteral("background"), background);
    addPart(QStringLiteral("userList"), userList);
    addPart(QStringLiteral("tabBar"), tabBar);
    addPart(QStringLiteral("movesTab"), movesTab);
    addPart(QStringLiteral("chatTab"), chatTab);
    addPart(QStringLiteral("toggleButton"), toggleButton);
    addPart(QStringLiteral("pages"), pages);
    addPart(QStringLiteral("movesNavContent"), movesNavContent);
    addPart(QStringLiteral("historyList"), historyList);
    addPart(QStringLiteral("chatNavContent"), chatNavContent);
    addPart(QStringLiteral("chatRoomPanel"), chatRoomPanel);
    addPart(QStringLiteral("resignButton"), resignButton);
    addPart(QStringLiteral("drawButton"), drawButton);
}
