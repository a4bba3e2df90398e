// Appends messages one at a time to a chat list that already holds 10,000 rows and times each
// append from the list change to the list laid out again (row measured, scroll range, follow
// the bottom), and separately with the visible rows painted. Two stores: a plain list of
// 10,000 messages, and a chat room (which keeps its newest 5,000, so every append there also
// drops the oldest row).
#include "chat/ChatRoom.h"
#include "components/ChatMessagesList.h"
#include "primitives/Bitmaps.h"
#include "renderers/ChatMessageRenderer.h"
#include "utils/Formatters.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QScrollBar>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Figures
{
    double meanMs = 0;
    double worstMs = 0;
};

Figures summarize(std::vector<qint64> ns)
{
    Figures f;
    if (ns.empty())
        return f;
    qint64 total = 0;
    for (qint64 v : ns)
        total += v;
    f.meanMs = double(total) / double(ns.size()) / 1e6;
    f.worstMs = double(*std::max_element(ns.begin(), ns.end())) / 1e6;
    return f;
}

QString text(int i)
{
    static const QStringList words = {QStringLiteral("game"),   QStringLiteral("green"),   QStringLiteral("anyone"),
                                      QStringLiteral("quick"),  QStringLiteral("fifteen"), QStringLiteral("minutes"),
                                      QStringLiteral("rating"), QStringLiteral("again"),   QStringLiteral("board")};
    QString out;
    for (int w = 0; w < 3 + i % 17; ++w)
        out += words.at((i * 7 + w) % words.size()) + QLatin1Char(' ');
    return out;
}

std::vector<UserPtr> makeUsers()
{
    std::vector<UserPtr> users;
    for (int u = 0; u < 12; ++u)
        users.push_back(std::make_shared<User>(QStringLiteral("u%1").arg(u), QStringLiteral("Player %1").arg(u)));
    return users;
}

MessagePtr message(int i, const std::vector<UserPtr>& users, MessagePtr previous)
{
    auto m = std::make_shared<Message>(text(i), users[std::size_t((i / 3) % users.size())], QString::number(i),
                                       QDateTime::currentDateTime(), 2, false);
    if (previous)
        m->setPreviousMessage(previous);
    return m;
}

// Times `appends` single appends; paint: also paint the visible rows after each.
template <class Append> Figures run(ChatMessagesList& list, int appends, bool paint, Append append)
{
    std::vector<qint64> ns;
    ns.reserve(std::size_t(appends));
    QElapsedTimer t;
    for (int i = 0; i < appends; ++i) {
        t.start();
        append(i);
        // The list lays out at once; the queued re-measure of a first row after a drop runs
        // here, and without paint the deferred repaint is dropped so only the layout counts.
        if (paint) {
            QCoreApplication::sendPostedEvents(&list, QEvent::MetaCall);
            QCoreApplication::removePostedEvents(list.viewport(), QEvent::UpdateRequest);
            // The visible rows painted into a picture of the viewport (the platform's own copy
            // to the screen is left out: offscreen it is not the screen's cost).
            static QImage target(list.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
            list.viewport()->render(&target);
        } else {
            QCoreApplication::sendPostedEvents(&list, QEvent::MetaCall);
            QCoreApplication::removePostedEvents(list.viewport(), QEvent::UpdateRequest);
        }
        ns.push_back(t.nsecsElapsed());
    }
    return summarize(std::move(ns));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Bitmaps::init();
    Formatters::init();
    const auto users = makeUsers();
    constexpr int ROWS = 10000;
    constexpr int APPENDS = 2000;

    // A plain list of 10,000 messages.
    {
        ObservableList<MessagePtr> messages;
        std::vector<MessagePtr> initial;
        for (int i = 0; i < ROWS; ++i)
            initial.push_back(message(i, users, initial.empty() ? nullptr : initial.back()));
        messages.reset(initial);
        ChatMessagesModel model;
        model.setList(&messages);
        ChatMessageDelegate delegate;
        ChatMessagesList list;
        list.setItemDelegate(&delegate);
        QElapsedTimer first;
        first.start();
        list.setModel(&model);
        list.resize(900, 600);
        list.show();
        QCoreApplication::processEvents();
        const double firstLayoutMs = double(first.nsecsElapsed()) / 1e6;
        int next = ROWS;
        auto append = [&](int) {
            messages.append(message(next, users, messages.at(messages.size() - 1)));
            ++next;
        };
        const Figures layout = run(list, APPENDS, false, append);
        const Figures painted = run(list, APPENDS, true, append);
        std::printf("chat list, %d rows then %d more: first layout of all rows %.1f ms\n", ROWS, 2 * APPENDS, firstLayoutMs);
        std::printf("  append + layout:          mean %.3f ms, worst %.3f ms per message\n", layout.meanMs, layout.worstMs);
        std::printf("  append + layout + paint:  mean %.3f ms, worst %.3f ms per message\n", painted.meanMs,
                    painted.worstMs);
        std::printf("  following the bottom: %s\n",
                    list.verticalScrollBar()->value() == list.verticalScrollBar()->maximum() ? "yes" : "NO");
        model.setList(nullptr);
    }

    // A chat room at its limit: every append drops the oldest message.
    {
        ChatRoom room(QStringLiteral("0"), QStringLiteral("Main"));
        for (int i = 0; i < ROWS; ++i)
            room.addMessage(text(i), users[std::size_t((i / 3) % users.size())]);
        ChatMessagesModel model;
        model.setList(&room.messages());
        ChatMessageDelegate delegate;
        ChatMessagesList list;
        list.setItemDelegate(&delegate);
        list.setModel(&model);
        list.resize(900, 600);
        list.show();
        QCoreApplication::processEvents();
        int next = ROWS;
        auto append = [&](int) {
            room.addMessage(text(next), users[std::size_t((next / 3) % users.size())]);
            ++next;
        };
        const Figures layout = run(list, APPENDS, false, append);
        const Figures painted = run(list, APPENDS, true, append);
        std::printf("chat room after %d messages (it keeps %d), %d more:\n", ROWS, int(room.messages().size()), 2 * APPENDS);
        std::printf("  append + drop + layout:         mean %.3f ms, worst %.3f ms per message\n", layout.meanMs,
                    layout.worstMs);
        std::printf("  append + drop + layout + paint: mean %.3f ms, worst %.3f ms per message\n", painted.meanMs,
                    painted.worstMs);
        model.setList(nullptr);
    }
    std::printf("target: under 1 ms per appended message at 10,000 messages\n");
    return 0;
}
