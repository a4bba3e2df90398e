/*
 * Drives the real users, games and chat controllers with seeded random traffic and checks the
 * shared model after each step. runControllerFuzzing makes one Sequence per index; each builds a
 * fresh stack on a fake transport and mixes server packets, local actions, frames and clock time.
 * Packets travel as bytes through the proxy, so framing, part numbers and enciphering take part
 * too. Failures and notes gather in a stats object that the sequences share. Because the stack is
 * also registered in the process-wide Globals, sequences run one after another, each torn down
 * before the next.
 */
#include "support/ControllerFuzzing.h"

#include "controllers/ChatController.h"
#include "controllers/GamesController.h"
#include "controllers/UsersController.h"
#include "data/CurrentUser.h"
#include "data/DataModel.h"
#include "data/GameState.h"
#include "data/GameType.h"
#include "data/Globals.h"
#include "data/User.h"
#include "data/UserLogInType.h"
#include "events/CollectionEvent.h"
#include "events/GameEvent.h"
#include "events/MoveMarkerEvent.h"
#include "game/FrameTicker.h"
#include "game/IBoardView.h"
#include "game/IMoveMarker.h"
#include "game/Piece.h"
#include "game/dataStructures/Board.h"
#include "game/dataStructures/BoardGraphNode.h"
#include "game/pieces/King.h"
#include "game/pieces/Pawn.h"
#include "net/CommandProxy.h"
#include "net/Protocol.h"
#include "events/PieceActionEvent.h"
#include "net/commands/IncomingCommand.h"
#include "support/FakeSocketTransport.h"
#include "support/RecordingMainView.h"
#include "support/StubMarker.h"
#include "utils/log/Log.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSettings>

#include <cstdio>
#include <deque>
#include <exception>
#include <limits>
#include <map>
#include <optional>
#include <memory>
#include <random>
#include <set>
#include <vector>

namespace {

// Joins the header fields as well as the parameters inside the payload, which lets receive find
// the end of the header by counting it.
const QChar DELIMITER(0x0001);

// Both ends use this key: build hands it to the proxy, and packet enciphers with it.
const QString CIPHER_KEY = QStringLiteral("Fuzz-Key-0123456789abcde");

// Builds one message in the form the link delivers: seven fields, each closed by the delimiter,
// then a zero byte as the end mark. Only the payload is enciphered, so the flag and the part
// number in the header stay readable. A command without parameters has its bare name as payload.
QByteArray packet(const QString& name, const QStringList& params, qint64 part, bool enciphered = false)
{
    QString payload = (QStringList{name} + params).join(DELIMITER);
    if (enciphered)
        payload = Protocol(CIPHER_KEY).encrypt(payload).value_or(QString());
    const QStringList fields{QStringLiteral("1.0"),
                             QStringLiteral("1.0"),
                             QStringLiteral("1"),
                             enciphered ? QStringLiteral("1") : QStringLiteral("0"),
                             QStringLiteral("0"),
                             QString::number(part),
                             payload};
    QByteArray bytes = (fields.join(DELIMITER) + DELIMITER).toUtf8();
    bytes.append('\0');
    return bytes;
}

// Escaping keeps quotes, ampersands and angle brackets of a value inside the attribute. Ids and
// names are read back from the model, where earlier packets may have put such characters.
QString attr(const QString& name, const QString& value)
{
    return QStringLiteral(" ") + name + QStringLiteral("=\"") + value.toHtmlEscaped() + QStringLiteral("\"");
}

// Takes long long so that values beyond int, such as those of anyInt, reach the text unchanged.
QString num(long long n)
{
    return QString::number(n);
}

// One move that legalMoves found. Both pointers belong to the board it was asked about and are
// valid only while that board lives.
struct LegalMove
{
    Piece* piece = nullptr;
    BoardGraphNode* to = nullptr;
    bool take = false;
};

// One sequence: a fresh stack, the generator and the checks.
class Sequence
{
public:
    // The index goes into the generator's start value (seed 1, index 5 gives 1000008), so a single
    // sequence can be replayed without those before it. Start values of different seeds stay apart
    // while indices are below 1000003. Options and stats are held by reference and must outlive
    // the sequence.
    Sequence(std::uint64_t seed, int index, const ControllerFuzzOptions& options, ControllerFuzzStats& stats)
        : _rng(seed * 1000003ULL + std::uint64_t(index)), _seed(seed), _index(index), _options(options), _stats(stats)
    {
    }

    // An exception becomes a failure of the step, and the check still follows, because the model
    // must be consistent even then. After an early break tearDown runs as well; otherwise the
    // globals would still hold this sequence's objects.
    void run()
    {
        build();
        for (_step = 0; _step < _options.steps; ++_step) {
            try {
                oneStep();
            } catch (const std::exception& ex) {
                fail(QStringLiteral("exception escaped: ") + QString::fromUtf8(ex.what()));
            } catch (...) {
                fail(QStringLiteral("unknown exception escaped"));
            }
            // A second pass behind the collection listener of build: it catches games the listener
            // did not see and drops entries of games that are gone.
            adoptClocks();
            check();
            ++_stats.steps;
            if (_failed && _options.stopAtFirstFailure)
                break;
        }
        tearDown();
    }

private:
    // --- the stack ------------------------------------------------------------------------

    void build()
    {
        // Tickers then move only when frames calls tick, so no real timer can slip a move in
        // between two steps. The setting is process-wide, and tearDown sets it back.
        FrameTicker::setDefaultAutomatic(false);
        {
            // Whatever an earlier sequence left in this store is removed, so no sequence depends
            // on the one before. It has to happen before the users controller is created.
            QSettings store(QCoreApplication::organizationName(), UsersController::ANONYMOUS_USER_ID_STORE);
            store.clear();
            store.sync();
        }
        _model = std::make_shared<DataModel>();
        Globals::setModel(_model);
        _view = std::make_unique<RecordingMainView>();
        // The proxy takes ownership of the transport; the plain pointer stays usable for as long
        // as the proxy lives.
        _fake = new FakeSocketTransport;
        _proxy = std::make_shared<CommandProxy>(std::unique_ptr<SocketTransport>(_fake));
        _proxy->setProtocolKey(CIPHER_KEY);
        // The order follows the dependencies: the games and chat controllers are given the users
        // controller.
        _users = CommandsHandler::create<UsersController>(_proxy, _model);
        _games = CommandsHandler::create<GamesController>(_proxy, _model, _users);
        _chat = CommandsHandler::create<ChatController>(_proxy, _model, _users);
        Globals::setCommandProxy(_proxy);
        Globals::setUsersController(_users);
        Globals::setGamesController(_games);
        Globals::setChatController(_chat);
        // A game's room reaches its game through the registry's games controller.
        _listeners.push_back(_games->listen(GameEvent::GAME_STARTED, [this](Event&) { ++_stats.gamesStarted; }));
        _listeners.push_back(_games->listen(GameEvent::GAME_ENDED, [this](Event& e) {
            ++_stats.gamesEnded;
            // A screen that closes on the end removes the game from inside the end, often
            // while the game is still delivering the action that ended it.
            if (_removeOnEnd && chance(0.5))
                removeFromInside(static_cast<GameEvent&>(e).game(), QStringLiteral("gameEnded"));
        }));
        _removeOnEnd = chance(0.5);
        // A command can add a game and start it at once. Adopting only at the end of the step
        // would come too late for such a game, so the change of the collection itself triggers it.
        _listeners.push_back(
            _model->games().allGames().listen(CollectionEvent::COLLECTION_CHANGE, [this](Event&) { adoptClocks(); }));
        // Gives the stack a local player before the first packet; checkUsers expects that player
        // at the head of the user list.
        _users->setInitialCurrentUser(false, UserLogInType::ANONYMOUS, std::nullopt);
        _proxy->connect(QStringLiteral("fake"), 1);
        _fake->acceptConnection();
        // Most sequences start logged in, as the application does after its first packet.
        if (chance(0.9))
            receive(IncomingCommand::LOGGED_IN, {userXml(QStringLiteral("me"), QStringLiteral("player"), 0)});
    }

    // Listeners go first, because their callbacks use this object and the controllers. Then the
    // globals let go, so that the resets below can drop the last references, with controllers
    // before the proxy they were built on and the model at the end.
    void tearDown()
    {
        _listeners.clear();
        _tracked.clear();
        _adopted.clear();
        Globals::setChatController(nullptr);
        Globals::setGamesController(nullptr);
        Globals::setUsersController(nullptr);
        Globals::setCommandProxy(nullptr);
        _chat.reset();
        _games.reset();
        _users.reset();
        _proxy.reset();
        _view.reset();
        Globals::setModel(nullptr);
        _model.reset();
        FrameTicker::setDefaultAutomatic(true);
    }

    // --- randomness -----------------------------------------------------------------------

    int pick(int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(_rng); }
    // Both ends are included, and lo must not exceed hi.
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(_rng); }
    bool chance(double p) { return std::bernoulli_distribution(p)(_rng); }
    // The vector must not be empty: pick returns 0 for a size of 0, and reading element 0 would be
    // undefined. The result refers into the vector, so a temporary one serves only within the same
    // expression.
    template <class T> const T& oneOf(const std::vector<T>& v) { return v[std::size_t(pick(int(v.size())))]; }
    QString oneOf(const QStringList& l) { return l[pick(int(l.size()))]; }

    // --- pools of ids ---------------------------------------------------------------------

    std::vector<GamePtr> allGames() const { return _model->games().allGames().items(); }

    std::vector<GamePtr> boardGames() const
    {
        std::vector<GamePtr> out;
        for (const GamePtr& g : allGames())
            if (g && g->board())
                out.push_back(g);
        return out;
    }

    // When games exist, four draws in five take one of their ids, so most commands hit something.
    // Otherwise an id such as g3 is made up, which can still match because the pool is small. A
    // chosen game with an empty id falls through to that path too.
    QString gameId()
    {
        const auto games = allGames();
        if (!games.empty() && chance(0.8)) {
            const GamePtr& g = oneOf(games);
            if (g && !g->id().isEmpty())
                return g->id();
        }
        return oneOf(QStringList{QStringLiteral("g"), QStringLiteral("g"), QStringLiteral("q"), QStringLiteral("a")})
               + QString::number(between(1, 5));
    }

    // A game that has a board, preferably a running one.
    GamePtr boardGame()
    {
        // Running games are preferred in 85 draws of 100; the rest choose among all games with a
        // board, so ended games get late commands too. The result is null when no game has a
        // board, and callers must check for it.
        std::vector<GamePtr> running;
        for (const GamePtr& g : boardGames())
            if (g->isRunning())
                running.push_back(g);
        if (!running.empty() && chance(0.85))
            return oneOf(running);
        const auto all = boardGames();
        return all.empty() ? nullptr : oneOf(all);
    }

    QString userId()
    {
        // A small pool makes ids collide on purpose: the same user comes back with other data, and
        // a user sits in several games. The first id is the one build logs in with.
        static const QStringList ids{QStringLiteral("me"),   QStringLiteral("u1"),  QStringLiteral("u2"),
                                     QStringLiteral("u3"),   QStringLiteral("u4"),  QStringLiteral("u5"),
                                     QStringLiteral("AI_1"), QStringLiteral("AI_2")};
        if (chance(0.3) && _users->currentUser() && !_users->currentUser()->id().isEmpty())
            return _users->currentUser()->id();
        return oneOf(ids);
    }

    QString chatId()
    {
        static const QStringList ids{QStringLiteral("0"), QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("c3")};
        return oneOf(ids);
    }

    // --- hostile values -------------------------------------------------------------------

    // Any number a numeric field may carry: the edges of int and beyond, or a plain value.
    QString anyInt(int lo, int hi)
    {
        // Draws 5 to 7 take the default, so three in eight stay between lo and hi. The maximum of
        // long long cannot be converted to an int at all, which differs from an int at its edge.
        switch (pick(8)) {
        case 0: return num(std::numeric_limits<int>::max());
        case 1: return num(std::numeric_limits<int>::min());
        case 2:
            return num(std::uniform_int_distribution<long long>(std::numeric_limits<int>::min(),
                                                                std::numeric_limits<int>::max())(_rng));
        case 3: return num(std::numeric_limits<long long>::max());
        case 4: return num(-1);
        default: return num(between(lo, hi));
        }
    }

    // A user list whose text repeats an entity of its internal document type declaration.
    QString entityUserList()
    {
        const QString id = userId();
        QString refs;
        for (int n = between(1, 40); n > 0; --n)
            refs += QStringLiteral("&e;");
        // Up to 40 references to an entity of up to 200 characters: expanded, the nickname would
        // be 40 * 200 = 8000 characters long. Passing three strings to one arg call replaces the
        // markers in a single pass, so a percent sign in the id is not taken for another marker.
        return QStringLiteral("<!DOCTYPE users [<!ENTITY e \"%1\">]><users><user id=\"%2\" nickname=\"%3\" "
                              "loggedType=\"1\"/></users>")
            .arg(QString(between(1, 200), QChar(u'z')), id, refs);
    }

    QString hostileText()
    {
        // Each value is awkward for some reader: 2147483648 is one above the largest int,
        // -2147483649 one below the smallest, 1e309 exceeds a double, and 3 is just past the seats
        // 0 to 2. Others are cut-off XML, deep nesting and very long text.
        switch (pick(16)) {
        case 0: return QString();
        case 1: return QStringLiteral("-1");
        case 2: return QStringLiteral("2147483648");
        case 3: return QStringLiteral("-2147483649");
        case 4: return QStringLiteral("99999999999999999999999");
        case 5: return QStringLiteral("0x7fffffff");
        case 6: return QStringLiteral("1e309");
        case 7: return QStringLiteral("nan");
        case 8: return QStringLiteral("3");
        case 9:
            // The literal is split after the first escape because a hex escape swallows all hex
            // digits that follow, and the letter b is one.
            return QStringLiteral("a\x02"
                                  "b\x1b[2J\r\n");
        case 10: return QString(between(1000, 20000), QChar(u'x'));
        case 11: return QStringLiteral("<users><user id=\"u1\"");
        case 12: return deepXml(between(30, 200));
        case 13: return QStringLiteral("<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><x>&e;</x>");
        case 14: return QStringLiteral("unknown-%1").arg(between(0, 9));
        // A lone high surrogate, which has no valid UTF-8 form, followed by a non-ASCII letter and
        // a right-to-left override.
        default: return QString(QChar(0xD800)) + QStringLiteral("\u00e9\u202e");
        }
    }

    // The result is well formed at any depth, so only the nesting itself puts the reader to the
    // test.
    static QString deepXml(int depth)
    {
        QString open, close;
        for (int n = 0; n < depth; ++n) {
            open += QStringLiteral("<a>");
            close.prepend(QStringLiteral("</a>"));
        }
        return open + close;
    }

    // Works on its own copy and may change the number of fields. The caller must drop any
    // expectation afterwards, since the changed parameters may no longer describe a legal move.
    QStringList mutate(QStringList params)
    {
        switch (pick(5)) {
        case 0: // a field replaced
            if (!params.isEmpty())
                params[pick(int(params.size()))] = hostileText();
            else
                params << hostileText();
            break;
        case 1: // cut short
            // pick over size + 1 gives 0 to size, so both an empty list and the unchanged one can
            // result.
            params = params.mid(0, pick(int(params.size()) + 1));
            break;
        case 2: // extra fields
            for (int n = between(1, 4); n > 0; --n)
                params << hostileText();
            break;
        case 3: // several fields replaced
            for (QString& p : params)
                if (chance(0.4))
                    p = hostileText();
            break;
        default: // numbers out of range
            // Several values lie just past a range that checkBoard walks: 3 after the seats 0 to
            // 2, 4 after i and j from 0 to 3, and 6 after k from 0 to 5.
            for (QString& p : params)
                if (chance(0.5))
                    p = num(oneOf(std::vector<long long>{-1, 3, 4, 6, -7, 100, 2147483647LL, -2147483647LL - 1}));
            break;
        }
        return params;
    }

    // --- records --------------------------------------------------------------------------

    QString userXml(const QString& id, const QString& nickname, int loginType)
    {
        // The rating comes from anyInt, so even an otherwise ordinary log-in may carry a number
        // that fits no int.
        return QStringLiteral("<users><user") + attr(QStringLiteral("id"), id) + attr(QStringLiteral("nickname"), nickname)
               + attr(QStringLiteral("loggedType"), num(loginType)) + attr(QStringLiteral("rating"), anyInt(0, 2500))
               + QStringLiteral("/></users>");
    }

    QString userListXml()
    {
        QString xml = QStringLiteral("<users>");
        // Ids are drawn with repetition, so one list can name a user twice or include the local
        // player. Zero entries are possible too.
        for (int n = between(0, 6); n > 0; --n) {
            const QString id = userId();
            xml += QStringLiteral("<user") + attr(QStringLiteral("id"), id)
                   + attr(QStringLiteral("nickname"), QStringLiteral("nick_") + id)
                   + attr(QStringLiteral("loggedType"), num(between(0, 2))) + attr(QStringLiteral("rating"), anyInt(0, 2500))
                   + QStringLiteral("/>");
        }
        return xml + QStringLiteral("</users>");
    }

    QString chatUsersXml()
    {
        QString xml = QStringLiteral("<users>");
        for (int n = between(0, 4); n > 0; --n)
            xml += QStringLiteral("<user") + attr(QStringLiteral("id"), userId()) + QStringLiteral("/>");
        return xml + QStringLiteral("</users>");
    }

    QString gameListXml()
    {
        QString xml = QStringLiteral("<games>");
        for (int n = between(0, 4); n > 0; --n) {
            // Each attribute has its own small share of odd values, so most records keep enough
            // plausible fields to be taken into the model.
            xml += QStringLiteral("<game") + attr(QStringLiteral("id"), gameId())
                   + attr(QStringLiteral("type"), num(chance(0.8) ? GameType::FRIEND : between(0, 4)))
                   + attr(QStringLiteral("name"), QStringLiteral("game %1").arg(between(0, 9)))
                   + attr(QStringLiteral("duration"), chance(0.8) ? num(between(0, 3) * 300000) : anyInt(0, 900000))
                   + attr(QStringLiteral("minRating"), chance(0.8) ? num(800) : anyInt(0, 3000))
                   + attr(QStringLiteral("maxRating"), chance(0.8) ? num(1200) : anyInt(0, 3000))
                   + attr(QStringLiteral("password"), chance(0.3) ? QStringLiteral("pw") : QString())
                   + attr(QStringLiteral("creatorId"), userId()) + attr(QStringLiteral("whiteId"), userId())
                   + attr(QStringLiteral("blackId"), chance(0.5) ? userId() : QString())
                   + attr(QStringLiteral("greenId"), chance(0.3) ? userId() : QString()) + QStringLiteral("/>");
        }
        return xml + QStringLiteral("</games>");
    }

    // The seats of a started game: the local player mostly in one of them.
    QStringList seats()
    {
        static const QStringList others{QStringLiteral("u1"), QStringLiteral("u2"), QStringLiteral("u3"),
                                        QStringLiteral("u4"), QStringLiteral("u5")};
        QStringList s;
        // Drawing until three different ids are found gives a regular start. The local player is
        // not in this pool and enters only through the replacement below.
        while (s.size() < 3) {
            const QString id = oneOf(others);
            if (!s.contains(id))
                s << id;
        }
        if (chance(0.8) && _users->currentUser())
            s[pick(3)] = _users->currentUser()->id();
        // The copy may come from the very seat it is written to, in which case the seats stay as
        // they were.
        if (chance(0.1)) // hostile: an empty seat, or one user in two seats
            s[pick(3)] = chance(0.5) ? QString() : s[pick(3)];
        return s;
    }

    // Lists the targets of all pieces of one seat, captures included; a seat outside 0 to 2 gives
    // an empty list. Legality comes from the board under test itself, so checks built on this show
    // that the parts agree with each other, not that the rules of the game are right.
    static std::vector<LegalMove> legalMoves(Board& board, int seat)
    {
        std::vector<LegalMove> out;
        if (seat < 0 || seat > 2)
            return out;
        // Held as a copy, so the loop does not depend on the board's own list while
        // getAvailableMoves runs.
        const std::vector<Piece*> pieces = board.getPlayerPieces(seat);
        for (Piece* piece : pieces) {
            if (!piece || !piece->node())
                continue;
            const Moves moves = board.getAvailableMoves(piece);
            for (BoardGraphNode* n : moves.available)
                out.push_back({piece, n, false});
            for (BoardGraphNode* n : moves.take)
                out.push_back({piece, n, true});
        }
        return out;
    }

    // Looks at where the pawn stands, not at the target, so it must be asked before the move is
    // played. The kind is tested first because the cast is valid for a pawn only.
    static bool promotes(const Piece* piece)
    {
        return piece && piece->kind() == Piece::Kind::Pawn && static_cast<const Pawn*>(piece)->onProducePosition();
    }

    // An empty produced leaves the attribute out altogether instead of writing an empty one, which
    // makes the record a plain move.
    QString moveXml(const QString& id, int seat, const QString& letter, int seq, const Coordinates& f, const Coordinates& t,
                    const QString& produced = QString())
    {
        QString xml = QStringLiteral("<move") + attr(QStringLiteral("gameId"), id)
                      + attr(QStringLiteral("playerColor"), num(seat)) + attr(QStringLiteral("pieceType"), letter)
                      + attr(QStringLiteral("moveSequence"), num(seq)) + attr(QStringLiteral("fromK"), num(f.k))
                      + attr(QStringLiteral("fromI"), num(f.i)) + attr(QStringLiteral("fromJ"), num(f.j))
                      + attr(QStringLiteral("toK"), num(t.k)) + attr(QStringLiteral("toI"), num(t.i))
                      + attr(QStringLiteral("toJ"), num(t.j));
        if (!produced.isEmpty())
            xml += attr(QStringLiteral("producedPiece"), produced);
        return xml + QStringLiteral("/>");
    }

    // A restore record of a game: its moves are a legal game played on a scratch board, in
    // move number order or shuffled, sometimes with a hostile record among them.
    QString restoreXml()
    {
        QString xml = QStringLiteral("<games>");
        for (int n = between(0, 2); n > 0; --n) {
            QString id = gameId();
            if (chance(0.3)) // a game that runs here already
                if (GamePtr g = boardGame())
                    id = g->id();
            const QStringList s = seats();
            xml += QStringLiteral("<game") + attr(QStringLiteral("id"), id)
                   + attr(QStringLiteral("type"), num(between(1, 3))) + attr(QStringLiteral("whiteId"), s[0])
                   + attr(QStringLiteral("blackId"), s[1]) + attr(QStringLiteral("greenId"), s[2])
                   + attr(QStringLiteral("duration"), num(600000))
                   + attr(QStringLiteral("whiteTimeLeft"), num(between(-5, 600000)))
                   + attr(QStringLiteral("blackTimeLeft"), num(between(0, 600000)))
                   + attr(QStringLiteral("greenTimeLeft"), num(between(0, 600000))) + QStringLiteral(">");
            // Moves are chosen by playing them here, so each one is legal after those before it. A
            // live game with the same id is left untouched.
            Board scratch;
            scratch.setTrackPlayers(true);
            QStringList moves;
            int seq = 1;
            for (int ply = between(0, 60); ply > 0; --ply) {
                const int seat = scratch.playerToMove();
                std::vector<LegalMove> legal = legalMoves(scratch, seat);
                if (legal.empty())
                    break;
                const LegalMove m = oneOf(legal);
                // Fields, letter, promotion and victim are all read before doAutomaticAction,
                // which changes where the pieces stand.
                const Coordinates f = m.piece->node()->coordinates();
                const Coordinates t = m.to->coordinates();
                const QString letter = QString::fromStdString(m.piece->typeShort());
                const bool promotion = promotes(m.piece);
                // When the target is the field the piece already stands on, there is nothing to
                // capture, and null is passed.
                Piece* captured = m.to->piece() == m.piece ? nullptr : m.to->piece();
                if (!scratch.doAutomaticAction(m.piece, m.to, captured, true))
                    break;
                moves << moveXml(id, seat, letter, seq++, f, t);
                // A promotion takes two records with the same fields and successive numbers: if
                // the move is number 7, the record that names the queen is number 8.
                if (promotion)
                    moves << moveXml(id, seat, letter, seq++, f, t, QStringLiteral("Q"));
                // The record stops at the capture of a king, so no moves follow it.
                if (captured && captured->kind() == Piece::Kind::King)
                    break;
            }
            // The odd record goes in front of an existing one, never to the end. Its number, from
            // -2 to 80, may repeat one already in use.
            if (chance(0.2) && !moves.isEmpty()) // hostile: a record off the board or a bad letter
                moves.insert(pick(int(moves.size())),
                             moveXml(id, pick(3), QStringLiteral("P"), between(-2, 80),
                                     Coordinates(between(-2, 7), between(-2, 5), between(-2, 5)),
                                     Coordinates(between(-2, 7), between(-2, 5), between(-2, 5)),
                                     chance(0.5) ? oneOf(QStringList{QStringLiteral("K"), QStringLiteral("P"),
                                                                     QStringLiteral("X"), QStringLiteral("Q")})
                                                 : QString()));
            if (chance(0.2)) // document order is not move order
                std::shuffle(moves.begin(), moves.end(), _rng);
            xml += moves.join(QString()) + QStringLiteral("</game>");
        }
        return xml + QStringLiteral("</games>");
    }

    // --- server commands ------------------------------------------------------------------

    QStringList moveParams(bool produce)
    {
        // In 85 draws of 100 a board's seat to move gets one of its legal moves. Only moves whose
        // promotes answer equals produce are taken; if there are none, control falls through to
        // the random fields at the end, which set no expectation.
        GamePtr g = boardGame();
        if (g && g->board() && chance(0.85)) {
            Board& board = *g->board();
            const int seat = board.playerToMove();
            std::vector<LegalMove> legal = legalMoves(board, seat);
            std::vector<LegalMove> wanted;
            for (const LegalMove& m : legal)
                if (promotes(m.piece) == produce)
                    wanted.push_back(m);
            if (!wanted.empty()) {
                const LegalMove m = oneOf(wanted);
                const Coordinates f = m.piece->node()->coordinates();
                const Coordinates t = m.to->coordinates();
                // The order is fixed: game id, seat, letter, then k, i, j of the start and of the
                // target. For a promotion the new letter follows at index 9, where it is read back
                // below.
                QStringList p{g->id(),  num(seat), QString::fromStdString(m.piece->typeShort()),
                              num(f.k), num(f.i),  num(f.j),
                              num(t.k), num(t.i),  num(t.j)};
                if (produce)
                    p << oneOf(QStringList{QStringLiteral("Q"), QStringLiteral("R"), QStringLiteral("B"),
                                           QStringLiteral("N"), QStringLiteral("K"), QStringLiteral("P"),
                                           QStringLiteral("q"), QString()});
                // Move numbers count from 1: a board with 12 moves in its history is sent number
                // 13.
                p << num(int(board.history().size()) + 1);
                ++_stats.serverMoves;
                // An empty letter tells checkExpectation that there is no promotion to verify. A
                // letter the board does not accept for promotion sets no expectation. The history
                // size is taken before the packet leaves, so growth will show that the move was
                // played.
                const QString letter = produce ? p[9] : QString();
                // A game without id (its start named none) cannot be addressed by the server.
                if (!g->id().isEmpty() && (!produce || Board::isPromotionLetter(letter.toStdString())))
                    _expected = Expectation{g, g->board(), board.history().size(), t, letter};
                return p;
            }
        }
        // Anything: a known game, a random field.
        QStringList p{gameId(),
                      num(between(-1, 3)),
                      oneOf(QStringList{QStringLiteral("P"), QStringLiteral("K"), QStringLiteral("Q"), QString()}),
                      num(between(-1, 6)),
                      num(between(-1, 4)),
                      num(between(-1, 4)),
                      num(between(-1, 6)),
                      num(between(-1, 4)),
                      num(between(-1, 4))};
        if (produce)
            p << oneOf(QStringList{QStringLiteral("Q"), QStringLiteral("N"), QStringLiteral("K"), QStringLiteral("X")});
        p << num(between(0, 50));
        return p;
    }

    // Builds parameters that suit the named command; mutate may spoil them afterwards. It is not
    // free of side effects: the two move commands can set the expectation, so the caller clears it
    // before this call and evaluates it after delivery.
    QStringList paramsFor(const QString& name)
    {
        using I = IncomingCommand;
        if (name == I::LOGGED_IN_CONFLICT)
            return {QStringLiteral("conflict%1").arg(between(0, 3))};
        if (name == I::LOGGED_IN_FAILED)
            return {num(between(0, 3))};
        if (name == I::LOGGED_IN) {
            const bool local = chance(0.8);
            return {
                userXml(local ? QStringLiteral("me") : userId(), QStringLiteral("player"), chance(0.7) ? 0 : between(0, 2))};
        }
        if (name == I::LOGGED_OUT)
            return {num(between(0, 3))};
        if (name == I::USER_REGISTERED || name == I::USER_PROFILE_EDITED)
            return {num(between(0, 3)), QStringLiteral("description")};
        if (name == I::USER_LOGGED_IN) {
            // Often the local player's own id: an announcement that must not rewrite it.
            const QString id = chance(0.3) && _users->currentUser() ? _users->currentUser()->id() : userId();
            if (chance(0.05))
                return {entityUserList()};
            return {userXml(id, QStringLiteral("nick_") + id, between(0, 2))};
        }
        if (name == I::USER_LOGGED_OUT)
            return {userId()};
        if (name == I::USER_LIST_ONLINE || name == I::USER_LIST_OFFLINE)
            return {chance(0.05) ? entityUserList() : userListXml()};
        if (name == I::CHAT_CREATED)
            return {chatId(), QStringLiteral("room"), chance(0.2) ? QStringLiteral("pw") : QString(),
                    QStringLiteral("topic"), chatUsersXml()};
        if (name == I::CHAT_GAME_CREATED)
            return {chatId(), QStringLiteral("game room"), QString(), QString(), chatUsersXml(), gameId()};
        if (name == I::CHAT_INVITED)
            return {chatId(), QStringLiteral("room"), QString(), QString(), userId(), chatUsersXml()};
        if (name == I::CHAT_DESTROYED)
            return {chatId(), QStringLiteral("reason")};
        if (name == I::CHAT_JOINED || name == I::CHAT_LEFT)
            return {chatId(), userId()};
        if (name == I::CHAT_MESSAGED)
            return {chatId(), userId(), num(between(0, 1000)),
                    chance(0.8) ? QStringLiteral("hello <b>there</b> & you") : hostileText()};
        if (name == I::QUICK_PLAY_QUEUE_PLAYERS || name == I::ANONYMOUS_PLAY_QUEUE_PLAYERS) {
            // Queue announcements reuse seats, so a waiting game may show the local player, an
            // empty seat or one user twice.
            const QStringList s = seats();
            return {gameId(), s[0], s[1], s[2]};
        }
        if (name == I::QUICK_PLAY_STARTED || name == I::ANONYMOUS_PLAY_STARTED) {
            const QStringList s = seats();
            // Mostly ids of their own per queue; sometimes (hostile) the other queue's.
            const bool quick = name == I::QUICK_PLAY_STARTED;
            // The comparison works as an exclusive or: a false chance keeps the queue's own letter
            // and a true one swaps it. A quick start thus gets q nine times in ten and a
            // otherwise; an anonymous start the reverse.
            const QString prefix = quick != chance(0.1) ? QStringLiteral("q") : QStringLiteral("a");
            // A repeat of the start of the game the record runs.
            const GamePtr record = quick ? _model->games().quickGame() : _model->games().anonymousGame();
            // The repeat keeps the id but brings newly drawn seats and a time that may be extreme,
            // so a running game meets a second, different start.
            if (record && record->isRunning() && chance(0.3))
                return {record->id(), s[0], s[1], s[2], anyInt(0, 600000), QStringLiteral("false")};
            return {prefix + QString::number(between(1, 4)),
                    s[0],
                    s[1],
                    s[2],
                    num(between(0, 4) * 150000),
                    chance(0.2) ? QStringLiteral("true") : QStringLiteral("false")};
        }
        if (name == I::NEW_GAME_CREATED) {
            const CurrentUserPtr me = _users->currentUser();
            QString creator = userId();
            QString gameName = QStringLiteral("game %1").arg(between(0, 9));
            // The answer to the local player's own creation: found by its name.
            for (const GamePtr& g : _model->games().customGames())
                if (g && me && g->creator() == me && chance(0.7)) {
                    // Creator and name are copied together, because the reply is matched to the
                    // local draft by them; the id still comes fresh from the pool.
                    creator = me->id();
                    gameName = g->name();
                    break;
                }
            return {QStringLiteral("g%1").arg(between(1, 5)),
                    num(GameType::FRIEND),
                    gameName,
                    num(between(0, 3) * 300000),
                    num(800),
                    num(1200),
                    chance(0.3) ? QStringLiteral("pw") : QString(),
                    creator};
        }
        if (name == I::NEW_GAME_JOINED || name == I::NEW_GAME_LEFT)
            return {gameId(), userId()};
        // When no game runs, the inner condition fails and control goes on to the plain start with
        // any id below.
        if (name == I::NEW_GAME_STARTED && chance(0.3))
            if (GamePtr g = boardGame(); g && g->isRunning())
                return {g->id()}; // a repeated start
        if (name == I::NEW_GAME_STARTED || name == I::NEW_GAME_DESTROYED)
            return {gameId()};
        if (name == I::NEW_GAME_LIST)
            return {gameListXml()};
        if (name == I::GAME_PIECE_MOVED)
            return moveParams(false);
        if (name == I::GAME_PIECE_PRODUCED)
            return moveParams(true);
        if (name == I::GAME_ENPASSANT_MOVED) {
            QStringList p{gameId(), num(between(0, 50))};
            // Nine numbers form three groups of k, i and j. Every third one, from index 0 on, is a
            // k from 0 to 5; the others run from 0 to 3, so all lie on the board.
            for (int n = 0; n < 9; ++n)
                p << num(n % 3 == 0 ? between(0, 5) : between(0, 3));
            return p;
        }
        if (name == I::GAME_KING_CASTLED) {
            // The game may be null, so the id and the seat each have a fallback of their own.
            GamePtr g = boardGame();
            return {g ? g->id() : gameId(), num(between(0, 50)),
                    num(g && g->board() && chance(0.7) ? g->board()->playerToMove() : between(0, 2)),
                    chance(0.5) ? QStringLiteral("true") : QStringLiteral("false")};
        }
        if (name == I::GAME_ENDED) {
            GamePtr g = boardGame();
            const QString id = g && chance(0.7) ? g->id() : gameId();
            // The seats are drawn anew and need not match those of the running game. The three
            // picks from them below are independent, so one user can fill several result fields.
            const QStringList s = seats();
            return {id,
                    s[0],
                    s[1],
                    s[2],
                    s[pick(3)],
                    s[pick(3)],
                    s[pick(3)],
                    num(between(-30, 30)),
                    num(between(-30, 30)),
                    num(between(-30, 30)),
                    num(between(0, 5))};
        }
        if (name == I::GAME_DRAW_PROPOSED)
            return {gameId(), num(between(0, 2))};
        if (name == I::GAME_DRAW_RESPONDED)
            return {gameId(), num(between(0, 2)), chance(0.5) ? QStringLiteral("true") : QStringLiteral("false")};
        // The time can be negative or an extreme of int or beyond; check later demands that no
        // seat shows less than -1 ms.
        if (name == I::GAME_TIME_REMAINING)
            return {gameId(), chance(0.9) ? num(between(0, 2)) : anyInt(0, 2), anyInt(-1000, 900000)};
        if (name == I::GAMES_RESTORED)
            return {restoreXml()};
        if (name == I::ERROR)
            return {num(between(0, 20)), num(between(1, 4)), QStringLiteral("error text")};
        if (name == I::PING || name == I::PONG || name == I::QUICK_PLAY_QUEUE_JOINED || name == I::QUICK_PLAY_QUEUE_LEFT
            || name == I::ANONYMOUS_PLAY_QUEUE_JOINED || name == I::ANONYMOUS_PLAY_QUEUE_LEFT)
            return {};
        // Names no class is registered for.
        return {gameId(), userId()};
    }

    // Sends one packet with a share of transport trouble. Of 100 draws, 0 to 2 change payload
    // bytes, 3 to 5 hold the packet back, 6 to 8 deliver it twice and the rest send it plainly.
    // The part count rises in all these cases, as the server's own count would, so the numbering
    // has no gap that nobody fills.
    void receive(const QString& name, const QStringList& params, bool numbered = true)
    {
        trace(QStringLiteral("recv ") + name + QStringLiteral(" [") + shorten(params.join(u'|')) + QStringLiteral("]"));
        const bool enciphered = chance(0.1);
        // The packet carries the next number while the counter itself advances only below; the two
        // must stay in step.
        QByteArray bytes = packet(name, params, numbered ? _part + 1 : 0, enciphered);
        // A message over the link's limit is dropped, but its part number still counts.
        if (bytes.size() > SocketConnection::MAX_MESSAGE_BYTES)
            note(QStringLiteral("an over-long %1 (%2 bytes) dropped by the link").arg(name).arg(bytes.size()));
        if (numbered)
            ++_part;
        ++_stats.serverCommands;
        const int how = pick(100);
        if (how < 3) {
            // Bytes of the payload changed on the way (the header stays readable, so the part
            // number still counts and later packets are not held up).
            int fields = 0, at = 0;
            // Counts six delimiters to pass the header, which leaves the index on the first byte
            // of the payload.
            while (at < bytes.size() && fields < 6)
                fields += bytes[at++] == '\x01' ? 1 : 0;
            // The end mark in the last position is left alone, and no byte becomes 0, since the
            // values run from 1 to 255. The message therefore keeps its length and still ends
            // where it did.
            for (int n = between(1, 8); n > 0 && at < bytes.size() - 1; --n)
                bytes[between(at, int(bytes.size()) - 2)] = char(between(1, 255));
            trace(
                QStringLiteral("  (payload bytes mutated%1)").arg(enciphered ? QStringLiteral(", enciphered") : QString()));
            // The change may have hit the move itself, so no result can be demanded of it.
            _expected.reset();
        } else if (how < 6 && numbered && !_heldBack) {
            trace(QStringLiteral("  (held back behind the next packet)"));
            // One packet at most is held at a time. Returning here skips the delivery; the next
            // call of receive sends it after its own packet.
            _heldBack = bytes;
            _heldBackName = name;
            _expected.reset();
            return;
        }
        if (enciphered)
            trace(QStringLiteral("  (enciphered)"));
        _fake->deliver(bytes);
        if (how >= 6 && how < 9) {
            trace(QStringLiteral("  (delivered twice)"));
            // The copy repeats a part number already used. The expectation stays set, because the
            // first copy must still play the move.
            _fake->deliver(bytes);
        }
        // If part 7 is held, part 8 goes out first and has to wait; delivering 7 then releases
        // both. The effects of two commands fall into one step, and the first may change the
        // position the second was made for, so the expectation is dropped.
        if (_heldBack) {
            // Numbered parts are put back in order: this one waited for the held one.
            _expected.reset();
            const QByteArray late = *_heldBack;
            _heldBack.reset();
            trace(QStringLiteral("  (the held-back packet arrives)"));
            // Tells serverCommand that a change of the local player's record may stem from the
            // held packet and not from the command it knows by name.
            _loginArrivedLate = _heldBackName == IncomingCommand::LOGGED_IN || _heldBackName == IncomingCommand::LOGGED_OUT;
            _fake->deliver(late);
        }
        if (_options.trace)
            std::fprintf(stderr, "      part sent %lld, expected next %lld, waiting %d\n", static_cast<long long>(_part),
                         static_cast<long long>(_proxy->protocol().partReceive()), _proxy->protocol().storedParts());
    }

    void serverCommand()
    {
        // Holds copied values, so a later change within the same user object shows up as a
        // difference.
        const LocalRecord before = localRecord();
        const QString name = serverCommandOnce();
        // The local player's record changes only with its own login (and the guest login that
        // follows a log-out), never with another command that names its id.
        using I = IncomingCommand;
        if (name != I::LOGGED_IN && name != I::LOGGED_OUT && !_loginArrivedLate && localRecord() != before)
            fail(QStringLiteral("the local player's record changed on %1 (was %2 \"%3\", is %4 \"%5\")")
                     .arg(name, before.id, before.nickname, localRecord().id, localRecord().nickname));
        // The allowance for a late log-in ends with this command.
        _loginArrivedLate = false;
    }

    QString serverCommandOnce()
    {
        // Sometimes the server repeats its last command (a duplicate move, a second end).
        if (!_last.first.isEmpty() && chance(0.05)) {
            // receive gives the repeat a new part number, so to the protocol it is a new message,
            // unlike a packet delivered twice. No expectation goes with it.
            receive(_last.first, _last.second);
            return _last.first;
        }
        // Built once and kept for later sequences. A name's chance grows with its number of
        // entries: beside the plain list, GAME_PIECE_MOVED gets six more and each name in the
        // second loop two more.
        static const QStringList weighted = [] {
            QStringList l = IncomingCommand::names();
            using I = IncomingCommand;
            // The game play commands carry most of the traffic.
            for (int n = 0; n < 6; ++n)
                l << I::GAME_PIECE_MOVED;
            for (int n = 0; n < 2; ++n)
                l << I::GAME_PIECE_PRODUCED << I::QUICK_PLAY_STARTED << I::GAMES_RESTORED << I::NEW_GAME_JOINED
                  << I::GAME_KING_CASTLED << I::NEW_GAME_STARTED << I::USER_LOGGED_IN;
            return l;
        }();
        const QString name = oneOf(weighted);
        // Cleared before paramsFor, which may set a new one; a leftover would be judged against
        // the wrong command.
        _expected.reset();
        QStringList params = paramsFor(name);
        if (chance(0.15)) {
            params = mutate(params);
            _expected.reset();
        }
        // Stored after the mutation, so a repeat sends the same spoilt parameters again.
        _last = {name, params};
        receive(name, params, true);
        checkExpectation(name);
        return name;
    }

    // A legal move the server relays for a running board is played on it; a promotion makes
    // the piece the server names.
    void checkExpectation(const QString& name)
    {
        if (!_expected)
            return;
        // Copied and cleared at once, so that no return below leaves it behind for the next
        // command.
        const Expectation e = *_expected;
        _expected.reset();
        GamePtr g = e.game.lock();
        // The command may have led to the end, removal or a new board of the game; then nothing
        // can be demanded. A board that was replaced and freed locks to null, so it differs from
        // the present one even at the same address.
        if (!g || g->board() != e.board.lock() || !g->isRunning())
            return;
        const std::size_t after = g->board()->history().size();
        // Any growth of the history counts as played, by more than one move too.
        if (after <= e.history) {
            if (firstWithId(g->id()) != g) {
                note(QStringLiteral("game \"%1\": a relayed move went to an older record with the same id").arg(g->id()));
                return;
            }
            fail(QStringLiteral("game \"%1\": the legal %2 was not played").arg(g->id(), name));
            return;
        }
        if (!e.produced.isEmpty()) {
            // The new piece is looked up on the target field and compared by its letter, so an
            // unpromoted pawn is reported as well.
            const BoardGraphNode* node = g->board()->getNodeAtCoordinates(e.to);
            const Piece* piece = node ? node->piece() : nullptr;
            if (!piece || QString::fromStdString(piece->typeShort()) != e.produced)
                fail(QStringLiteral("game \"%1\": promotion to %2 made %3")
                         .arg(g->id(), e.produced,
                              piece ? QString::fromStdString(piece->typeShort()) : QStringLiteral("nothing")));
        }
    }

    // --- local actions --------------------------------------------------------------------

    GamePtr anyGame()
    {
        const auto games = allGames();
        return games.empty() ? nullptr : oneOf(games);
    }

    // A game of the lobby, as its screens offer it to join, leave, start or destroy: a custom
    // game that does not run.
    GamePtr lobbyGame()
    {
        std::vector<GamePtr> lobby;
        for (const GamePtr& g : _model->games().customGames())
            if (g && !g->isRunning() && g->state() != GameState::ENDED)
                lobby.push_back(g);
        return lobby.empty() ? nullptr : oneOf(lobby);
    }

    // The local player's move on a running board where it is to move: a click on a marker of
    // a legal target, or a promotion as the promotion dialog asks for it.
    bool localMove()
    {
        const CurrentUserPtr me = _users->currentUser();
        std::vector<GamePtr> mine;
        // A board view is required because the click is dispatched on it. Without a local player
        // the list stays empty.
        for (const GamePtr& g : boardGames())
            if (g->isRunning() && g->boardView() && me && g->board()->playerToMove() == g->getPlayerColor(me))
                mine.push_back(g);
        // False tells localAction that no move was possible, and the step is spent on frames
        // instead.
        if (mine.empty())
            return false;
        GamePtr g = oneOf(mine);
        std::vector<LegalMove> legal = legalMoves(*g->board(), g->board()->playerToMove());
        if (legal.empty())
            return false;
        const LegalMove m = oneOf(legal);
        const Coordinates f = m.piece->node()->coordinates();
        const Coordinates t = m.to->coordinates();
        trace(QStringLiteral("local move %1 %2 -> %3")
                  .arg(g->id(), QString::fromStdString(f.toString()), QString::fromStdString(t.toString())));
        // Both counts are taken before the move: a longer history proves that it was played, and
        // the writes beyond the old count are the packets it caused.
        const std::size_t before = g->board()->history().size();
        const qsizetype written = _fake->writes.size();
        const bool promotion = promotes(m.piece);
        if (promotion) {
            g->producePiece(
                f, t, oneOf(QStringList{QStringLiteral("Q"), QStringLiteral("R"), QStringLiteral("B"), QStringLiteral("N")}),
                true);
        } else {
            // A piece on the target makes it a capture click. The marker lives on the stack, so it
            // and the event are valid for this one dispatch only.
            const QString type = m.to->piece() ? MoveMarkerEvent::TAKE_CLICKED : MoveMarkerEvent::MOVE_CLICKED;
            StubMarker marker(type, m.piece, m.to);
            MoveMarkerEvent event(type, &marker);
            g->boardView()->dispatchEvent(event);
        }
        if (g->board() && g->board()->history().size() > before) {
            ++_stats.localMoves;
            // A game that a listener removed during the move reports nothing any more.
            if (!g->offlineGame() && _model->games().allGames().contains(g)) {
                // An online move goes to the server once: as a move, a promotion or the end.
                int reports = 0;
                for (qsizetype n = written; n < _fake->writes.size(); ++n) {
                    const QString text = QString::fromUtf8(_fake->writes[n]);
                    // Matching the name together with its delimiters keeps a longer name that
                    // contains it from counting. The hex escape ends at the letter G, which is no
                    // hex digit.
                    for (const char* report : {"\x01GamePieceMove\x01", "\x01GamePieceProduce\x01", "\x01GameEnd\x01"})
                        if (text.contains(QLatin1String(report)))
                            ++reports;
                }
                // Zero means that the server never learns of the move, and two or more that it
                // hears of the same move again.
                if (reports != 1)
                    fail(QStringLiteral("game \"%1\": the local %2 went to the server %3 times")
                             .arg(g->id(), promotion ? QStringLiteral("promotion") : QStringLiteral("move"))
                             .arg(reports));
            }
        }
        return true;
    }

    void localAction()
    {
        ++_stats.localActions;
        const CurrentUserPtr me = _users->currentUser();
        // Draws 16 to 19 have no case and take the default, so the local move has a weight of 4 in
        // 20. A case that finds no fitting game does nothing, but still counts as a step.
        switch (pick(20)) {
        case 0:
            trace(QStringLiteral("local joinQuickGame"));
            _games->joinQuickGame();
            break;
        case 1:
            trace(QStringLiteral("local leaveQuickGame"));
            _games->leaveQuickGame();
            break;
        case 2:
            trace(QStringLiteral("local joinAnonymousGame"));
            _games->joinAnonymousGame();
            break;
        case 3: {
            const bool ai = chance(0.5);
            trace(QStringLiteral("local createCustomGame ai=%1").arg(ai));
            GamePtr g = _games->getNewCustomGames();
            g->setUseAIPlayers(ai);
            if (chance(0.3))
                g->setPassword(QStringLiteral("secret"));
            // One draft in ten is removed again without ever being sent to the server.
            if (chance(0.9))
                _games->createCustomGame(g);
            else
                _games->removeCustomGame(g);
            break;
        }
        case 4:
            if (GamePtr g = lobbyGame()) {
                trace(QStringLiteral("local joinCustomGame ") + g->id());
                _games->joinCustomGame(g, chance(0.5) ? QStringLiteral("pw") : QString());
            }
            break;
        case 5:
            if (GamePtr g = lobbyGame()) {
                trace(QStringLiteral("local leaveCustomGame ") + g->id());
                _games->leaveCustomGame(g);
            }
            break;
        case 6:
            if (GamePtr g = lobbyGame()) {
                trace(QStringLiteral("local startCustomGame ") + g->id());
                _games->startCustomGame(g);
            }
            break;
        case 7:
            if (GamePtr g = lobbyGame()) {
                trace(QStringLiteral("local destroyCustomGame ") + g->id());
                _games->destroyCustomGame(g);
            }
            break;
        case 8:
            if (GamePtr g = boardGame()) {
                trace(QStringLiteral("local proposeDraw ") + g->id());
                _games->proposeDraw(g);
            }
            break;
        case 9:
            if (GamePtr g = anyGame()) {
                trace(QStringLiteral("local answerDraw ") + g->id());
                if (chance(0.5))
                    _games->acceptDraw(g);
                else
                    _games->rejectDraw(g);
            }
            break;
        case 10:
            if (GamePtr g = boardGame()) {
                trace(QStringLiteral("local leaveGame ") + g->id());
                _games->leaveGame(g);
            }
            break;
        case 11: {
            trace(QStringLiteral("local chat addMessage"));
            // The test for an empty list comes first, because pick would return 0 and index a list
            // without elements.
            const auto& rooms = _model->chat().chatRooms();
            ChatRoomPtr room = rooms.empty() || chance(0.3) ? _chat->mainChatRoom() : rooms[pick(int(rooms.size()))];
            _chat->addMessage(room, chance(0.8) ? QStringLiteral("hi all") : hostileText());
            break;
        }
        case 12:
            trace(QStringLiteral("local logOut"));
            _users->logOut();
            break;
        case 13:
            trace(QStringLiteral("local logInUserPass"));
            _users->logInUserPass(QStringLiteral("name"), QStringLiteral("pass"));
            break;
        case 14:
            trace(QStringLiteral("local reconnect"));
            _fake->closeByPeer();
            _fake->acceptConnection();
            // The count starts again with the new connection, so the next packet carries part 1.
            _part = 0;
            break;
        case 15:
            if (GamePtr g = boardGame(); g && g->isRunning()) {
                // A direct move through the game, legal or not.
                const Coordinates f(between(-1, 6), between(-1, 4), between(-1, 4));
                // Start and target both range one step past the board on each side: k from -1 to 6
                // around 0 to 5, and i and j from -1 to 4 around 0 to 3.
                const Coordinates t(between(-1, 6), between(-1, 4), between(-1, 4));
                trace(QStringLiteral("local movePiece %1 %2 -> %3")
                          .arg(g->id(), QString::fromStdString(f.toString()), QString::fromStdString(t.toString())));
                g->movePiece(f, t);
            }
            break;
        default:
            if (!localMove()) {
                trace(QStringLiteral("local frames"));
                frames();
            }
            break;
        }
    }

    // --- time -----------------------------------------------------------------------------

    // Frames on every board's frame clock: the computer's delayed moves come due.
    void frames()
    {
        const int count = between(1, 40);
        for (int n = 0; n < count; ++n) {
            // The list is fetched anew for each frame, since a tick can play a move that ends,
            // removes or adds a game. It holds shared pointers, so a game removed during its own
            // tick lives until the loop is done with it.
            for (const GamePtr& g : boardGames()) {
                if (IBoardView* view = g->boardView()) {
                    // Asked before the tick, which may use up the waiting call. It counts frames
                    // with a call pending, not moves made.
                    if (view->frameTicker().hasPendingCalls())
                        ++_stats.computerFrames;
                    view->frameTicker().tick();
                }
            }
        }
    }

    void clocks()
    {
        // One draw in five jumps by 100 to 400 seconds, which can use up a whole clock of 300000
        // ms; the others add at most 20 seconds. Time never runs backwards.
        _now += between(0, 4) == 0 ? between(100000, 400000) : between(0, 20000);
        trace(QStringLiteral("time %1").arg(_now));
        // The loop runs over a copy of the list, so a game that runs out of time and is removed by
        // a listener does not disturb it.
        for (const GamePtr& g : allGames())
            if (g)
                g->accountTime();
    }

    // Every game runs on the sequence's clock from the moment it enters the store (before its
    // start, so its first accounting already uses it).
    void adoptClocks()
    {
        for (const GamePtr& g : allGames()) {
            // Each game is adopted once; a second time would add another listener and raise its
            // chance of being removed.
            if (!g || _adopted.count(g.get()))
                continue;
            _adopted[g.get()] = g;
            // The clock reads this sequence's time through a captured pointer, so an adopted game
            // must not be asked for the time after the sequence is gone.
            g->setClock([this] { return _now; });
            // Now and then a listener of the game's own action removes the game.
            std::weak_ptr<Game> weak = g;
            // The callback captures a weak pointer: a shared one, stored with the game's own
            // listeners, would keep the game alive, and the expiry test below would never succeed.
            _listeners.push_back(g->listen(PieceActionEvent::PIECE_ACTION, [this, weak](Event&) {
                if (GamePtr game = weak.lock(); game && chance(0.01))
                    removeFromInside(game, QStringLiteral("pieceAction"));
            }));
        }
        // An expired entry must go, because its address could later belong to another game, which
        // would then pass as adopted. erase returns the next position, as the old iterator is no
        // longer valid.
        for (auto it = _adopted.begin(); it != _adopted.end();)
            it = it->second.expired() ? _adopted.erase(it) : std::next(it);
    }

    void oneStep()
    {
        // Of 100 draws, 68 bring a server command, 20 a local action, 7 frames and 5 a move of the
        // clock.
        const int r = pick(100);
        if (r < 68)
            serverCommand();
        else if (r < 88)
            localAction();
        else if (r < 95) {
            trace(QStringLiteral("frames"));
            frames();
        } else
            clocks();
    }

    void removeFromInside(const GamePtr& game, const QString& event)
    {
        if (!game)
            return;
        trace(QStringLiteral("  a \"%1\" listener removes game %2").arg(event, game->id()));
        ++_stats.removedInside;
        // This happens inside a dispatch, so the sender resumes with a game that is no longer in
        // the store. The same call serves for games of all kinds, not just custom ones.
        _games->removeCustomGame(game);
    }

    // Plain values without a pointer to the user. The defaulted comparison covers all members, so
    // a field added here joins the check in serverCommand as soon as localRecord fills it.
    struct LocalRecord
    {
        QString id, nickname;
        int loginType = 0, rating = 0;
        bool operator==(const LocalRecord&) const = default;
    };
    LocalRecord localRecord() const
    {
        const CurrentUserPtr me = _users->currentUser();
        return me ? LocalRecord{me->id(), me->nickname(), me->loginType(), me->rating()} : LocalRecord{};
    }

    // --- checks ---------------------------------------------------------------------------

    void check()
    {
        // Looks over the whole model after a step: the lists first, then each game, users and
        // chat, and finally the histories against the previous step. It reports and goes on, so
        // one step can add several failures.
        const GamesData& data = _model->games();
        const auto all = data.allGames().items();
        std::set<const Game*> seen;
        std::map<QString, int> ids;
        for (const GamePtr& g : all) {
            // Shared ids are only noted, because the generated commands can cause them. Comparing
            // with exactly 2 reports an id once per step, even if a third game has it.
            if (g && !g->id().isEmpty() && ++ids[g->id()] == 2)
                note(QStringLiteral("two games with the id \"%1\"").arg(g->id()));
            if (!g) {
                fail(QStringLiteral("a null game in allGames"));
                continue;
            }
            if (!seen.insert(g.get()).second)
                fail(QStringLiteral("game \"%1\" twice in allGames").arg(g->id()));
        }
        // A game outside the full list would escape both adoptClocks and the checks below, which
        // go by that list alone.
        if (data.quickGame() && !seen.count(data.quickGame().get()))
            fail(QStringLiteral("the quick game is not in allGames"));
        if (data.anonymousGame() && !seen.count(data.anonymousGame().get()))
            fail(QStringLiteral("the anonymous game is not in allGames"));
        std::set<const Game*> custom;
        for (const GamePtr& g : data.customGames())
            if (g && !custom.insert(g.get()).second)
                fail(QStringLiteral("game \"%1\" twice in customGames").arg(g->id()));

        for (const GamePtr& g : all) {
            if (!g)
                continue;
            // Besides the seats 0 to 2, the value -1 is accepted.
            const int localSeat = g->getPlayerColor(_users->currentUser());
            if (localSeat < -1 || localSeat > 2)
                fail(QStringLiteral("game \"%1\": local seat %2").arg(g->id()).arg(localSeat));
            if (g->board())
                checkBoard(*g);
            if (g->state() == GameState::ENDED && g->clockRunning())
                fail(QStringLiteral("game \"%1\" has ended but its clock runs").arg(g->id()));
            // The lowest value accepted is -1, so a jump of several minutes must not leave a seat
            // at, say, -5000.
            for (int seat = 0; seat < 3; ++seat)
                if (g->timeLeftMs(seat) < -1)
                    fail(QStringLiteral("game \"%1\": seat %2 has %3 ms left")
                             .arg(g->id())
                             .arg(seat)
                             .arg(g->timeLeftMs(seat)));
        }
        checkUsers();
        checkChat();
        // History: the same board never loses a recorded move.
        for (auto it = _tracked.begin(); it != _tracked.end();) {
            GamePtr g = it->second.game.lock();
            if (!g) {
                // Entries of dead games go before the comparison, so that a new game at an old
                // address starts with a clean entry.
                it = _tracked.erase(it);
                continue;
            }
            ++it;
        }
        for (const GamePtr& g : all) {
            if (!g || !g->board())
                continue;
            // A game seen for the first time gets an empty entry. Its weak pointer locks to null,
            // so none of the comparisons below applies until the next step.
            Tracked& t = _tracked[g.get()];
            // Held weakly: a fresh board may take the address of the one it replaces.
            const std::shared_ptr<Board>& board = g->board();
            const std::size_t size = board->history().size();
            // On the same board the history may only grow. A running game may get a new board, as
            // a restore brings one, but not a shorter history: 12 moves followed by 10 is a
            // failure. A game that did not run at the last step may begin again from nothing.
            if (t.game.lock() == g && t.board.lock() == board && size < t.history)
                fail(QStringLiteral("game \"%1\": history went from %2 to %3 moves").arg(g->id()).arg(t.history).arg(size));
            else if (t.game.lock() == g && t.running && g->isRunning() && size < t.history)
                fail(QStringLiteral("game \"%1\" runs on: a new board took its history from %2 to %3 moves")
                         .arg(g->id())
                         .arg(t.history)
                         .arg(size));
            // Requires that the game stood still both before and after the step. The move that
            // ends a game therefore passes, because the game was still running at the previous
            // check.
            if (t.game.lock() == g && t.board.lock() == board && size > t.history && !t.running && !g->isRunning())
                fail(QStringLiteral("game \"%1\" (state %2) is not running but its board took %3 moves")
                         .arg(g->id())
                         .arg(g->state())
                         .arg(size - t.history));
            // Written after all comparisons, since they need the values of the previous step.
            t.running = g->isRunning();
            t.game = g;
            t.board = board;
            t.history = size;
        }
    }

    void checkUsers()
    {
        const auto& all = _model->users().allUsers();
        std::set<const User*> seen;
        std::map<QString, int> ids;
        for (const UserPtr& u : all) {
            if (!u) {
                fail(QStringLiteral("a null user in allUsers"));
                continue;
            }
            if (!seen.insert(u.get()).second)
                fail(QStringLiteral("user \"%1\" twice in allUsers").arg(u->id()));
            // Two users with one id are noted but do not fail, while the same object listed twice
            // does.
            if (++ids[u->id()] == 2)
                note(QStringLiteral("two users with the id \"%1\"").arg(u->id()));
        }
        // The local player must keep index 0 through each log-in and log-out. The test for an
        // empty list guards the access.
        if (all.empty() || all[0] != _users->currentUser())
            fail(QStringLiteral("the local player is not the first of allUsers"));
    }

    void checkChat()
    {
        const auto& rooms = _model->chat().chatRooms();
        const ChatRoomPtr& main = _model->chat().mainChatRoom();
        // The null test stands first, so the search is made only for a room that exists.
        if (!main || !rooms.contains(main))
            note(QStringLiteral("the main room is not among the rooms"));
        std::set<const ChatRoom*> seen;
        std::map<QString, int> ids;
        for (const ChatRoomPtr& r : rooms) {
            if (!r)
                continue;
            if (!seen.insert(r.get()).second)
                fail(QStringLiteral("room \"%1\" twice among the rooms").arg(r->id()));
            if (++ids[r->id()] == 2)
                note(QStringLiteral("two rooms with the id \"%1\"").arg(r->id()));
        }
    }

    // Compares separate accounts of one position: what stands on the 6 * 4 * 4 = 96 fields, where
    // each piece believes it stands, and the pieces and king the board lists per seat. A move that
    // updates one and leaves another behind shows up here.
    void checkBoard(const Game& game)
    {
        Board& board = *game.board();
        const QString id = game.id();
        if (board.playerToMove() < 0 || board.playerToMove() > 2)
            fail(QStringLiteral("game \"%1\": seat to move %2").arg(id).arg(board.playerToMove()));
        std::set<const Piece*> placed;
        int kings[3] = {0, 0, 0};
        for (int k = 0; k < 6; ++k)
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j) {
                    BoardGraphNode* node = board.getNodeAtCoordinates(Coordinates(k, i, j));
                    const Piece* p = node ? node->piece() : nullptr;
                    if (!p)
                        continue;
                    if (!placed.insert(p).second)
                        fail(QStringLiteral("game \"%1\": a piece on two fields").arg(id));
                    if (p->node() != node)
                        fail(QStringLiteral("game \"%1\": piece on %2:%3:%4 thinks it is elsewhere")
                                 .arg(id)
                                 .arg(k)
                                 .arg(i)
                                 .arg(j));
                    // The owner is tested before it is used as an index, since the count has only
                    // three entries.
                    if (p->owner() < 0 || p->owner() > 2)
                        fail(QStringLiteral("game \"%1\": piece of seat %2").arg(id).arg(p->owner()));
                    else if (p->kind() == Piece::Kind::King)
                        ++kings[p->owner()];
                }
        for (int seat = 0; seat < 3; ++seat) {
            const King* king = board.king(seat);
            const bool onBoard = king && king->node();
            // A king that stands must be the only one of its seat, and a king off the board must
            // leave none. A second king, made by a promotion for instance, gives a count of 2 and
            // fails.
            if (onBoard ? kings[seat] != 1 : kings[seat] != 0)
                fail(QStringLiteral("game \"%1\": seat %2 has %3 kings on the board (its king %4)")
                         .arg(id)
                         .arg(seat)
                         .arg(kings[seat])
                         .arg(onBoard ? QStringLiteral("stands") : QStringLiteral("is off")));
            // The walk over the fields cannot find a listed piece that stands nowhere, so the
            // lists are followed in the other direction as well.
            for (const Piece* p : board.getPlayerPieces(seat))
                if (!p || !p->node() || p->node()->piece() != p || p->owner() != seat)
                    fail(QStringLiteral("game \"%1\": the piece list of seat %2 is out of step").arg(id).arg(seat));
        }
    }

    // The order of the store decides between games with the same id; checkExpectation uses this to
    // tell which record a relayed move reached. Null if no game has it.
    GamePtr firstWithId(const QString& id) const
    {
        for (const GamePtr& g : allGames())
            if (g && g->id() == id)
                return g;
        return nullptr;
    }

    // For oddities that are counted but do not fail a run. The first of each kind is kept with its
    // full description, and later ones only raise the count.
    void note(const QString& what)
    {
        static const QRegularExpression quoted(QStringLiteral("\"[^\"]*\"")), digits(QStringLiteral("[0-9]+"));
        // Details are blanked so that like notes share a key: two games with the id "g3" and two
        // with the id "g4" both become two games with the id "*". Quoted parts go first, taking
        // the digits inside them along.
        QString kind = what;
        kind.replace(quoted, QStringLiteral("\"*\"")).replace(digits, QStringLiteral("#"));
        auto& entry = _stats.notes[kind];
        if (entry.first++ == 0)
            entry.second = describe(what);
    }

    // Only records the failure and sets the flag, which run reads after the step. Nothing is
    // thrown, so the remaining checks still report.
    void fail(const QString& what)
    {
        _failed = true;
        _stats.failures << describe(what);
    }

    // Seed and sequence are what a replay needs. The message is filled in last, because a percent
    // sign with a digit in it would otherwise be taken for a marker by a later arg call.
    QString describe(const QString& what) const
    {
        QString entry = QStringLiteral("seed %1, sequence %2, step %3: %4\n  steps before it:\n")
                            .arg(_seed)
                            .arg(_index)
                            .arg(_step)
                            .arg(what);
        for (const QString& line : _recent)
            entry += QStringLiteral("    ") + line + u'\n';
        return entry;
    }

    // The original length is added after the cut, so a text of 20000 characters is still
    // recognisable as such.
    static QString shorten(const QString& text)
    {
        return text.size() > 600 ? text.left(600) + QStringLiteral("...(%1 chars)").arg(text.size()) : text;
    }

    // Lines are kept even when tracing is off, because describe attaches the last 25 of them to
    // each failure. They are stored raw, and control characters are escaped only for the terminal.
    void trace(const QString& line)
    {
        const QString entry = QStringLiteral("%1: %2").arg(_step).arg(line);
        _recent.push_back(entry);
        while (_recent.size() > 25)
            _recent.pop_front();
        if (_options.trace)
            std::fprintf(stderr, "[%d] %s\n", _index, qPrintable(Log::escapeControlCharacters(entry)));
    }

    // What check saw of a game at the end of the previous step.
    struct Tracked
    {
        std::weak_ptr<Game> game;
        std::weak_ptr<Board> board;
        std::size_t history = 0;
        bool running = false;
    };

    // A legal move on its way to a running board, set by moveParams and used up by
    // checkExpectation. The pointers are weak, so it does not keep alive a game that the command
    // removes.
    struct Expectation
    {
        std::weak_ptr<Game> game;
        std::weak_ptr<Board> board;
        std::size_t history = 0;
        Coordinates to;
        QString produced;
    };
    std::optional<Expectation> _expected;

    std::mt19937_64 _rng;
    std::uint64_t _seed;
    int _index;
    const ControllerFuzzOptions& _options;
    ControllerFuzzStats& _stats;
    // Stays -1 while build runs, which sets the trace lines of the first log-in apart from those
    // of step 0.
    int _step = -1;
    bool _failed = false;
    // Number of the last part sent on the present connection; the next packet carries one more.
    qint64 _part = 0;
    // Simulated milliseconds. Adopted games read this member directly, so raising it is enough to
    // let time pass for them.
    std::int64_t _now = 0;
    std::pair<QString, QStringList> _last;
    bool _removeOnEnd = false;
    // A numbered packet held back to arrive after the next one.
    std::optional<QByteArray> _heldBack;
    QString _heldBackName;
    bool _loginArrivedLate = false;
    std::deque<QString> _recent;
    // The address serves as a key only and is never followed; the weak pointer in the entry tells
    // whether it still means the same game.
    std::map<const Game*, Tracked> _tracked;
    std::map<const Game*, std::weak_ptr<Game>> _adopted;

    std::shared_ptr<DataModel> _model;
    std::unique_ptr<RecordingMainView> _view;
    FakeSocketTransport* _fake = nullptr;
    std::shared_ptr<CommandProxy> _proxy;
    std::shared_ptr<UsersController> _users;
    std::shared_ptr<GamesController> _games;
    std::shared_ptr<ChatController> _chat;
    // Declared last and so destroyed first, before the controllers and the model, even if an
    // exception in build keeps tearDown from running.
    std::vector<ScopedListener> _listeners;
};

} // namespace

ControllerFuzzStats runControllerFuzzing(const ControllerFuzzOptions& options)
{
    ControllerFuzzStats stats;
    const bool trace = options.trace;
    // Log output goes into the statistics instead of the usual place, and to the terminal, cut to
    // 300 characters, when tracing is on.
    Log::setSink([&stats, trace](const QString& line) {
        ++stats.logLines;
        if (trace)
            std::fprintf(stderr, "      log %s\n", qPrintable(line.left(300)));
    });
    QElapsedTimer wall;
    wall.start();
    // Numbering starts at firstSequence, so a failure in sequence 1234 is replayed with
    // firstSequence 1234, sequences 1 and the same seed.
    for (int n = options.firstSequence; n < options.firstSequence + options.sequences; ++n) {
        // The time is looked at between sequences only, so the limit can be exceeded by the length
        // of one. A value of 0 or less means no limit.
        if (options.maxMillis > 0 && wall.elapsed() > options.maxMillis)
            break;
        Sequence sequence(options.seed, n, options, stats);
        sequence.run();
        ++stats.sequences;
        if (options.stopAtFirstFailure && !stats.failures.isEmpty())
            break;
    }
    // The sink refers to the local stats, so it must be gone before the function returns.
    Log::setSink({});
    return stats;
}
