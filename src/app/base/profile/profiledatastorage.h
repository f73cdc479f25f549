#pragma once

#include "core/readyproxyqobject.h"
#include "core/stringconverter.h"
#include "storage/crypto/keyspair.h"

#include <QByteArray>
#include <QString>

class Storage;

// The kinds of downloaded per-profile data; the stored names are part of
// every key of the store.
enum class ProfileDataType : qint32 {
    Unknown = 0,
    UserImage = 1,
    ChatGroupImage = 2,
    VoiceMail = 3,
    Fax = 4,
    FaxCover = 5,
    Greeting = 6,
    ChatFile = 7,
    Recording = 8,
};

template<>
struct StringConverter<ProfileDataType>
{
    // "unknown", "userimage", ... "recording"; empty for other values.
    static QString toString(ProfileDataType type);
    // Unknown for any text that is not a stored name.
    static ProfileDataType fromString(const QString &text);
};

// The key of one piece of profile data: "<type name>&<identifier>", empty
// for an empty identifier.
class ProfileDataKey
{
public:
    ProfileDataKey() = default;
    ProfileDataKey(ProfileDataType type, const QString &id)
        : m_type(type)
        , m_id(id)
    {
    }

    ProfileDataType type() const { return m_type; }
    QString id() const { return m_id; }
    bool isEmpty() const { return m_id.isEmpty(); }
    QString toString() const;

private:
    ProfileDataType m_type = ProfileDataType::Unknown;
    QString m_id;
};

// The one encrypted store of downloaded data of the current login profile
// (voicemail and fax documents, greetings, recordings, images, chat files)
// in the profile's "Storage" folder. Ready while its store is. A cleared
// store's folder goes to the shared-folder cleaner. GUI thread only.
class ProfileDataStorage : public ReadyProxyQObject
{
    Q_OBJECT

public:
    static ProfileDataStorage *self();

    QString folderPath() const;
    void setFolderPath(const QString &path);
    Crypto::KeysPair keys() const;
    void setKeys(const Crypto::KeysPair &keys);

    // An empty identifier fails without asking the store.
    bool contains(const ProfileDataKey &key) const;
    QByteArray data(const ProfileDataKey &key) const;
    bool setData(const ProfileDataKey &key, const QByteArray &value);
    bool remove(const ProfileDataKey &key);

    void save();
    void restore();
    void reset();
    void clear();

private:
    explicit ProfileDataStorage(QObject *parent = nullptr);
    friend class ProfileDataStorageHolder;

    Storage *m_storage; // Owned (child).
};
