#include "storage/keyvalue/storagechangeserializer.h"

#include <QJsonDocument>
#include <QtDebug>

namespace {
const QString TargetName = QStringLiteral("target");
const QString TargetData = QStringLiteral("data");
const QString KeyName = QStringLiteral("key");
const QString OperationName = QStringLiteral("operation");
const QString OperationInsert = QStringLiteral("insert");
const QString OperationRemove = QStringLiteral("remove");
const QString FileNameName = QStringLiteral("fileName");
} // namespace

std::unique_ptr<StorageChange> StorageDataChangeJsonSerializer::fromObject(const QJsonObject &object) const
{
    return createChange(object.value(KeyName).toString(), object);
}

QJsonObject StorageDataInsertJsonSerializer::toObject(const StorageChange *change) const
{
    QJsonObject object;
    object.insert(OperationName, OperationInsert);
    if (change && change->type() == StorageChangeType::DataInsert)
        object.insert(FileNameName, static_cast<const StorageDataInsert *>(change)->fileName());
    return object;
}

std::unique_ptr<StorageChange> StorageDataInsertJsonSerializer::createChange(const QString &key,
                                                                             const QJsonObject &object) const
{
    return std::make_unique<StorageDataInsert>(key, object.value(FileNameName).toString());
}

QJsonObject StorageDataRemoveJsonSerializer::toObject(const StorageChange *) const
{
    QJsonObject object;
    object.insert(OperationName, OperationRemove);
    return object;
}

std::unique_ptr<StorageChange> StorageDataRemoveJsonSerializer::createChange(const QString &key,
                                                                             const QJsonObject &) const
{
    return std::make_unique<StorageDataRemove>(key);
}

QJsonObject StorageChangeGeneralJsonSerializer::toObject(const StorageChange *change) const
{
    if (!change)
        return QJsonObject();
    const auto serializer = serializerForChangeType(change->type());
    if (!serializer)
        return QJsonObject();
    QJsonObject object = serializer->toObject(change);
    object.insert(TargetName, TargetData);
    object.insert(KeyName, change->key());
    return object;
}

std::unique_ptr<StorageChange> StorageChangeGeneralJsonSerializer::fromObject(const QJsonObject &object) const
{
    const auto serializer = serializerForChangeType(changeTypeFromObject(object));
    return serializer ? serializer->fromObject(object) : nullptr;
}

std::unique_ptr<StorageChangeJsonSerializer> StorageChangeGeneralJsonSerializer::serializerForChangeType(
    StorageChangeType type)
{
    switch (type) {
    case StorageChangeType::DataInsert:
        return std::make_unique<StorageDataInsertJsonSerializer>();
    case StorageChangeType::DataRemove:
        return std::make_unique<StorageDataRemoveJsonSerializer>();
    default:
        return nullptr;
    }
}

StorageChangeType StorageChangeGeneralJsonSerializer::changeTypeFromObject(const QJsonObject &object)
{
    if (object.value(TargetName).toString() != TargetData)
        return StorageChangeType::NoChange;
    const QString operation = object.value(OperationName).toString();
    if (operation == OperationInsert)
        return StorageChangeType::DataInsert;
    if (operation == OperationRemove)
        return StorageChangeType::DataRemove;
    return StorageChangeType::NoChange;
}

QByteArray StorageChangeSerializer::toJson() const
{
    if (!m_change) {
        qWarning("StorageChangeSerializer::toJson: cannot serialize from null pointer");
        return QByteArray();
    }
    const QJsonObject object = StorageChangeGeneralJsonSerializer().toObject(m_change);
    if (object.isEmpty())
        return QByteArray();
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::unique_ptr<StorageChange> StorageChangeSerializer::fromJson(const QByteArray &json)
{
    if (json.isEmpty()) {
        qWarning("StorageChangeSerializer::fromJson: json is empty");
        return nullptr;
    }
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (document.isNull() || document.isEmpty() || !document.isObject()) {
        qWarning("StorageChangeSerializer::fromJson: cannot serialize to json object");
        return nullptr;
    }
    return StorageChangeGeneralJsonSerializer().fromObject(document.object());
}
