#include "storage/keyvalue/storagechangehandler.h"

#include "core/filebasename.h"
#include "core/filewrapper.h"
#include "storage/crypto/streamreader.h"
#include "storage/crypto/streamwriter.h"
#include "storage/keyvalue/storage.h"
#include "storage/keyvalue/storagechangeserializer.h"
#include "storage/keyvalue/storagefiles.h"

#include <QBuffer>
#include <QFile>
#include <QtDebug>

namespace {

// Whether the journal of `size` bytes ends without its line feed, as after a
// write cut short.
bool endsInsideLine(const QString &path, qint64 size)
{
    if (size <= 0)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(size - 1))
        return false;
    char last = '\n';
    return file.getChar(&last) && last != '\n';
}

} // namespace

class StorageChangeHandlerPrivate
{
public:
    Crypto::StreamConfiguration configuration() const
    {
        return Crypto::StreamConfiguration(Crypto::Authenticated, storage->keys());
    }

    Storage *storage = nullptr; // Not owned: the parent.
};

StorageChangeHandler::StorageChangeHandler(Storage *storage)
    : QObject(storage)
    , d(std::make_unique<StorageChangeHandlerPrivate>())
{
    d->storage = storage;
}

StorageChangeHandler::~StorageChangeHandler() = default;

QString StorageChangeHandler::filePath() const
{
    const QString folder = d->storage->folderPath();
    const QString name = FileBaseName(d->storage->fileName()).append(QStringLiteral("changes")).toString();
    if (folder.isEmpty())
        return name;
    if (name.isEmpty())
        return folder;
    return folder + QLatin1Char('/') + name;
}

bool StorageChangeHandler::append(const StorageChange &change)
{
    const QString path = filePath();
    QFile file(path);
    if (!StorageFiles::makeFolder(d->storage->folderPath())
        || !FileWrapper(&file).open(QIODevice::WriteOnly | QIODevice::Append)) {
        qWarning("StorageChangeHandler::append: cannot open file for writing");
        return false;
    }
    StorageFiles::restrictToOwner(file);
    const QByteArray json = StorageChangeSerializer(&change).toJson();
    if (json.isEmpty())
        return false;
    QByteArray encrypted;
    QBuffer buffer(&encrypted);
    if (!Crypto::StreamWriter::write(json, d->configuration(), &buffer))
        return false;
    QByteArray line = encrypted.toBase64(QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals) + '\n';
    // A line cut short by a crash must not swallow this one: it starts on a
    // line of its own, so only the cut line is skipped on replay.
    if (endsInsideLine(path, file.size()))
        line.prepend('\n');
    const bool written = file.write(line) == qint64(line.size());
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

int StorageChangeHandler::apply(StorageIndex *index) const
{
    if (!index)
        return 0;
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const Crypto::StreamConfiguration configuration = d->configuration();
    int applied = 0;
    while (!file.atEnd()) {
        QByteArray encrypted = QByteArray::fromBase64(file.readLine());
        if (encrypted.isEmpty())
            continue;
        QBuffer buffer(&encrypted);
        QByteArray json;
        if (!Crypto::StreamReader::read(&json, configuration, &buffer))
            continue;
        const std::unique_ptr<StorageChange> change = StorageChangeSerializer::fromJson(json);
        if (!change)
            continue;
        switch (change->type()) {
        case StorageChangeType::DataInsert:
            index->insert({change->key(), static_cast<const StorageDataInsert *>(change.get())->fileName()});
            ++applied;
            break;
        case StorageChangeType::DataRemove:
            index->remove(change->key());
            ++applied;
            break;
        default:
            break;
        }
    }
    return applied;
}

void StorageChangeHandler::clear()
{
    const QString path = filePath();
    if (!path.isEmpty() && QFile::exists(path))
        QFile::remove(path);
}
