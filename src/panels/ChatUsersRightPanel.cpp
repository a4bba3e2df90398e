/*
 * Lists a chat room's members by pointing a list model at the room's own user list, with a
 * delegate drawing the rows. Binding a room swaps the list under the model, while the view and
 * delegate stay the same.
 */
#include "panels/ChatUsersRightPanel.h"

#include "chat/ChatRoom.h"
#include "components/AvatarLoader.h"
#include "renderers/ChatUserListRenderer.h"

#include <QListView>
#include <QPainter>
#include <QVBoxLayout>

ChatUsersRightPanel::ChatUsersRightPanel(QWidget* parent) : VtPanel(Binds::ChatRoomData, parent)
{
    setObjectName(QStringLiteral("chatUsersRightPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 8);
    _users = new ChatUsersModel(this);
    _delegate = new ChatUserListDelegate(this);
    _usersList = new QListView(this);
    _usersList->setObjectName(QStringLiteral("usersList"));
    // Lets the view measure one row and reuse the size, so all rows must have equal height.
    _usersList->setUniformItemSizes(true);
    _usersList->setFrameShape(QFrame::NoFrame);
    _usersList->setMouseTracking(true);
    _usersList->setSelectionMode(QAbstractItemView::SingleSelection);
    _usersList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _usersList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    _usersList->setItemDelegate(_delegate);
    _usersList->setModel(_users);
    _usersList->setStyleSheet(
        QStringLiteral("QListView { background: transparent; }"
                       "QScrollBar:vertical { background: #2E2E2E; width: 10px; margin: 0; }"
                       "QScrollBar::handle:vertical { background: #6A6A6A; border-radius: 4px; min-height: 30px; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"));
    // Keeps the viewport from covering the background that paintEvent fills.
    _usersList->viewport()->setAutoFillBackground(false);
    column->addWidget(_usersList);
    // A picture that arrives late repaints the visible rows. The viewport is the receiver, so the
    // connection ends with it.
    connect(AvatarLoader::instance(), &AvatarLoader::pictureReady, _usersList->viewport(), qOverload<>(&QWidget::update));
}

ChatUsersRightPanel::~ChatUsersRightPanel()
{
    // The model is a child object and outlives this body, so the view is detached first and the
    // model then lets go of the room's list.
    _usersList->setModel(nullptr);
    _users->setList(nullptr);
}

void ChatUsersRightPanel::bindChatRoomData(const std::shared_ptr<ChatRoom>& room)
{
    // The model gets the address of a list inside the room, not a copy, so the room must live as
    // long as it is set here.
    _users->setList(room ? &room->users() : nullptr);
}

void ChatUsersRightPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0x3C, 0x3C, 0x3C)); // the background
}
