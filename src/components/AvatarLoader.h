#pragma once
// The one loader of user pictures, for every card, row and dialog that shows a user's avatar.
//
//     AvatarLoader* loader = AvatarLoader::instance();
//     QPixmap shown = AvatarLoader::avatarOf(user.get());   // the avatar rule, in one call
//     QPixmap byUrl = loader->picture(user->avatarURL().value_or(QString()));
//     connect(loader, &AvatarLoader::pictureReady, this, [this](const QString& url) {
//         if (url == _shownUrl) update();                    // the real picture has arrived
//     });
//
// picture() never blocks: it answers from the cache, or starts one download for the address and
// answers avatar_Default until the picture has arrived (then pictureReady(url) is raised). An
// address that is not http or https, a download that takes too long or grows past the byte cap,
// and a body that does not decode within the allocation limit all give avatar_Default for good
// (a line in the log says why). The cache holds a small number of addresses, oldest dropped first.

#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>

class QNetworkAccessManager;
class QNetworkReply;
class User;

class AvatarLoader : public QObject
{
    Q_OBJECT
public:
    struct Limits
    {
        int timeoutMs = 10000;         // from the request to the last byte
        qint64 maxBytes = 1024 * 1024; // the largest body accepted
        int allocationLimitMb = 32;    // what decoding may allocate
        int maxSide = 2048;            // the largest width or height accepted
        int cacheSize = 64;            // addresses remembered (pictures and failures)
    };

    explicit AvatarLoader(QObject* parent = nullptr);
    ~AvatarLoader() override;

    // The process-wide loader, made on first use.
    static AvatarLoader* instance();
    // Frees the process-wide loader, if one was made (the next instance() makes a new one); for
    // a shutdown that still runs events, so the network stack can wind down.
    static void release();

    // The avatar rule: avatar_Unknown without a user, the picture at a non-empty avatarURL (by
    // way of the process-wide loader), else avatar_Default. Computer players are the caller's
    // business (avatar_AI), where a screen shows them differently.
    static QPixmap avatarOf(const User* user);

    // The picture at the address: the loaded one, or avatar_Default while loading, on failure
    // and for an empty address.
    QPixmap picture(const QString& url);

    enum class State { None, Loading, Ready, Failed };
    State state(const QString& url) const;

    const Limits& limits() const { return _limits; }
    void setLimits(const Limits& limits) { _limits = limits; }

    // Forgets every picture and failure and drops the downloads under way.
    void clear();

Q_SIGNALS:
    // The picture at url has arrived; picture(url) now gives it.
    void pictureReady(const QString& url);
    // The address was refused or its download failed; picture(url) stays avatar_Default.
    void pictureFailed(const QString& url);

private:
    struct Entry
    {
        State state = State::None;
        QPixmap pixmap;
        QPointer<QNetworkReply> reply;
        QByteArray body;
    };

    void start(const QString& url);
    void onReadyRead(const QString& url);
    void onFinished(const QString& url);
    void fail(const QString& url, const QString& why);
    void remember(const QString& url);
    static QPixmap fallback();

    Limits _limits;
    QNetworkAccessManager* _network = nullptr;
    QHash<QString, Entry> _entries;
    QStringList _order; // oldest first
};
