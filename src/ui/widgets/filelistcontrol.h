#pragma once

#include "core/basiccounttrackerv2.h"
#include "core/dropobject.h"
#include "core/temporaryfile.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>

// What one attached file is: an existing file, or an image the program wrote
// into a temporary file. Owned by its list entry.
class FileListRecord
{
public:
    virtual ~FileListRecord() = default;
    virtual QString fileName() const = 0;

    // Null (with a warning) for an empty or missing name.
    static FileListRecord *makeFromFile(const QString &fileName);
    // Writes the image into a new temporary PNG file, created exclusively
    // and readable by the owner only; null (with a warning) on failure.
    static FileListRecord *makeFromImage(const QImage &image);

    bool temporary = false;
};

class FileListFileRecord : public FileListRecord
{
public:
    explicit FileListFileRecord(const QString &fileName)
        : name(fileName)
    {
    }
    QString fileName() const override { return name; }

private:
    QString name;
};

// Deletes its file when destroyed.
class FileListImageRecord : public FileListRecord
{
public:
    explicit FileListImageRecord(TemporaryFilePointer file);
    QString fileName() const override;

private:
    TemporaryFilePointer file;
};

class FileListControlPrivate;

// The non-visual owner of a list of attached files, each under a generated
// id, reported by signal on every insertion and removal; also a drop target
// for local files and pasted pictures. GUI thread.
class FileListControl : public QObject, public DropObject
{
    Q_OBJECT
public:
    struct Record
    {
        QString id;
        std::unique_ptr<FileListRecord> record;
    };

    explicit FileListControl(QObject *parent = nullptr);
    ~FileListControl() override;

    std::size_t count() const;
    bool containsFile(const QString &id) const;
    QString fileID(std::size_t index) const;
    QStringList fileIDs() const;
    qint64 fileIndex(const QString &id) const;
    QString fileName(const QString &id) const;
    QString fileName(std::size_t index) const;
    QStringList fileNames() const;
    const Record *getRecord(const QString &id) const;
    const Record *getRecord(std::size_t index) const;

    QString insertRecord(std::size_t index, FileListRecord *record);
    void insertRecords(std::size_t index, const QList<FileListRecord *> &records);
    QString insertFile(std::size_t index, const QString &fileName);
    QString insertFile(std::size_t index, const QImage &image);
    void insertFiles(std::size_t index, const QStringList &fileNames);
    void insertFiles(std::size_t index, const QList<QImage> &images);
    void removeFileAt(std::size_t index);
    void removeFile(const QString &id);
    void removeFiles(const QStringList &ids);
    void removeFiles();
    void setFiles(const QStringList &fileNames);

    QStringList mimeTypes() const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action) override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, std::size_t index);

signals:
    void filesInserted(std::size_t index, const QStringList &ids);
    void filesRemoved(const QStringList &ids);

private:
    std::unique_ptr<FileListControlPrivate> d;
};

// The number of entries of a file list control as a count tracker.
class FileListCountTracker : public BasicCountTrackerV2
{
    Q_OBJECT
public:
    explicit FileListCountTracker(FileListControl *control = nullptr, QObject *parent = nullptr);
    void setListControl(FileListControl *control);

protected:
    std::size_t getCount() const override;

private:
    QPointer<FileListControl> control;
    QList<QMetaObject::Connection> connections;
};
