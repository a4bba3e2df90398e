/*
 * Fetches user pictures over HTTP and keeps the outcome, picture or failure, in _entries under the
 * address. picture() calls start() on first sight of an address; the reply's signals then feed
 * onReadyRead() and onFinished(), and both hand problems to fail(), as the timer does. An entry
 * ends Ready or Failed and stays so until remember() evicts it or clear() empties the cache. A set
 * reply pointer marks a download still open, so it is nulled before the reply is aborted.
 */
#include "components/AvatarLoader.h"

#include "data/User.h"
#include "primitives/Bitmaps.h"
#include "utils/log/Log.h"
#include "utils/log/LogCategory.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace {
const QString LOG_PREFIX = QStringLiteral("AvatarLoader > ");

// Addresses reach the log shortened: they come from the server.
QString shown(const QString& url)
{
    return url.size() > 120 ? url.left(117) + QStringLiteral("...") : url;
}
} // namespace

AvatarLoader::AvatarLoader(QObject* parent) : QObject(parent), _network(new QNetworkAccessManager(this))
{
    // Redirects may go from http to https or keep the scheme, but a drop from https to http ends
    // in an error.
    _network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

AvatarLoader::~AvatarLoader()
{
    // No event loop may run after this (the loader goes with the application object), so a
    // reply still open is freed here rather than handed to deleteLater().
    for (auto& entry : _entries) {
        if (QNetworkReply* reply = entry.reply) {
            entry.reply = nullptr;
            reply->disconnect(this);
            reply->abort();
            delete reply;
        }
    }
    clear();
}

namespace {
QPointer<AvatarLoader>& processLoader()
{
    // The QPointer turns null when the application object deletes its child, so instance() then
    // makes a new loader instead of returning a dangling pointer.
    static QPointer<AvatarLoader> loader;
    return loader;
}
} // namespace

AvatarLoader* AvatarLoader::instance()
{
    QPointer<AvatarLoader>& loader = processLoader();
    if (!loader)
        loader = new AvatarLoader(qApp);
    return loader;
}

void AvatarLoader::release()
{
    delete processLoader().data();
}

QPixmap AvatarLoader::fallback()
{
    if (auto* bitmaps = Bitmaps::instance())
        return bitmaps->avatar_Default;
    return QPixmap();
}

QPixmap AvatarLoader::avatarOf(const User* user)
{
    if (!user) {
        if (auto* bitmaps = Bitmaps::instance())
            return bitmaps->avatar_Unknown;
        return QPixmap();
    }
    const QString url = user->avatarURL().value_or(QString());
    if (url.isEmpty())
        return fallback();
    return instance()->picture(url);
}

AvatarLoader::State AvatarLoader::state(const QString& url) const
{
    auto it = _entries.constFind(url);
    return it == _entries.constEnd() ? State::None : it->state;
}

QPixmap AvatarLoader::picture(const QString& url)
{
    if (url.isEmpty())
        return fallback();
    auto it = _entries.find(url);
    if (it == _entries.end()) {
        start(url);
        // The entry is looked up again because start() emits pictureFailed for a refused address
        // before it returns, and a slot may have called clear() by then.
        it = _entries.find(url);
        if (it == _entries.end())
            return fallback();
    }
    // A Failed entry answers the fallback too, and is not tried again while it is remembered.
    return it->state == State::Ready ? it->pixmap : fallback();
}

void AvatarLoader::clear()
{
    for (auto& entry : _entries) {
        if (entry.reply) {
            QNetworkReply* reply = entry.reply;
            entry.reply = nullptr;
            // abort() emits finished at once; without the disconnect first, onFinished() would be
            // called in the middle of this loop.
            reply->disconnect(this);
            reply->abort();
            reply->deleteLater();
        }
    }
    _entries.clear();
    _order.clear();
}

void AvatarLoader::remember(const QString& url)
{
    // Taking the address out first keeps it in _order once and moves it to the newest end.
    _order.removeAll(url);
    _order.append(url);
    // The oldest finished entries go first; downloads under way and the newest entry stay.
    int i = 0;
    // With cacheSize 2 and A (loading), B (ready), C (new), A is stepped over, B is erased and the
    // loop ends with A and C. Downloads under way can hold the cache above its limit for a time,
    // and the second condition keeps the newest entry even when cacheSize is 0.
    while (_order.size() > std::max(1, _limits.cacheSize) && i < _order.size() - 1) {
        auto it = _entries.find(_order[i]);
        if (it != _entries.end() && it->state == State::Loading) {
            ++i;
            continue;
        }
        if (it != _entries.end())
            _entries.erase(it);
        _order.removeAt(i);
    }
}

void AvatarLoader::start(const QString& url)
{
    Entry& entry = _entries[url];
    const QUrl address(url, QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || address.host().isEmpty()) {
        entry.state = State::Failed;
        Log::log(LOG_PREFIX + QStringLiteral("refused address ") + shown(url) + QStringLiteral(" (only http and https)"),
                 LogCategory::DISPLAY);
        remember(url);
        Q_EMIT pictureFailed(url);
        return;
    }
    entry.state = State::Loading;
    QNetworkRequest request(address);
    request.setMaximumRedirectsAllowed(3);
    QNetworkReply* reply = _network->get(request);
    entry.reply = reply;
    // A declared length over the cap ends the download early; a server may leave the header out,
    // so the received bytes are counted as well.
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, url, reply] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > _limits.maxBytes)
            fail(url, QStringLiteral("the picture is larger than ") + QString::number(_limits.maxBytes)
                          + QStringLiteral(" bytes"));
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, url] { onReadyRead(url); });
    connect(reply, &QNetworkReply::finished, this, [this, url] { onFinished(url); });
    // As a child of the reply, the timer goes when the reply does. Should it fire between success
    // and that deletion, fail() sees a state other than Loading and returns.
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, url] {
        fail(url, QStringLiteral("no picture within ") + QString::number(_limits.timeoutMs) + QStringLiteral(" ms"));
    });
    timer->start(_limits.timeoutMs);
    remember(url);
}

void AvatarLoader::onReadyRead(const QString& url)
{
    auto it = _entries.find(url);
    if (it == _entries.end() || !it->reply)
        return;
    it->body += it->reply->readAll();
    if (it->body.size() > _limits.maxBytes)
        fail(url,
             QStringLiteral("the picture is larger than ") + QString::number(_limits.maxBytes) + QStringLiteral(" bytes"));
}

void AvatarLoader::fail(const QString& url, const QString& why)
{
    auto it = _entries.find(url);
    // More than one limit can trip for a download; the first wins, and this test keeps later ones
    // from raising pictureFailed again.
    if (it == _entries.end() || it->state != State::Loading)
        return;
    QNetworkReply* reply = it->reply;
    it->reply = nullptr;
    it->state = State::Failed;
    it->body.clear();
    if (reply) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    Log::log(LOG_PREFIX + QStringLiteral("no picture from ") + shown(url) + QStringLiteral(": ") + why,
             LogCategory::DISPLAY);
    Q_EMIT pictureFailed(url);
}

void AvatarLoader::onFinished(const QString& url)
{
    auto it = _entries.find(url);
    if (it == _entries.end() || !it->reply)
        return;
    QNetworkReply* reply = it->reply;
    if (reply->error() != QNetworkReply::NoError) {
        fail(url, reply->errorString());
        return;
    }
    it->body += reply->readAll();
    if (it->body.size() > _limits.maxBytes) {
        fail(url,
             QStringLiteral("the picture is larger than ") + QString::number(_limits.maxBytes) + QStringLiteral(" bytes"));
        return;
    }
    QBuffer buffer(&it->body);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The limit is static in QImageReader, so it holds for later image reading in the whole
    // process. At the default side cap, 2048 x 2048 at 4 bytes a pixel takes 16 MB, within the
    // default 32.
    reader.setAllocationLimit(_limits.allocationLimitMb);
    // The size comes from the header, before any pixels are decoded. A format that does not tell
    // it gives an invalid size, and then the allocation limit is what bounds decoding.
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > _limits.maxSide || size.height() > _limits.maxSide)) {
        fail(url, QStringLiteral("the picture measures %1 x %2").arg(size.width()).arg(size.height()));
        return;
    }
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        fail(url, QStringLiteral("the picture does not decode (") + reader.errorString() + QStringLiteral(")"));
        return;
    }
    it->reply = nullptr;
    it->body.clear();
    it->state = State::Ready;
    it->pixmap = QPixmap::fromImage(image);
    reply->disconnect(this);
    reply->deleteLater();
    // The entry is complete before the signal, so a slot that calls picture(url) gets the pixmap.
    // The iterator is not used after this, as eviction may alter the hash.
    remember(url);
    Q_EMIT pictureReady(url);
}
