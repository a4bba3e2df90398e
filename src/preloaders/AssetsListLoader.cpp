/*
 * Reads a list of XML files, then the files themselves, one for each turn of the event loop. start
 * fills the entries and the count to load; loadNext walks them with a cursor and schedules itself
 * until none is left. Entries of queues that are not loaded are kept too, so name and url lookups
 * cover the whole list. Nothing resets the entries or counters, so start is meant to be called
 * once per object.
 */
#include "preloaders/AssetsListLoader.h"

#include "utils/log/Log.h"

#include <QFile>
#include <QTimer>

AssetsListLoader::AssetsListLoader(QString assetsFolder, QString assetsFile, QObject* parent)
    : QObject(parent), _folder(std::move(assetsFolder)), _file(std::move(assetsFile))
{
}

bool AssetsListLoader::readXml(const QString& path, QDomDocument& out, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read ") + path;
        return false;
    }
    // The reader resolves no external entities; the files are plain data.
    QString message;
    int line = 0;
    int column = 0;
    if (!out.setContent(file.readAll(), &message, &line, &column)) {
        error = QStringLiteral("%1: %2 (line %3)").arg(path, message).arg(line);
        // Drops whatever the failed parse left, so the caller gets an empty document.
        out = QDomDocument();
        return false;
    }
    return true;
}

bool AssetsListLoader::start()
{
    QDomDocument list;
    QString error;
    if (!readXml(_folder + _file, list, error)) {
        Log::log(QStringLiteral("AssetsListLoader > start > ") + error, LogCategory::INFO | LogCategory::WARNING);
        return false;
    }
    _listLoaded = true;
    for (QDomElement queue = list.documentElement().firstChildElement(); !queue.isNull();
         queue = queue.nextSiblingElement()) {
        // The match is case-sensitive: " true " loads, "True" does not.
        const bool load = queue.attribute(QStringLiteral("load")).trimmed() == QLatin1String("true");
        for (QDomElement loader = queue.firstChildElement(); !loader.isNull(); loader = loader.nextSiblingElement()) {
            const QString name = loader.attribute(QStringLiteral("name"));
            const QString url = loader.attribute(QStringLiteral("url"));
            if (name.isEmpty() || url.isEmpty()) {
                Log::log(QStringLiteral("AssetsListLoader > a loader without name or url in ") + _folder + _file,
                         LogCategory::INFO | LogCategory::WARNING);
                continue;
            }
            // Folder and url are joined without a separator, so the folder must bring its own:
            // "assets/" and "en.xml" give "assets/en.xml".
            _entries << Entry{queue.attribute(QStringLiteral("name")), name, _folder + url, load};
            if (load)
                ++_toLoad;
        }
    }
    // The first read waits for the event loop, so the caller can connect to the signals after
    // start returns. With this as context, the call is dropped if the loader is destroyed first.
    QTimer::singleShot(0, this, &AssetsListLoader::loadNext);
    return true;
}

void AssetsListLoader::loadNext()
{
    while (_next < _entries.size() && !_entries.at(_next).load)
        ++_next;
    if (_next >= _entries.size()) {
        _complete = true;
        Q_EMIT progressed(progress());
        Q_EMIT completed();
        return;
    }
    const Entry& entry = _entries.at(_next++);
    QDomDocument document;
    QString error;
    const bool ok = readXml(entry.url, document, error);
    // Failed files count as well, otherwise progress would never reach 1.
    ++_loaded;
    if (ok) {
        // A later file with the same name replaces the earlier document.
        _contents.insert(entry.name, document);
        Q_EMIT progressed(progress());
    } else {
        Log::log(QStringLiteral("AssetsListLoader > ") + error, LogCategory::INFO | LogCategory::WARNING);
        Q_EMIT failed(error);
    }
    QTimer::singleShot(0, this, &AssetsListLoader::loadNext);
}

// QDomDocument copies share one tree, so changes made to the result also show in the stored
// document.
QDomDocument AssetsListLoader::content(const QString& name) const
{
    const auto it = _contents.constFind(name);
    if (it != _contents.constEnd())
        return *it;
    Log::log(QStringLiteral("AssetsListLoader > nothing loaded under \"") + name + QStringLiteral("\"; an empty document"),
             LogCategory::INFO | LogCategory::WARNING);
    return QDomDocument();
}

// Names come from the accepted entries, so a queue without a usable loader does not appear.
QStringList AssetsListLoader::queueNames() const
{
    QStringList names;
    for (const Entry& e : _entries)
        if (!names.contains(e.queue))
            names << e.queue;
    return names;
}

QStringList AssetsListLoader::loaderNames(const QString& queue) const
{
    QStringList names;
    for (const Entry& e : _entries)
        if (e.queue == queue)
            names << e.name;
    return names;
}

// Gives the first match with the folder in front, whether or not the file was loaded, and a null
// string for an unknown name.
QString AssetsListLoader::urlOf(const QString& name) const
{
    for (const Entry& e : _entries)
        if (e.name == name)
            return e.url;
    return QString();
}

// The list is one step beside the files: with 3 files to load and 1 read, 2 of 4 steps give 0.5.
// The added 1 also keeps the divisor above zero.
double AssetsListLoader::progress() const
{
    const int total = 1 + _toLoad;
    const int done = (_listLoaded ? 1 : 0) + _loaded;
    return double(done) / double(total);
}
