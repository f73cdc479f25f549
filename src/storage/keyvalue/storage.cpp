#include "storage/keyvalue/storage.h"

#include "core/dircleaner.h"
#include "core/filewrapper.h"
#include "storage/crypto/streamreader.h"
#include "storage/crypto/streamwriter.h"
#include "storage/keyvalue/standardcache.h"
#include "storage/keyvalue/storagechangehandler.h"
#include "storage/keyvalue/storagefiles.h"
#include "storage/keyvalue/storagexml.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSaveFile>
#include <QUuid>
#include <QtDebug>

#include <exception>

namespace {

// QSaveFile::commit() does not see a failure of the last buffered write (a
// full disk, a file size limit) and would put a cut-off file in place:
// the buffer is flushed and checked first.
bool commitWhole(QSaveFile &file)
{
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// Whether the snapshot can hold the key as it is: a character that XML 1.0
// does not allow (most control characters, a lone surrogate, U+FFFE and
// U+FFFF) would be dropped from the key or end the document early.
bool isStorableKey(const QString &key)
{
    const int size = key.size();
    for (int i = 0; i < size; ++i) {
        const char16_t c = key.at(i).unicode();
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= size || !QChar::isLowSurrogate(key.at(i + 1).unicode()))
                return false;
            ++i;
            continue;
        }
        if (QChar::isLowSurrogate(c))
            return false;
        if (c < 0x20 && c != 0x9 && c != 0xA && c != 0xD)
            return false;
        if (c == 0xFFFE || c == 0xFFFF)
            return false;
    }
    return true;
}

} // namespace

class StoragePrivate
{
public:
    explicit StoragePrivate(Storage *q)
        : q(q)
    {
    }

    Crypto::StreamConfiguration configuration() const
    {
        return Crypto::StreamConfiguration(Crypto::WithHeader | Crypto::Authenticated, keys);
    }

    bool writeBytes(const QByteArray &value, const QString &path) const;
    bool readBytes(QByteArray *value, const QString &path) const;
    bool writeBytes(const QByteArray &value, QIODevice *device) const;
    bool readBytes(QByteArray *value, QIODevice *device) const;

    void cacheValue(const QString &key, const QByteArray &value)
    {
        cache.insert(key, value, uint(value.size()));
    }
    void dataChanged(const StorageChange &change)
    {
        modified = true;
        // A failed append is logged by the journal; the change then lives in
        // memory until the next snapshot.
        journal->append(change);
    }
    void forget(const QString &key)
    {
        index.remove(key);
        cache.remove(key);
        dataChanged(StorageDataRemove(key));
    }
    bool isReady() const { return q->isReady(); }
    void setReady(bool ready);
    DirCleaner *dirCleaner();

    QString folderPath;
    QString fileName;
    Crypto::KeysPair keys;
    StandardCache<QString, QByteArray> cache;
    StorageIndex index;
    bool modified = false;
    StorageChangeHandler *journal = nullptr; // child of the store
    Storage *q;
    QPointer<DirCleaner> cleaner; // Not owned.
    DirCleaner *ownCleaner = nullptr; // child of the store, made on first use
};

bool StoragePrivate::writeBytes(const QByteArray &value, QIODevice *device) const
{
    try {
        return Crypto::StreamWriter::write(value, configuration(), device);
    } catch (const std::exception &e) {
        qWarning("StoragePrivate::writeBytes: failed(%s)", e.what());
    } catch (...) {
        qWarning("StoragePrivate::writeBytes: failed");
    }
    return false;
}

bool StoragePrivate::readBytes(QByteArray *value, QIODevice *device) const
{
    try {
        return Crypto::StreamReader::read(value, configuration(), device);
    } catch (const std::exception &e) {
        qWarning("StoragePrivate::readBytes: failed(%s)", e.what());
    } catch (...) {
        qWarning("StoragePrivate::readBytes: failed");
    }
    return false;
}

bool StoragePrivate::writeBytes(const QByteArray &value, const QString &path) const
{
    // The file is replaced whole or not at all: a crash or a full disk while
    // a value is rewritten leaves the old value in place.
    if (!StorageFiles::makeFolder(folderPath))
        return false;
    QSaveFile file(path);
    if (!FileWrapper::createDirectory(path) || !file.open(QIODevice::WriteOnly))
        return false;
    StorageFiles::restrictToOwner(file);
    if (!writeBytes(value, &file)) {
        file.cancelWriting();
        return false;
    }
    return commitWhole(file);
}

bool StoragePrivate::readBytes(QByteArray *value, const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const bool read = readBytes(value, &file);
    file.close();
    // A file under other keys, damaged or cut short is of no use any more.
    if (!read)
        file.remove();
    return read;
}

void StoragePrivate::setReady(bool ready)
{
    q->setReady(ready); // observers are told
}

DirCleaner *StoragePrivate::dirCleaner()
{
    if (cleaner)
        return cleaner;
    if (!ownCleaner)
        ownCleaner = new DirCleaner(q);
    return ownCleaner;
}

Storage::Storage(QObject *parent)
    : ReadyQObject(parent)
    , d(std::make_unique<StoragePrivate>(this))
{
    d->journal = new StorageChangeHandler(this);
}

Storage::Storage(const QString &folderPath, const QString &fileName, QObject *parent)
    : Storage(parent)
{
    setFolderPath(folderPath);
    setFileName(fileName);
}

Storage::~Storage() = default;

QString Storage::folderPath() const
{
    return d->folderPath;
}

void Storage::setFolderPath(const QString &path)
{
    if (d->folderPath == path)
        return;
    saveAndReset();
    d->folderPath = path;
}

QString Storage::fileName() const
{
    return d->fileName;
}

void Storage::setFileName(const QString &name)
{
    if (d->fileName == name)
        return;
    saveAndReset();
    d->fileName = name;
}

Crypto::KeysPair Storage::keys() const
{
    return d->keys;
}

void Storage::setKeys(const Crypto::KeysPair &keys)
{
    if (d->keys == keys)
        return;
    // The snapshot of the current index is written under the old keys.
    saveAndReset();
    d->keys = keys;
}

uint Storage::cacheLimit() const
{
    return d->cache.entryCostLimit();
}

void Storage::setCacheLimit(uint bytes)
{
    d->cache.setEntryCostLimit(bytes);
}

uint Storage::totalCacheLimit() const
{
    return d->cache.totalCostLimit();
}

void Storage::setTotalCacheLimit(uint bytes)
{
    d->cache.setTotalCostLimit(bytes);
}

void Storage::setDirCleaner(DirCleaner *cleaner)
{
    d->cleaner = cleaner;
}

QString Storage::filePath() const
{
    if (d->folderPath.isEmpty())
        return d->fileName;
    if (d->fileName.isEmpty())
        return d->folderPath;
    return d->folderPath + QLatin1Char('/') + d->fileName;
}

QString Storage::filePath(const QString &key) const
{
    if (!d->index.contains(key))
        return QString();
    return d->folderPath + QLatin1Char('/') + d->index.value(key).fileName;
}

bool Storage::contains(const QString &key) const
{
    if (!isReady())
        return false;
    if (d->cache.contains(key))
        return true;
    const QString path = filePath(key);
    return !path.isEmpty() && QFile::exists(path);
}

QByteArray Storage::data(const QString &key)
{
    if (!isReady())
        return QByteArray();
    if (const QByteArray *cached = d->cache.object(key))
        return *cached;
    if (!d->index.contains(key))
        return QByteArray();
    QByteArray value;
    if (d->readBytes(&value, filePath(key))) {
        d->cacheValue(key, value);
        return value;
    }
    // Unreadable (other keys, damaged, missing): the key is forgotten.
    d->forget(key);
    return QByteArray();
}

bool Storage::setData(const QString &key, const QByteArray &value)
{
    if (!isReady()) {
        qWarning("Storage::setData: storage is not ready");
        return false;
    }
    if (value.isEmpty())
        return remove(key);

    if (d->index.contains(key)) {
        if (const QByteArray *cached = d->cache.object(key)) {
            if (*cached == value)
                return true;
            d->cache.remove(key);
        }
        // A failed rewrite leaves the old file, and so the old value, as
        // it was.
        if (!d->writeBytes(value, filePath(key)))
            return false;
        d->cacheValue(key, value);
        return true;
    }

    if (!isStorableKey(key)) {
        qWarning("Storage::setData: key cannot be stored");
        return false;
    }
    const QString fileName = QUuid::createUuid().toString(QUuid::Id128);
    if (!d->writeBytes(value, d->folderPath + QLatin1Char('/') + fileName))
        return false;
    d->index.insert({key, fileName});
    d->cacheValue(key, value);
    d->dataChanged(StorageDataInsert(key, fileName));
    return true;
}

bool Storage::remove(const QString &key)
{
    if (!isReady()) {
        qWarning("Storage::remove: storage is not ready");
        return false;
    }
    if (!d->index.contains(key))
        return false;
    const QString path = filePath(key);
    d->forget(key);
    QFile::remove(path);
    return true;
}

void Storage::save()
{
    if (!isReady() || !d->modified)
        return;
    QByteArray xml;
    {
        QBuffer buffer(&xml);
        if (!buffer.open(QIODevice::WriteOnly) || !StorageXmlWriter(&buffer).write(d->index))
            return;
    }
    const QString path = filePath();
    if (!StorageFiles::makeFolder(d->folderPath) || !FileWrapper::createDirectory(path))
        return;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    StorageFiles::restrictToOwner(file);
    if (!d->writeBytes(xml, &file)) {
        file.cancelWriting();
        return;
    }
    if (!commitWhole(file))
        return;
    d->modified = false;
    d->journal->clear();
}

void Storage::reset()
{
    if (!isReady())
        return;
    d->setReady(false);
    d->modified = false;
    d->index.clear();
    d->cache.clear();
}

void Storage::restore()
{
    if (d->folderPath.isEmpty()) {
        qWarning("Storage::restore: folder path is empty");
        return;
    }
    if (d->fileName.isEmpty()) {
        qWarning("Storage::restore: file name is empty");
        return;
    }
    if (d->keys.first.isEmpty()) {
        qWarning("Storage::restore: keys are empty");
        return;
    }

    StorageIndex index;
    bool snapshotFailed = false;
    QFile file(filePath());
    if (file.exists()) {
        QByteArray xml;
        snapshotFailed = !file.open(QIODevice::ReadOnly) || !d->readBytes(&xml, &file);
        file.close();
        if (!snapshotFailed) {
            QBuffer buffer(&xml);
            snapshotFailed = !buffer.open(QIODevice::ReadOnly) || !StorageXmlReader(&buffer).read(&index);
        }
    }
    if (snapshotFailed) {
        // Data are only as trustworthy as their index: without it the whole
        // folder goes.
        clear();
        index.clear();
    } else if (d->journal->apply(&index) > 0) {
        d->modified = true;
    }

    d->index = index;
    d->cache.clear();
    if (!isReady())
        d->setReady(true);
    save();
}

void Storage::clear()
{
    if (d->folderPath.isEmpty()) {
        qWarning("Storage::clear: folder path is empty");
        return;
    }
    reset();
    const QDir folder(d->folderPath);
    if (!folder.exists())
        return;
    const auto moved = d->dirCleaner()->renameAndClean(
        folder, QLatin1Char('_') + QUuid::createUuid().toString(QUuid::WithoutBraces),
        AsyncOperationLaunch::Asynchronous, std::chrono::milliseconds(0));
    if (!moved.first) {
        // The folder could not be moved aside: its files go now, or the
        // stale snapshot would discard every later change at the next
        // restore.
        QDir(d->folderPath).removeRecursively();
    }
}

void Storage::saveAndReset()
{
    if (!isReady())
        return;
    save();
    reset();
}
