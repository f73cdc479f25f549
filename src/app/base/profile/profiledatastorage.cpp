#include "app/base/profile/profiledatastorage.h"

#include "app/base/profile/shareddircleaner.h"
#include "core/enumtexttable.h"
#include "storage/keyvalue/storage.h"

namespace {

const EnumTextTable<ProfileDataType> &dataTypeNames()
{
    static const EnumTextTable<ProfileDataType> table{
        {ProfileDataType::Unknown, QStringLiteral("unknown")},
        {ProfileDataType::UserImage, QStringLiteral("userimage")},
        {ProfileDataType::ChatGroupImage, QStringLiteral("chatgroupimage")},
        {ProfileDataType::VoiceMail, QStringLiteral("voicemail")},
        {ProfileDataType::Fax, QStringLiteral("fax")},
        {ProfileDataType::FaxCover, QStringLiteral("faxcover")},
        {ProfileDataType::Greeting, QStringLiteral("greeting")},
        {ProfileDataType::ChatFile, QStringLiteral("chatfile")},
        {ProfileDataType::Recording, QStringLiteral("recording")},
    };
    return table;
}

} // namespace

QString StringConverter<ProfileDataType>::toString(ProfileDataType type)
{
    return dataTypeNames().toString(type);
}

ProfileDataType StringConverter<ProfileDataType>::fromString(const QString &text)
{
    return dataTypeNames().fromString(text, ProfileDataType::Unknown);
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
