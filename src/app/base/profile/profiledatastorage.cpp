#include "app/base/profile/profiledatastorage.h"

#include "app/base/profile/shareddircleaner.h"
#include "storage/keyvalue/storage.h"

QString StringConverter<ProfileDataType>::toString(ProfileDataType type)
{
    switch (type) {
    case ProfileDataType::Unknown:
        return QStringLiteral("unknown");
    case ProfileDataType::UserImage:
        return QStringLiteral("userimage");
    case ProfileDataType::ChatGroupImage:
        return QStringLiteral("chatgroupimage");
    case ProfileDataType::VoiceMail:
        return QStringLiteral("voicemail");
    case ProfileDataType::Fax:
        return QStringLiteral("fax");
    case ProfileDataType::FaxCover:
        return QStringLiteral("faxcover");
    case ProfileDataType::Greeting:
        return QStringLiteral("greeting");
    case ProfileDataType::ChatFile:
        return QStringLiteral("chatfile");
    case ProfileDataType::Recording:
        return QStringLiteral("recording");
    }
    return QString();
}

ProfileDataType StringConverter<ProfileDataType>::fromString(const QString &text)
{
    for (qint32 value = qint32(ProfileDataType::UserImage); value <= qint32(ProfileDataType::Recording); ++value) {
        if (toString(ProfileDataType(value)) == text)
            return ProfileDataType(value);
    }
    return ProfileDataType::Unknown;
}

QString ProfileDataKey::toString() const
{
    if (m_id.isEmpty())
        return QString();
    return StringConverter<ProfileDataType>::toString(m_type) + QLatin1Char('&') + m_id;
}

class ProfileDataStorageHolder
{
public:
    ProfileDataStorage storage;
};

Q_GLOBAL_STATIC(ProfileDataStorageHolder, profileDataStorageHolder)

ProfileDataStorage *ProfileDataStorage::self()
{
    return &profileDataStorageHolder()->storage;
}

ProfileDataStorage::ProfileDataStorage(QObject *parent)
    : ReadyProxyQObject(parent)
    , m_storage(new Storage(QString(), QStringLiteral("storage"), this))
{
    // Cleared folders are recorded and their deletion restarted if cut short.
    m_storage->setDirCleaner(SharedDirCleaner::self()->dirCleaner());
    setSourceObject(m_storage);
}

QString ProfileDataStorage::folderPath() const
{
    return m_storage->folderPath();
}

void ProfileDataStorage::setFolderPath(const QString &path)
{
    m_storage->setFolderPath(path);
}

Crypto::KeysPair ProfileDataStorage::keys() const
{
    return m_storage->keys();
}

void ProfileDataStorage::setKeys(const Crypto::KeysPair &keys)
{
    m_storage->setKeys(keys);
}

bool ProfileDataStorage::contains(const ProfileDataKey &key) const
{
    return !key.isEmpty() && m_storage->contains(key.toString());
}

QByteArray ProfileDataStorage::data(const ProfileDataKey &key) const
{
    return key.isEmpty() ? QByteArray() : m_storage->data(key.toString());
}

bool ProfileDataStorage::setData(const ProfileDataKey &key, const QByteArray &value)
{
    return !key.isEmpty() && m_storage->setData(key.toString(), value);
}

bool ProfileDataStorage::remove(const ProfileDataKey &key)
{
    return !key.isEmpty() && m_storage->remove(key.toString());
}

void ProfileDataStorage::save()
{
    qDebug("ProfileDataStorage::save: folderPath(%s)", qUtf8Printable(folderPath()));
    m_storage->save();
}

void ProfileDataStorage::restore()
{
    qDebug("ProfileDataStorage::restore: folderPath(%s)", qUtf8Printable(folderPath()));
    m_storage->restore();
}

void ProfileDataStorage::reset()
{
    qDebug("ProfileDataStorage::reset: folderPath(%s)", qUtf8Printable(folderPath()));
    m_storage->reset();
}

void ProfileDataStorage::clear()
{
    qDebug("ProfileDataStorage::clear: folderPath(%s)", qUtf8Printable(folderPath()));
    m_storage->clear();
}
