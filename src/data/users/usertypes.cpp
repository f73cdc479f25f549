#include "data/users/usertypes.h"

#include "models/search/phonenumbertools.h"

#include <QStringList>

namespace {

const char *const kSourceTypes[] = {"Undefined", "Kiv",     "Vesto",   "Dovra",         "IPhone",
                                    "Android",   "Web",     "Outlook", "AppleContacts", "Imported"};

const char *const kStatusFlags[] = {"AnsweredCall",
                                    "RingingCall",
                                    "HoldingCall",
                                    "CallNoMoreLines",
                                    "WebChatActive",
                                    "WebChatNoMoreLines",
                                    "KivNetworkNodeDisconnected",
                                    "KivNetworkFailoverLogin",
                                    "KivNetworkDisconnectedCallsToFailover",
                                    "KivNetworkSwitchingNode",
                                    "ScreenSharingActive"};

const char *const kClientTypes[] = {"Vesto", "Mobile", "Desktop", "CRM", "Pellum", "Dovra", "Lorvan"};

const char *const kClientFeatures[] = {"Chat",
                                       "FileTransfer",
                                       "Video",
                                       "VideoConference",
                                       "WebChat",
                                       "ScreenSharing",
                                       "ConferenceGroups",
                                       "ConferenceUnmuteRequest",
                                       "AdhocOngoingConferenceGroups"};

// One bit to its text: bit i of the table; anything else gives a null text.
template<std::size_t N>
QString bitToText(quint32 value, const char *const (&texts)[N])
{
    for (std::size_t i = 0; i < N; ++i) {
        if (value == (1u << i))
            return QString::fromLatin1(texts[i]);
    }
    return QString();
}

template<std::size_t N>
quint32 textToBit(const QString &text, const char *const (&texts)[N])
{
    for (std::size_t i = 0; i < N; ++i) {
        if (text == QLatin1String(texts[i]))
            return 1u << i;
    }
    return 0;
}

// The listed bits of a set in ascending order, joined by "&"; null when none.
template<std::size_t N>
QString setToText(quint32 value, const char *const (&texts)[N])
{
    QStringList parts;
    for (std::size_t i = 0; i < N; ++i) {
        if (value & (1u << i))
            parts.append(QString::fromLatin1(texts[i]));
    }
    return parts.isEmpty() ? QString() : parts.join(QLatin1Char('&'));
}

// Split at "&" keeping empty parts; unknown parts give 0.
template<std::size_t N>
quint32 textToSet(const QString &text, const char *const (&texts)[N])
{
    if (text.isEmpty())
        return 0;
    quint32 value = 0;
    for (const QString &part : text.split(QLatin1Char('&')))
        value |= textToBit(part, texts);
    return value;
}

bool kivIdEqual(const std::optional<KivID> &a, const std::optional<KivID> &b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || *a == *b;
}

} // namespace

bool CoreUser::isEmpty() const
{
    return firstName.isEmpty() && lastName.isEmpty() && workPhoneNumber.isEmpty() && mobilePhoneNumber.isEmpty()
        && homePhoneNumber.isEmpty() && email.isEmpty();
}

QString CoreUser::fullName() const
{
    if (firstName.isEmpty() && lastName.isEmpty())
        return QString();
    return (firstName + QLatin1Char(' ') + lastName).trimmed();
}

QString CoreUser::fullNameOrPhoneNumber() const
{
    const QString name = fullName();
    return name.isEmpty() ? workPhoneNumber : name;
}

bool CoreUser::hasPhoneNumber() const
{
    return !phoneNumber().isNull();
}

bool CoreUser::hasPhoneNumber(const QString &number) const
{
    for (const QString *field : {&workPhoneNumber, &mobilePhoneNumber, &homePhoneNumber}) {
        if (PhoneNumberTools::isPhoneNumberEqual(*field, number))
            return true;
    }
    return false;
}

QString CoreUser::phoneNumber() const
{
    for (const QString *field : {&workPhoneNumber, &mobilePhoneNumber, &homePhoneNumber}) {
        if (PhoneNumberTools::isPhoneNumber(*field))
            return *field;
    }
    return QString();
}

// The SMS-target test of the calling layer is not built yet; a dialable
// number stands in for it.
QString CoreUser::phoneNumberForSMS() const
{
    for (const QString *field : {&mobilePhoneNumber, &workPhoneNumber, &homePhoneNumber}) {
        if (PhoneNumberTools::isPhoneNumber(*field))
            return *field;
    }
    return QString();
}

bool operator==(const CoreUser &a, const CoreUser &b)
{
    return a.id == b.id && a.sourceType == b.sourceType && a.attributes == b.attributes
        && kivIdEqual(a.kivID, b.kivID) && a.firstName == b.firstName && a.lastName == b.lastName
        && a.workPhoneNumber == b.workPhoneNumber && a.mobilePhoneNumber == b.mobilePhoneNumber
        && a.homePhoneNumber == b.homePhoneNumber && a.did == b.did && a.email == b.email
        && a.imageFile == b.imageFile && a.departmentID == b.departmentID;
}

bool operator==(const StandardUser &a, const StandardUser &b)
{
    return static_cast<const CoreUser &>(a) == static_cast<const CoreUser &>(b) && a.clients == b.clients
        && a.status == b.status && a.presence == b.presence && a.presenceNote == b.presenceNote;
}

QString StringConverter<UserSourceType>::toString(UserSourceType type)
{
    const int value = int(type);
    return QString::fromLatin1(kSourceTypes[(value >= 1 && value <= 9) ? value : 0]);
}

UserSourceType StringConverter<UserSourceType>::fromString(const QString &text)
{
    for (int value = 1; value <= 9; ++value) {
        if (text == QLatin1String(kSourceTypes[value]))
            return UserSourceType(value);
    }
    return UserSourceType::Undefined;
}

QString StringConverter<UserStatusFlag>::toString(UserStatusFlag flag)
{
    return bitToText(quint32(flag), kStatusFlags);
}
UserStatusFlag StringConverter<UserStatusFlag>::fromString(const QString &text)
{
    return UserStatusFlag(textToBit(text, kStatusFlags));
}
QString StringConverter<UserStatus>::toString(UserStatus status)
{
    return setToText(quint32(status), kStatusFlags);
}
UserStatus StringConverter<UserStatus>::fromString(const QString &text)
{
    return UserStatus(textToSet(text, kStatusFlags));
}

QString StringConverter<UserAttribute>::toString(UserAttribute attribute)
{
    return attribute == UserAttribute::Favorited ? QStringLiteral("favorited") : QString();
}
UserAttribute StringConverter<UserAttribute>::fromString(const QString &text)
{
    return text == QLatin1String("favorited") ? UserAttribute::Favorited : UserAttribute(0);
}
QString StringConverter<UserAttributes>::toString(UserAttributes attributes)
{
    return attributes.testFlag(UserAttribute::Favorited) ? QStringLiteral("favorited") : QString();
}
UserAttributes StringConverter<UserAttributes>::fromString(const QString &text)
{
    UserAttributes attributes;
    if (text.isEmpty())
        return attributes;
    for (const QString &part : text.split(QLatin1Char('&')))
        attributes |= StringConverter<UserAttribute>::fromString(part);
    return attributes;
}

QString StringConverter<UserClientType>::toString(UserClientType type)
{
    return bitToText(quint32(type), kClientTypes);
}
UserClientType StringConverter<UserClientType>::fromString(const QString &text)
{
    return UserClientType(textToBit(text, kClientTypes));
}
QString StringConverter<UserClientTypes>::toString(UserClientTypes types)
{
    const QString text = setToText(quint32(types), kClientTypes);
    return text.isNull() ? QStringLiteral("") : text;
}
UserClientTypes StringConverter<UserClientTypes>::fromString(const QString &text)
{
    return UserClientTypes(textToSet(text, kClientTypes));
}
QString StringConverter<UserClientFeature>::toString(UserClientFeature feature)
{
    return bitToText(quint32(feature), kClientFeatures);
}
UserClientFeature StringConverter<UserClientFeature>::fromString(const QString &text)
{
    return UserClientFeature(textToBit(text, kClientFeatures));
}
QString StringConverter<UserClientFeatures>::toString(UserClientFeatures features)
{
    const QString text = setToText(quint32(features), kClientFeatures);
    return text.isNull() ? QStringLiteral("") : text;
}
UserClientFeatures StringConverter<UserClientFeatures>::fromString(const QString &text)
{
    return UserClientFeatures(textToSet(text, kClientFeatures));
}

namespace {
template<typename T>
void registerOnce(const char *name)
{
    if (QMetaType::type(name) == QMetaType::UnknownType)
        qRegisterMetaType<T>(name);
}
} // namespace

void registerUserClientsTypes()
{
    registerOnce<UserClientTypes>("UserClientTypes");
    registerOnce<UserClientFeatures>("UserClientFeatures");
    registerOnce<UserClients>("UserClients");
}

void registerUserTypes()
{
    registerOnce<UserSourceType>("UserSourceType");
    registerOnce<UserSourceTypeSet>("UserSourceTypeSet");
    registerUserClientsTypes();
    registerOnce<UserStatus>("UserStatus");
    registerOnce<UserAttributes>("UserAttributes");
    registerOnce<UserStatusDetails>("UserStatusDetails");
    registerOnce<CoreUser>("CoreUser");
    registerOnce<CoreUsers>("CoreUsers");
    registerOnce<StandardUser>("StandardUser");
    registerOnce<StandardUsers>("StandardUsers");
    registerOnce<User>("User");
    registerOnce<Users>("Users");
    registerOnce<UserProfilesIDs>("UserProfilesIDs");
}
