#pragma once

#include <QDomDocument>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

// Loads the assets list and, through it, every XML file of the queues marked load="true". Every
// url in the list is taken relative to the assets folder (the folder is put in front of it).
// Loading runs one file per turn of the event loop after start(), so progress arrives in steps;
// the loader completes when every file is read. A file that cannot be read or parsed is an
// error (raised once, and the loader goes on with the rest); its content is an empty document.
//
//     <assets>
//       <queue name="localeQueue" load="true">
//         <xml name="en" url="en.xml"/>
//       </queue>
//     </assets>
class AssetsListLoader : public QObject
{
    Q_OBJECT
public:
    AssetsListLoader(QString assetsFolder, QString assetsFile, QObject* parent = nullptr);

    // Starts loading; false when the list itself cannot be read (nothing more happens then).
    bool start();

    // The content loaded under that name; an empty document (with a log line) when there is none.
    QDomDocument content(const QString& name) const;
    bool has(const QString& name) const { return _contents.contains(name); }
    QStringList loadedNames() const { return _contents.keys(); }
    // The queue names of the list, and the loader names of one queue, in list order.
    QStringList queueNames() const;
    QStringList loaderNames(const QString& queue) const;
    QString urlOf(const QString& name) const;

    // 0 to 1: the list and every file counted alike.
    double progress() const;
    bool isComplete() const { return _complete; }

Q_SIGNALS:
    void progressed(double fraction);
    void completed();
    void failed(const QString& message);

private:
    struct Entry
    {
        QString queue;
        QString name;
        QString url;
        bool load = false;
    };
    void loadNext();
    static bool readXml(const QString& path, QDomDocument& out, QString& error);

    QString _folder;
    QString _file;
    QList<Entry> _entries;
    QHash<QString, QDomDocument> _contents;
    int _next = 0;
    int _toLoad = 0;
    int _loaded = 0;
    bool _listLoaded = false;
    bool _complete = false;
};
