#pragma once

#include "storage/keyvalue/storagechange.h"

#include <QByteArray>
#include <QJsonObject>

#include <memory>

// JSON form of the journal's changes: {"fileName":…,"key":…,"operation":
// "insert","target":"data"} or the same without "fileName" and with
// "remove". Each serializer is stateless.
class StorageChangeJsonSerializer
{
public:
    virtual ~StorageChangeJsonSerializer() = default;
    virtual QJsonObject toObject(const StorageChange *change) const = 0;
    // Null when the object describes no change.
    virtual std::unique_ptr<StorageChange> fromObject(const QJsonObject &object) const = 0;
};

class StorageDataChangeJsonSerializer : public StorageChangeJsonSerializer
{
public:
    std::unique_ptr<StorageChange> fromObject(const QJsonObject &object) const override;
    virtual std::unique_ptr<StorageChange> createChange(const QString &key, const QJsonObject &object) const = 0;
};

class StorageDataInsertJsonSerializer : public StorageDataChangeJsonSerializer
{
public:
    QJsonObject toObject(const StorageChange *change) const override;
    std::unique_ptr<StorageChange> createChange(const QString &key, const QJsonObject &object) const override;
};

class StorageDataRemoveJsonSerializer : public StorageDataChangeJsonSerializer
{
public:
    QJsonObject toObject(const StorageChange *change) const override;
    std::unique_ptr<StorageChange> createChange(const QString &key, const QJsonObject &object) const override;
};

class StorageChangeGeneralJsonSerializer : public StorageChangeJsonSerializer
{
public:
    QJsonObject toObject(const StorageChange *change) const override;
    std::unique_ptr<StorageChange> fromObject(const QJsonObject &object) const override;

    // A serializer for DataInsert or DataRemove, null for any other type.
    static std::unique_ptr<StorageChangeJsonSerializer> serializerForChangeType(StorageChangeType type);
    static StorageChangeType changeTypeFromObject(const QJsonObject &object);
};

class StorageChangeSerializer
{
public:
    explicit StorageChangeSerializer(const StorageChange *change) : m_change(change) {}

    // Compact JSON; empty for a null change or one of type NoChange.
    QByteArray toJson() const;
    static std::unique_ptr<StorageChange> fromJson(const QByteArray &json);

private:
    const StorageChange *m_change; // Not owned.
};
