#pragma once

#include <QHash>
#include <QString>

enum class StorageChangeType { NoChange = 0, DataInsert = 1, DataRemove = 2 };

// One entry of the store's index: a key and the name of its value file.
struct StorageData
{
    QString key;
    QString fileName;

    bool operator==(const StorageData &other) const { return key == other.key && fileName == other.fileName; }
};

// The index of the key-value store, unique by key.
class StorageIndex
{
public:
    // Adds the entry, or replaces the entry of the same key.
    void insert(const StorageData &data) { m_entries.insert(data.key, data); }
    bool remove(const QString &key) { return m_entries.remove(key) > 0; }
    bool contains(const QString &key) const { return m_entries.contains(key); }
    StorageData value(const QString &key) const { return m_entries.value(key); }
    int size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    void clear() { m_entries.clear(); }
    QList<StorageData> entries() const { return m_entries.values(); }

    bool operator==(const StorageIndex &other) const { return m_entries == other.m_entries; }

private:
    QHash<QString, StorageData> m_entries;
};

class StorageChange
{
public:
    StorageChange(StorageChangeType type, const QString &key) : m_type(type), m_key(key) {}
    virtual ~StorageChange() = default;

    StorageChangeType type() const { return m_type; }
    QString key() const { return m_key; }

private:
    StorageChangeType m_type;
    QString m_key;
};

class StorageDataInsert : public StorageChange
{
public:
    StorageDataInsert(const QString &key, const QString &fileName)
        : StorageChange(StorageChangeType::DataInsert, key), m_fileName(fileName)
    {
    }

    QString fileName() const { return m_fileName; }

private:
    QString m_fileName;
};

class StorageDataRemove : public StorageChange
{
public:
    explicit StorageDataRemove(const QString &key) : StorageChange(StorageChangeType::DataRemove, key) {}
};
