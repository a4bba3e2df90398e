/*
 * Builds the main view's widget tree once and then keeps its header slot in step with the
 * connection and the log-in. Listeners on the socket, the user model and the current user end in
 * refreshState, which derives one state name; entering that state makes enterState swap the slot's
 * widget, with slotElementFor creating it on first need. A locale listener separately rewrites the
 * menu texts and the log-in button's text. createParts must build the slot and the menu items
 * before it subscribes and picks the first state, since those steps work on them.
 */
#include "skins/MainViewSkin.h"

#include "components/ClockView.h"
#include "components/UserProfileView.h"
#include "controls/ButtonBar.h"
#include "controls/HeaderButton.h"
#include "controls/MainMenuList.h"
#include "data/CurrentUser.h"
#include "data/DataModel.h"
#include "data/Globals.h"
#include "data/MainMenuItemData.h"
#include "data/StartupSettings.h"
#include "data/locale/Locale.h"
#include "events/PropertyChangeEvent.h"
#include "events/SocketConnectionEvent.h"
#include "net/CommandProxy.h"
#include "panels/AnonymousGamePanel.h"
#include "panels/ChatUsersRightPanel.h"
#include "panels/CustomGamesPanel.h"
#include "panels/GamePlayRightPanel.h"
#include "panels/MainChatRoomPanel.h"
#include "panels/QuickGamePanel.h"
#include "panels/SettingsPanel.h"
#include "panels/StartPanel.h"
#include "primitives/Bitmaps.h"
#include "primitives/FillParent.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {
// The position of an id here is the index that refreshMenuLabels switches on, so inserting or
// moving an entry means changing that switch as well.
const QStringList MENU_IDS = {QStringLiteral("tournaments"),   QStringLiteral("customGame"), QStringLiteral("aiGame"),
                              QStringLiteral("anonymousGame"), QStringLiteral("quickGame"),  QStringLiteral("tutorial"),
                              QStringLiteral("chat")};

// A plain container that paints a solid background.
class Group : public QWidget
{
public:
    Group(const QString& name, QColor background, QWidget* parent) : QWidget(parent), _background(background)
    {
        setObjectName(name);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // A fully transparent group paints nothing and lets the view's own background show
        // through, as the screen container does.
        if (_background.alpha() == 0)
            return;
        QPainter p(this);
        p.fillRect(rect(), _background);
    }

private:
    QColor _background;
};

// The main menu panel: a title strip above the list.
class MainMenuPanel : public Group
{
public:
    explicit MainMenuPanel(QWidget* parent) : Group(QStringLiteral("mainMenu"), QColor(0x3C, 0x3C, 0x3C), parent) {}

protected:
    void paintEvent(QPaintEvent* e) override
    {
        // The base fill has to come first, or it would cover the dark line drawn down the left
        // edge.
        Group::paintEvent(e);
        QPainter p(this);
        p.setPen(QColor(0x2A, 0x2A, 0x2A));
        p.drawLine(0, 0, 0, height());
    }
};
} // namespace

MainViewSkin::MainViewSkin() : Skin(STATES) {}

MainViewSkin::~MainViewSkin() = default;

void MainViewSkin::paint(QPainter& painter, const QRect& rect)
{
    painter.fillRect(rect, QColor(0x34, 0x34, 0x34)); // backgroundRect
}

// Lays out header, button bar and body from top to bottom, fills the menu, registers the parts,
// and only then subscribes and chooses the state. Widgets get their parent at construction, so
// Qt's ownership tree deletes them with the view.
void MainViewSkin::createParts()
{
    QWidget* view = host();
    auto* mainGroup = new QVBoxLayout(view);
    mainGroup->setObjectName(QStringLiteral("mainGroup"));
    mainGroup->setContentsMargins(0, 0, 0, 0);
    mainGroup->setSpacing(0);

    // Header.
    auto* header = new Group(QStringLiteral("headerGroup"), QColor(0x2A, 0x2A, 0x2A), view);
    header->setFixedHeight(HEADER_HEIGHT);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(18, 6, 12, 6);
    headerRow->setSpacing(10);
    _headerLabel = new QLabel(header);
    _headerLabel->setObjectName(QStringLiteral("headerLabel"));
    _headerLabel->setTextFormat(Qt::RichText);
    _headerLabel->setText(QStringLiteral("<span style=\"color:#ECECEC; font-size:22px; font-weight:bold;\">THREE</span>"
                                         "<span style=\"color:#CFD530; font-size:22px; font-weight:bold;\"> PLAYER </span>"
                                         "<span style=\"color:#ECECEC; font-size:22px; font-weight:bold;\">CHESS</span>"));
    headerRow->addWidget(_headerLabel);
    headerRow->addStretch(1);
    auto* clockView = new ClockView(header);
    clockView->setFixedWidth(160);
    headerRow->addWidget(clockView);
    // The slot starts empty. enterState puts in the one widget that belongs to the current state,
    // so nothing is added to its layout here.
    _headerSlot = new QWidget(header);
    _headerSlot->setObjectName(QStringLiteral("headerSlot"));
    _headerSlotLayout = new QHBoxLayout(_headerSlot);
    _headerSlotLayout->setContentsMargins(0, 0, 0, 0);
    headerRow->addWidget(_headerSlot);
    auto* settingsButton = new HeaderButton(header);
    settingsButton->setObjectName(QStringLiteral("settingsButton"));
    settingsButton->setCheckable(true);
    settingsButton->setGlyph(&HeaderButton::drawSettingsGlyph);
    settingsButton->setFixedSize(settingsButton->sizeHint());
    headerRow->addWidget(settingsButton);
    auto* mainMenuButton = new HeaderButton(header);
    mainMenuButton->setObjectName(QStringLiteral("mainMenuButton"));
    mainMenuButton->setCheckable(true);
    mainMenuButton->setGlyph(&HeaderButton::drawMenuGlyph);
    mainMenuButton->setFixedSize(mainMenuButton->sizeHint());
    headerRow->addWidget(mainMenuButton);
    mainGroup->addWidget(header);

    // The bar of open screens.
    auto* buttonBar = new ButtonBar(view);
    buttonBar->setObjectName(QStringLiteral("buttonBar"));
    buttonBar->setFixedHeight(BUTTON_BAR_HEIGHT);
    mainGroup->addWidget(buttonBar);

    // Body: the screen area beside the side area.
    auto* body = new QWidget(view);
    body->setObjectName(QStringLiteral("bodyGroup"));
    auto* bodyRow = new QHBoxLayout(body);
    bodyRow->setContentsMargins(0, 0, 0, 0);
    bodyRow->setSpacing(0);
    auto* screens = new Group(QStringLiteral("mainPanlesContainer"), QColor(0, 0, 0, 0), body);
    // The stretch gives the screen area all the width the fixed side area leaves: in a view 1200
    // wide, 1200 - 330 = 870.
    bodyRow->addWidget(screens, 1);
    auto* rightPanel = new Group(QStringLiteral("rightPanel"), QColor(0x3C, 0x3C, 0x3C), body);
    rightPanel->setFixedWidth(SIDE_WIDTH);
    bodyRow->addWidget(rightPanel);
    // Only the body stretches, so it takes the height left by the two fixed bars: in a view 800
    // high, 800 - 64 - 40 = 696.
    mainGroup->addWidget(body, 1);

    // The three side panels lie in the side area, each covering it.
    auto* gamePlayRightPanel = new GamePlayRightPanel(rightPanel);
    FillParent::apply(gamePlayRightPanel);
    // The panels share the same space, so both of these start hidden and leave the main menu as
    // the one to be seen at first.
    gamePlayRightPanel->setVisible(false);
    auto* chatUsersRightPanel = new ChatUsersRightPanel(rightPanel);
    FillParent::apply(chatUsersRightPanel);
    chatUsersRightPanel->setVisible(false);
    auto* mainMenu = new MainMenuPanel(rightPanel);
    FillParent::apply(mainMenu);
    auto* menuColumn = new QVBoxLayout(mainMenu);
    menuColumn->setContentsMargins(0, 0, 0, 0);
    auto* mainMenuList = new MainMenuList(mainMenu);
    mainMenuList->setObjectName(QStringLiteral("mainMenuList"));
    menuColumn->addWidget(mainMenuList);

    for (const QString& id : MENU_IDS) {
        auto item = std::make_shared<MainMenuItemData>(id);
        _mainMenuItems << item;
    }
    // The texts are set before the list receives the items. Later calls change these same shared
    // objects, so the items are not built again when the locale changes.
    refreshMenuLabels();
    mainMenuList->setItems(_mainMenuItems, Bitmaps::init()->mainMenuIcons);

    addPart(QStringLiteral("mainPanlesContainer"), screens);
    addPart(QStringLiteral("buttonBar"), buttonBar);
    addPart(QStringLiteral("mainMenu"), mainMenu);
    addPart(QStringLiteral("mainMenuList"), mainMenuList);
    addPart(QStringLiteral("mainMenuButton"), mainMenuButton);
    addPart(QStringLiteral("settingsButton"), settingsButton);
    // The screens are made as children of the container but are neither placed in a layout nor
    // hidden here.
    addPart(QStringLiteral("startPanel"), new StartPanel(screens));
    addPart(QStringLiteral("settingsPanel"), new SettingsPanel(screens));
    addPart(QStringLiteral("quickGamePanel"), new QuickGamePanel(screens));
    addPart(QStringLiteral("anonymousGamePanel"), new AnonymousGamePanel(screens));
    addPart(QStringLiteral("customGamesPanel"), new CustomGamesPanel(screens));
    addPart(QStringLiteral("mainChatRoomPanel"), new MainChatRoomPanel(screens));
    addPart(QStringLiteral("gamePlayRightPanel"), gamePlayRightPanel);
    addPart(QStringLiteral("chatUsersRightPanel"), chatUsersRightPanel);

    // Follow the connection, the log-in and the locale.
    if (auto proxy = Globals::commandProxy()) {
        auto& socket = proxy->socketConnection();
        // The lambdas capture this, so their handles are kept in a member and go when the skin
        // does. Both events lead to the same call, because refreshState asks the socket for its
        // condition instead of trusting the event.
        _listeners.push_back(socket.listen(SocketConnectionEvent::CONNECTED, [this](Event&) { refreshState(); }));
        _listeners.push_back(socket.listen(SocketConnectionEvent::DISCONNECTED, [this](Event&) { refreshState(); }));
    }
    if (auto model = Globals::model()) {
        _listeners.push_back(model->users().listen(PropertyChangeEvent::PROPERTY_CHANGE, [this](Event& e) {
            // The name is compared letter for letter, so this literal has to stay equal to the one
            // the model sends.
            if (static_cast<PropertyChangeEvent&>(e).property() == QLatin1String("curretnUser"))
                followCurrentUser();
        }));
    }
    if (auto locale = Locale::init())
        _listeners.push_back(locale->listen(PropertyChangeEvent::PROPERTY_CHANGE, [this](Event& e) {
            if (static_cast<PropertyChangeEvent&>(e).property() == QLatin1String("mainMenu"))
                refreshMenuLabels();
        }));
    // followCurrentUser refreshes the state only if the log-in flag changes. For a guest it stays
    // false and returns early, so the explicit refreshState is what gives the view its first
    // state.
    followCurrentUser();
    refreshState();
}

// Rewrites every item's label and description from the current locale. A missing locale, menu,
// entry or text gives an empty string, so no text of an earlier locale is left behind.
void MainViewSkin::refreshMenuLabels()
{
    const auto locale = Locale::current();
    const auto menu = locale ? locale->mainMenu() : nullptr;
    auto texts = [&](int index) -> const MainMenuItemLocaleData* {
        if (!menu)
            return nullptr;
        // The cases follow the order of MENU_IDS: index 2 is "aiGame" there and aiGame() here. An
        // index beyond the list yields null and therefore empty texts.
        switch (index) {
        case 0: return menu->tournaments().get();
        case 1: return menu->customGame().get();
        case 2: return menu->aiGame().get();
        case 3: return menu->anonymousGame().get();
        case 4: return menu->quickGame().get();
        case 5: return menu->tutorial().get();
        case 6: return menu->chat().get();
        default: return nullptr;
        }
    };
    for (int i = 0; i < _mainMenuItems.size(); ++i) {
        const auto* entry = texts(i);
        _mainMenuItems.at(i)->setLabel(entry ? entry->label().value_or(QString()) : QString());
        _mainMenuItems.at(i)->setDescription(entry ? entry->description().value_or(QString()) : QString());
    }
    // The button exists only once "normal" has been entered, so the first call from createParts
    // skips this. The cast relies on slotElementFor storing nothing but a HeaderButton in this
    // pointer.
    if (_loginButton && locale)
        static_cast<QAbstractButton*>(_loginButton.data())
            ->setText(locale->login().isEmpty() ? QStringLiteral("LOG IN") : locale->login());
}

void MainViewSkin::followCurrentUser()
{
    // Dropping the old handles first means that a user who has been replaced can no longer change
    // the log-in flag, and that repeated calls do not pile up listeners.
    _userListeners.clear();
    const auto model = Globals::model();
    const auto user = model ? model->users().curretnUser() : nullptr;
    if (user) {
        _userListeners.push_back(
            user->listen(PropertyChangeEvent::PROPERTY_CHANGE, [this, weak = std::weak_ptr<CurrentUser>(user)](Event& e) {
                if (static_cast<PropertyChangeEvent&>(e).property() == QLatin1String("isLogged"))
                    if (auto u = weak.lock())
                        setIsUserLogged(u->isLogged());
            }));
    }
    // The card may not have been made yet; the cast then gives null, and slotElementFor hands over
    // the user when it creates the card.
    if (auto* card = qobject_cast<UserProfileView*>(_userProfileView.data()))
        card->setUserData(user);
    // No user counts as not logged in. This comes after the card's update, so an existing card
    // already holds the new user when "logged" is entered.
    setIsUserLogged(user && user->isLogged());
}

void MainViewSkin::setIsUserLogged(bool value)
{
    // Returning on an equal value keeps the signal to real changes.
    if (_isUserLogged == value)
        return;
    _isUserLogged = value;
    // The state is settled before the signal goes out, so receivers already find the new one.
    // While disconnected, the flag is stored but the state remains "offline"; the next connection
    // then picks "logged" or "normal" from it.
    refreshState();
    Q_EMIT isUserLoggedChanged();
}

// The connection outranks the log-in: a logged-in user without a connection still gets "offline",
// and a missing proxy counts as disconnected. The other names in STATES are not chosen here.
void MainViewSkin::refreshState()
{
    const auto proxy = Globals::commandProxy();
    const bool connected = proxy && proxy->socketConnection().connected();
    if (connected)
        setCurrentState(_isUserLogged ? QStringLiteral("logged") : QStringLiteral("normal"));
    else
        setCurrentState(QStringLiteral("offline"));
}

// Returns the slot's widget for a state, making it on first use and reusing it afterwards. The
// QPointer members turn null if a widget is destroyed elsewhere, in which case the next entry
// makes a new one. States without an element give null, which leaves the slot empty.
QWidget* MainViewSkin::slotElementFor(const QString& state)
{
    QWidget* slot = _headerSlot;
    if (!slot)
        return nullptr;
    if (state == QLatin1String("normal")) {
        if (!_loginButton) {
            auto* button = new HeaderButton(slot);
            button->setObjectName(QStringLiteral("loginButton"));
            button->setAccent(true);
            const auto locale = Locale::current();
            button->setText(locale && !locale->login().isEmpty() ? locale->login() : QStringLiteral("LOG IN"));
            // The width is at least 120 but grows with the text: a hint of 95 gives 120, a hint of
            // 150 gives 150.
            button->setFixedSize(std::max(120, button->sizeHint().width()), 36);
            _loginButton = button;
            addPart(QStringLiteral("loginButton"), button);
        }
        return _loginButton;
    }
    if (state == QLatin1String("logged")) {
        if (!_userProfileView) {
            auto* card = new UserProfileView(slot);
            card->setFixedSize(card->sizeHint());
            const auto model = Globals::model();
            // followCurrentUser may have run before this card existed, so the present user is
            // fetched here; later changes of user reach the card through that method.
            card->setUserData(model ? model->users().curretnUser() : nullptr);
            // The card never sets these itself: the flag of the start-up locale and the
            // locale's country text.
            const auto settings = Globals::startupSettings();
            QString code = settings ? settings->locale().value_or(QString()) : QString();
            // A code with a hyphen is used as it is. "bg" becomes "bg-BG", while any other bare
            // language, and an empty or absent setting, becomes "en-US".
            if (!code.contains(u'-')) // a language alone: its home country
                code = code == QLatin1String("bg") ? QStringLiteral("bg-BG") : QStringLiteral("en-US");
            card->setFlag(Bitmaps::init()->getFlag(code));
            const auto locale = Locale::current();
            card->setCountry(locale ? locale->country() : QString());
            _userProfileView = card;
            addPart(QStringLiteral("userProfileView"), card);
        }
        return _userProfileView;
    }
    if (state == QLatin1String("offline")) {
        if (!_offlineNotice) {
            auto* notice = new QLabel(slot);
            notice->setObjectName(QStringLiteral("offlineNotice"));
            notice->setTextFormat(Qt::PlainText);
            notice->setText(QStringLiteral("OFFLINE"));
            notice->setAlignment(Qt::AlignCenter);
            notice->setFixedSize(120, 36);
            notice->setStyleSheet(QStringLiteral("QLabel { color: #ECECEC; background: #8A2A2A; border-radius: 4px;"
                                                 " font-weight: bold; font-size: 14px; }"));
            // Unlike the button and the card, the notice is kept only in this pointer and not
            // registered as a part.
            _offlineNotice = notice;
        }
        return _offlineNotice;
    }
    return nullptr;
}

QWidget* MainViewSkin::headerSlotElement() const
{
    // Null covers both the time before createParts and a state that shows nothing. enterState
    // keeps at most one item in the layout, so index 0 is the whole content.
    if (!_headerSlotLayout || _headerSlotLayout->count() == 0)
        return nullptr;
    return _headerSlotLayout->itemAt(0)->widget();
}

// Empties the slot, then shows the new state's widget. The old state does not matter, because
// whatever the layout holds is taken out.
void MainViewSkin::enterState(const QString& oldState, const QString& newState)
{
    Q_UNUSED(oldState)
    if (!_headerSlotLayout)
        return;
    while (_headerSlotLayout->count() > 0) {
        QLayoutItem* item = _headerSlotLayout->takeAt(0);
        // Taking an item out of a layout does not hide its widget, which would stay visible in the
        // slot beside the new one.
        if (item->widget())
            item->widget()->setVisible(false);
        // takeAt passes ownership of the item to the caller. Deleting it frees only the layout's
        // record; the widget remains a hidden child of the slot, ready for the next time its state
        // is entered.
        delete item;
    }
    if (QWidget* element = slotElementFor(newState)) {
        _headerSlotLayout->insertWidget(0, element);
        // A reused widget was hidden when its state was left, so it has to be shown explicitly.
        element->setVisible(true);
    }
}
