#include "ui/widgets/filelistcontrol.h"

#include "core/filenametools.h"
#include "core/mimetype.h"
#include "core/temporaryfilebuilder.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QUuid>

#include <boost/multi_index/hashed_index.hpp>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/random_access_index.hpp>
#include <boost/multi_index_container.hpp>

namespace {

struct QStringHash
{
    std::size_t operator()(const QString &text) const { return qHash(text); }
};

using Entries = boost::multi_index_container<
    std::shared_ptr<FileListControl::Record>,
    boost::multi_index::indexed_by<
        boost::multi_index::random_access<>,
        boost::multi_index::hashed_unique<
            boost::multi_index::member<FileListControl::Record, QString, &FileListControl::Record::id>,
            QStringHash>>>;

QString newId()
{
    return QUuid::createUuid().toString(QUuid::Id128);
}

} // namespace

FileListRecord *FileListRecord::makeFromFile(const QString &fileName)
{
    if (fileName.isEmpty()) {
        qWarning("FileListRecord::makeFromFile: fileName is empty");
        return nullptr;
    }
    if (!QFileInfo::exists(fileName)) {
        qWarning("FileListRecord::makeFromFile: fileName(%s) is not exists", qPrintable(fileName));
        return nullptr;
    }
    return new FileListFileRecord(fileName);
}

FileListRecord *FileListRecord::makeFromImage(const QImage &image)
{
    if (image.isNull()) {
        qWarning("FileListRecord::makeFromImage: image is null");
        return nullptr;
    }
    TemporaryFileBuilder builder;
    builder.directory = QDir::tempPath();
    builder.nameTemplate = QStringLiteral("image_XXXXXXXX.png");
    TemporaryFilePointer file = builder.build();
    bool saved = false;
    if (file && file->open(QIODevice::WriteOnly)) {
        saved = image.save(file.get(), "png");
        file->close();
    }
    if (!saved) {
        qWarning("FileListRecord::makeFromImage: cannot save to file");
        return nullptr; // the pointer's deleter removes a created file
    }
    return new FileListImageRecord(std::move(file));
}

FileListImageRecord::FileListImageRecord(TemporaryFilePointer file)
    : file(std::move(file))
{
    temporary = true;
}

QString FileListImageRecord::fileName() const
{
    return file ? file->fileName() : QString();
}

class FileListControlPrivate
{
public:
    Entries entries;

    std::size_t position(std::size_t index) const { return qMin(index, entries.size()); }
};

FileListControl::FileListControl(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<FileListControlPrivate>())
{
    setDropEnabled(true);
}

FileListControl::~FileListControl() = default;

std::size_t FileListControl::count() const
{
    return d->entries.size();
}

bool FileListControl::containsFile(const QString &id) const
{
    return d->entries.get<1>().count(id) > 0;
}

QString FileListControl::fileID(std::size_t index) const
{
    return index < d->entries.size() ? d->entries[index]->id : QString();
}

QStringList FileListControl::fileIDs() const
{
    QStringList ids;
    for (const auto &entry : d->entries)
        ids << entry->id;
    return ids;
}

qint64 FileListControl::fileIndex(const QString &id) const
{
    const auto &byId = d->entries.get<1>();
    const auto it = byId.find(id);
    if (it == byId.end())
        return -1;
    return qint64(d->entries.project<0>(it) - d->entries.begin());
}

QString FileListControl::fileName(const QString &id) const
{
    const Record *record = getRecord(id);
    return record ? record->record->fileName() : QString();
}

QString FileListControl::fileName(std::size_t index) const
{
    const Record *record = getRecord(index);
    return record ? record->record->fileName() : QString();
}

QStringList FileListControl::fileNames() const
{
    QStringList names;
    for (const auto &entry : d->entries)
        names << entry->record->fileName();
    return names;
}

const FileListControl::Record *FileListControl::getRecord(const QString &id) const
{
    const auto &byId = d->entries.get<1>();
    const auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->get();
}

const FileListControl::Record *FileListControl::getRecord(std::size_t index) const
{
    return index < d->entries.size() ? d->entries[index].get() : nullptr;
}

QString FileListControl::insertRecord(std::size_t index, FileListRecord *record)
{
    if (!record)
        return QString();
    const std::size_t position = d->position(index);
    auto entry = std::make_shared<Record>();
    entry->id = newId();
    entry->record.reset(record);
    const QString id = entry->id;
    d->entries.insert(d->entries.begin() + std::ptrdiff_t(position), entry);
    emit filesInserted(position, QStringList{id});
    return id;
}

void FileListControl::insertRecords(std::size_t index, const QList<FileListRecord *> &records)
{
    if (records.isEmpty())
        return;
    const std::size_t position = d->position(index);
    QStringList ids;
    std::size_t at = position;
    for (FileListRecord *record : records) {
        auto entry = std::make_shared<Record>();
        entry->id = newId();
        entry->record.reset(record);
        ids << entry->id;
        d->entries.insert(d->entries.begin() + std::ptrdiff_t(at++), entry);
    }
    emit filesInserted(position, ids);
}

QString FileListControl::insertFile(std::size_t index, const QString &fileName)
{
    return insertRecord(index, FileListRecord::makeFromFile(fileName));
}

QString FileListControl::insertFile(std::size_t index, const QImage &image)
{
    return insertRecord(index, FileListRecord::makeFromImage(image));
}

void FileListControl::insertFiles(std::size_t index, const QStringList &fileNames)
{
    QList<FileListRecord *> records;
    for (const QString &name : fileNames) {
        if (FileListRecord *record = FileListRecord::makeFromFile(name))
            records << record;
    }
    insertRecords(index, records);
}

void FileListControl::insertFiles(std::size_t index, const QList<QImage> &images)
{
    QList<FileListRecord *> records;
    for (const QImage &image : images) {
        if (FileListRecord *record = FileListRecord::makeFromImage(image))
            records << record;
    }
    insertRecords(index, records);
}

void FileListControl::removeFileAt(std::size_t index)
{
    if (index >= d->entries.size())
        return;
    const QString id = d->entries[index]->id;
    d->entries.erase(d->entries.begin() + std::ptrdiff_t(index));
    emit filesRemoved(QStringList{id});
}

void FileListControl::removeFile(const QString &id)
{
    const qint64 index = fileIndex(id);
    if (index >= 0)
        removeFileAt(std::size_t(index));
}

void FileListControl::removeFiles(const QStringList &ids)
{
    if (d->entries.empty() || ids.isEmpty())
        return;
    QStringList kept;
    for (const QString &id : ids) {
        if (containsFile(id) && !kept.contains(id))
            kept << id;
    }
    if (kept.isEmpty())
        return;
    auto &byId = d->entries.get<1>();
    for (const QString &id : qAsConst(kept))
        byId.erase(id);
    emit filesRemoved(kept);
}

void FileListControl::removeFiles()
{
    if (d->entries.empty())
        return;
    const QStringList ids = fileIDs();
    d->entries.clear();
    emit filesRemoved(ids);
}

void FileListControl::setFiles(const QStringList &fileNames)
{
    removeFiles();
    insertFiles(std::size_t(-1), fileNames);
}

QStringList FileListControl::mimeTypes() const
{
    return {MimeType::URL.name(), MimeType::QtImage.name()};
}

bool FileListControl::canDropMimeData(const QMimeData *data, Qt::DropAction action) const
{
    if (!canDrop(data, action))
        return false;
    if (!data->hasUrls())
        return true;
    const QList<QUrl> urls = data->urls();
    return std::any_of(urls.cbegin(), urls.cend(), [](const QUrl &url) { return isLocalFile(url); });
}

bool FileListControl::dropMimeData(const QMimeData *data, Qt::DropAction action)
{
    return dropMimeData(data, action, std::size_t(-1));
}

bool FileListControl::dropMimeData(const QMimeData *data, Qt::DropAction action, std::size_t index)
{
    if (!canDropMimeData(data, action))
        return false;
    if (data->hasImage()) {
        insertRecord(index, FileListRecord::makeFromImage(qvariant_cast<QImage>(data->imageData())));
        return true;
    }
    if (data->hasUrls()) {
        QStringList paths;
        for (const QUrl &url : data->urls()) {
            const QString path = url.toLocalFile();
            if (url.isLocalFile() && isLocalFile(path))
                paths << path;
        }
        insertFiles(index, paths);
    }
    return true;
}

FileListCountTracker::FileListCountTracker(FileListControl *control, QObject *parent)
    : BasicCountTrackerV2(parent)
{
    setListControl(control);
}

void FileListCountTracker::setListControl(FileListControl *value)
{
    if (value == control && (value || connections.isEmpty()))
        return;
    for (const auto &connection : qAsConst(connections))
        disconnect(connection);
    connections.clear();
    control = value;
    if (value) {
        connections << connect(value, &QObject::destroyed, this, [this] {
            control = nullptr;
            const bool blocked = blockSignals(true);
            updateCount();
            blockSignals(blocked);
        });
        connections << connect(value, &FileListControl::filesInserted, this, [this] { updateCount(); });
        connections << connect(value, &FileListControl::filesRemoved, this, [this] { updateCount(); });
    }
    updateCount();
}

std::size_t FileListCountTracker::getCount() const
{
    return control ? control->count() : 0;
}
