#pragma once

#include "core/stringconverter.h"
#include "data/presence/presence.h"

#include <QFlags>
#include <QList>
#include <QMetaType>
#include <QSet>
#include <QString>

#include <optional>

// The id of a PBX system (a user's home system); 0 means none.
using KivID = qint32;

// Where a directory record comes from. Stored as its text.
enum class UserSourceType : qint32 {
    Undefined = 0,
    Kiv = 1, // the PBX directory
    Vesto = 2, // made in this program
    Dovra = 3, // the older client
    IPhone = 4,
    Android = 5,
    Web = 6,
    Outlook = 7,
    AppleContacts = 8,
    Imported = 9,
};
using UserSourceTypeSet = QSet<UserSourceType>;
inline uint qHash(UserSourceType type, uint seed = 0) { return ::qHash(qint32(type), seed); }

enum class UserAttribute : quint32 { Favorited = 1 };
Q_DECLARE_FLAGS(UserAttributes, UserAttribute)
Q_DECLARE_OPERATORS_FOR_FLAGS(UserAttributes)

enum class UserStatusFlag : quint32 {
    AnsweredCall = 1,
    RingingCall = 2,
    HoldingCall = 4,
    CallNoMoreLines = 8,
    WebChatActive = 16,
    WebChatNoMoreLines = 32,
    KivNetworkNodeDisconnected = 64,
    KivNetworkFailoverLogin = 128,
    KivNetworkDisconnectedCallsToFailover = 256,
    KivNetworkSwitchingNode = 512,
    ScreenSharingActive = 1024,
};
Q_DECLARE_FLAGS(UserStatus, UserStatusFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(UserStatus)

// The kinds of client a user is connected with.
enum class UserClientType : quint32 {
    Vesto = 1,
    Mobile = 2,
    Desktop = 4,
    CRM = 8,
    Pellum = 16,
    Dovra = 32,
    Lorvan = 64,
};
Q_DECLARE_FLAGS(UserClientTypes, UserClientType)
Q_DECLARE_OPERATORS_FOR_FLAGS(UserClientTypes)

// What those clients offer.
enum class UserClientFeature : quint32 {
    Chat = 1,
    FileTransfer = 2,
    Video = 4,
    VideoConference = 8,
    WebChat = 16,
    ScreenSharing = 32,
    ConferenceGroups = 64,
    ConferenceUnmuteRequest = 128,
    AdhocOngoingConferenceGroups = 256,
};
Q_DECLARE_FLAGS(UserClientFeatures, UserClientFeature)
Q_DECLARE_OPERATORS_FOR_FLAGS(UserClientFeatures)

struct UserClients
{
    UserClientTypes types;
    UserClientFeatures features;

    friend bool operator==(const UserClients &a, const UserClients &b)
    {
        return a.types == b.types && a.features == b.features;
    }
    friend bool operator!=(const UserClients &a, const UserClients &b) { return !(a == b); }
};

// The ids of the profiles the PBX gave a user.
struct UserProfilesIDs
{
    QString profileID;
    QString callRecordingProfileID;

    friend bool operator==(const UserProfilesIDs &a, const UserProfilesIDs &b)
    {
        return a.profileID == b.profileID && a.callRecordingProfileID == b.callRecordingProfileID;
    }
    friend bool operator!=(const UserProfilesIDs &a, const UserProfilesIDs &b) { return !(a == b); }
};

// The stored part of a directory user.
struct CoreUser
{
    QString id;
    UserSourceType sourceType = UserSourceType::Undefined;
    UserAttributes attributes;
    std::optional<KivID> kivID;
    QString firstName;
    QString lastName;
    QString workPhoneNumber;
    QString mobilePhoneNumber;
    QString homePhoneNumber;
    QString did;
    QString email;
    QString imageFile;
    QString departmentID;

    bool isEmpty() const;
    QString fullName() const;
    QString fullNameOrPhoneNumber() const;
    bool hasPhoneNumber() const;
    bool hasPhoneNumber(const QString &number) const;
    QString phoneNumber() const;
    QString phoneNumberForSMS() const;
};
bool operator==(const CoreUser &a, const CoreUser &b);
inline bool operator!=(const CoreUser &a, const CoreUser &b) { return !(a == b); }

// A directory user with its live state.
struct StandardUser : CoreUser
{
    UserClients clients;
    UserStatus status;
    Presence presence = Presence::LoggedOut;
    QString presenceNote;

    StandardUser() = default;
    StandardUser(const CoreUser &core) // implicit: a local user becomes a standard one
        : CoreUser(core)
    {
    }
};
bool operator==(const StandardUser &a, const StandardUser &b);
inline bool operator!=(const StandardUser &a, const StandardUser &b) { return !(a == b); }

// A user as the PBX delivers it.
struct User : StandardUser
{
    std::optional<Presence> agentPresence;
    UserProfilesIDs profileIDs;
};

// The live state of one user as a status event delivers it.
struct UserStatusDetails
{
    UserClients clients;
    UserStatus status;
    Presence presence = Presence::LoggedOut;
    QString presenceNote;
    std::optional<Presence> agentPresence;
};

using CoreUsers = QList<CoreUser>;
using StandardUsers = QList<StandardUser>;
using Users = QList<User>;

template<>
struct StringConverter<UserSourceType>
{
    static QString toString(UserSourceType type);
    static UserSourceType fromString(const QString &text);
};
template<>
struct StringConverter<UserStatusFlag>
{
    static QString toString(UserStatusFlag flag);
    static UserStatusFlag fromString(const QString &text);
};
template<>
struct StringConverter<UserStatus>
{
    static QString toString(UserStatus status);
    static UserStatus fromString(const QString &text);
};
template<>
struct StringConverter<UserAttribute>
{
    static QString toString(UserAttribute attribute);
    static UserAttribute fromString(const QString &text);
};
template<>
struct StringConverter<UserAttributes>
{
    static QString toString(UserAttributes attributes);
    static UserAttributes fromString(const QString &text);
};
template<>
struct StringConverter<UserClientType>
{
    static QString toString(UserClientType type);
    static UserClientType fromString(const QString &text);
};
template<>
struct StringConverter<UserClientTypes>
{
    static QString toString(UserClientTypes types);
    static UserClientTypes fromString(const QString &text);
};
template<>
struct StringConverter<UserClientFeature>
{
    static QString toString(UserClientFeature feature);
    static UserClientFeature fromString(const QString &text);
};
template<>
struct StringConverter<UserClientFeatures>
{
    static QString toString(UserClientFeatures features);
    static UserClientFeatures fromString(const QString &text);
};

// "UserClientTypes", "UserClientFeatures", "UserClients"; each once.
void registerUserClientsTypes();
// Every directory value type, each once; any number of calls.
void registerUserTypes();

Q_DECLARE_METATYPE(UserSourceType)
Q_DECLARE_METATYPE(UserSourceTypeSet)
Q_DECLARE_METATYPE(UserAttributes)
Q_DECLARE_METATYPE(UserStatus)
Q_DECLARE_METATYPE(UserClientTypes)
Q_DECLARE_METATYPE(UserClientFeatures)
Q_DECLARE_METATYPE(UserClients)
Q_DECLARE_METATYPE(UserProfilesIDs)
Q_DECLARE_METATYPE(UserStatusDetails)
Q_DECLARE_METATYPE(CoreUser)
Q_DECLARE_METATYPE(StandardUser)
Q_DECLARE_METATYPE(User)
