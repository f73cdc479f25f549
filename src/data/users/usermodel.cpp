#include "data/users/usermodel.h"

#include "data/users/usermodeldragdropobject.h"

#include "data/presence/presence.h"
#include "models/party/partyid.h"
#include "ui/core/images/icontools.h"

#include <QPixmap>

namespace {

bool kivIdDiffers(const std::optional<KivID> &a, const std::optional<KivID> &b)
{
    return a.has_value() != b.has_value() || (a && *a != *b);
}

QVariant kivIdValue(const std::optional<KivID> &kivID)
{
    return kivID ? QVariant(*kivID) : QVariant();
}

PartyType partyType(UserSourceType type)
{
    if (type == UserSourceType::Undefined)
        return PartyType::Unknown;
    return type == UserSourceType::Kiv ? PartyType::User : PartyType::LocalUser;
}

QList<int> attributeColumns(UserAttributes old, UserAttributes now)
{
    QList<int> columns;
    if (old != now)
        columns << UserModel::AttributesColumn;
    if (old.testFlag(UserAttribute::Favorited) != now.testFlag(UserAttribute::Favorited))
        columns << UserModel::FavoriteColumn;
    return columns;
}

QList<int> clientsColumns(const UserClients &old, const UserClients &now)
{
    QList<int> columns;
    if (old.types != now.types)
        columns << UserModel::ClientTypesColumn;
    if (old.features != now.features)
        columns << UserModel::ClientFeaturesColumn;
    return columns;
}

template<typename Member>
using Changer = ItemMemberChanger<StandardUser, Member>;

IndexRanges columnsOf(std::initializer_list<int> columns)
{
    return IndexRanges::fromIndexes(QList<int>(columns));
}

} // namespace

QList<int> ItemColumnsDifference<StandardUser>::operator()(const StandardUser &old, const StandardUser &now) const
{
    QList<int> columns;
    if (old.id != now.id)
        columns << UserModel::IdColumn;
    if (old.sourceType != now.sourceType)
        columns << UserModel::SourceTypeColumn << UserModel::PartyTypeColumn;
    columns << attributeColumns(old.attributes, now.attributes);
    if (kivIdDiffers(old.kivID, now.kivID))
        columns << UserModel::KivIDColumn;
    if (old.firstName != now.firstName)
        columns << UserModel::FirstNameColumn;
    if (old.lastName != now.lastName)
        columns << UserModel::LastNameColumn;
    if (old.fullNameOrPhoneNumber() != now.fullNameOrPhoneNumber())
        columns << UserModel::NameColumn;
    if (old.workPhoneNumber != now.workPhoneNumber)
        columns << UserModel::WorkPhoneColumn;
    if (old.mobilePhoneNumber != now.mobilePhoneNumber)
        columns << UserModel::MobilePhoneColumn;
    if (old.homePhoneNumber != now.homePhoneNumber)
        columns << UserModel::HomePhoneColumn;
    if (old.phoneNumber() != now.phoneNumber())
        columns << UserModel::PhoneNumberColumn;
    if (old.phoneNumberForSMS() != now.phoneNumberForSMS())
        columns << UserModel::SmsPhoneNumberColumn;
    if (old.did != now.did)
        columns << UserModel::DidColumn;
    if (old.email != now.email)
        columns << UserModel::EmailColumn;
    if (old.imageFile != now.imageFile)
        columns << UserModel::ImageFileColumn;
    if (old.departmentID != now.departmentID)
        columns << UserModel::DepartmentColumn;
    columns << clientsColumns(old.clients, now.clients);
    if (old.status != now.status)
        columns << UserModel::StatusColumn;
    if (old.presence != now.presence)
        columns << UserModel::PresenceColumn;
    if (old.presenceNote != now.presenceNote)
        columns << UserModel::PresenceNoteColumn;
    return columns;
}

PlaceholderPixmapColorsSet getPlaceholderPixmapDefaultColors()
{
    PlaceholderPixmapColorsSet set;
    for (const char *background : {"#3b877b", "#55c1e2", "#9547eb", "#fcbb39", "#f38231", "#5f6aba", "#5383ec",
                                   "#9e88a7", "#1e4b40", "#1abc9c"})
        set.append({QColor(Qt::white), QColor(QLatin1String(background))});
    return set;
}

UserModelNameColumnCache::UserModelNameColumnCache(UserModel *model, QObject *parent)
    : QObject(parent)
    , m_model(model)
{
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight, const QVector<int> &roles) {
                if (topLeft.column() > UserModel::NameColumn || bottomRight.column() < UserModel::NameColumn)
                    return;
                if (!roles.isEmpty() && !roles.contains(Qt::UserRole))
                    return;
                dropRows(topLeft.row(), bottomRight.row());
            });
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &, int first, int last) { dropRows(first, last); });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { m_cache.clear(); });
}

void UserModelNameColumnCache::dropRows(int first, int last)
{
    if (m_cache.isEmpty())
        return;
    for (int row = std::max(first, 0); row <= last && row < m_model->count(); ++row)
        m_cache.remove(m_model->itemAt(row).id);
}

QVariant UserModelNameColumnCache::getNameValue(const CoreUser &user) const
{
    const auto it = m_cache.constFind(user.id);
    if (it != m_cache.constEnd())
        return *it;
    const QVariant value(user.fullNameOrPhoneNumber());
    m_cache.insert(user.id, value);
    return value;
}

UserModel::UserModel(WebRequestManager *, QObject *parent)
    : UserModelBase(new UserModelDragDropObject, parent)
    , m_nameCache(new UserModelNameColumnCache(this, this))
    , m_colors(getPlaceholderPixmapDefaultColors())
{
    setFlags(ReadyOnAdd);
}

UserModel::~UserModel() = default;

int UserModel::columnCount(const QModelIndex &) const
{
    return ColumnCount;
}

QColor UserModel::placeholderColor(const QString &id) const
{
    if (m_colors.isEmpty())
        return QColor();
    const uint index = qHash(id, 0) % uint(m_colors.size());
    return m_colors.at(int(index)).background;
}

QVariant UserModel::getItemData(const StandardUser &user, int column, int role) const
{
    if (role == Qt::DisplayRole || role == Qt::UserRole) {
        switch (column) {
        case IdColumn: return user.id;
        case SourceTypeColumn: return QVariant::fromValue(user.sourceType);
        case AttributesColumn: return QVariant::fromValue(user.attributes);
        case KivIDColumn: return kivIdValue(user.kivID);
        case FavoriteColumn: return user.attributes.testFlag(UserAttribute::Favorited);
        case FirstNameColumn: return user.firstName;
        case LastNameColumn: return user.lastName;
        case NameColumn: return m_nameCache->getNameValue(user);
        case WorkPhoneColumn: return user.workPhoneNumber;
        case MobilePhoneColumn: return user.mobilePhoneNumber;
        case HomePhoneColumn: return user.homePhoneNumber;
        case PhoneNumberColumn: return user.phoneNumber();
        case SmsPhoneNumberColumn: return user.phoneNumberForSMS();
        case DidColumn: return user.did;
        case EmailColumn: return user.email;
        case ImageFileColumn: return user.imageFile;
        case DepartmentColumn: return user.departmentID;
        case ClientTypesColumn: return QVariant::fromValue(user.clients.types);
        case ClientFeaturesColumn: return QVariant::fromValue(user.clients.features);
        case StatusColumn: return QVariant::fromValue(user.status);
        case PresenceColumn: return QVariant::fromValue(user.presence);
        case PresenceNoteColumn: return user.presenceNote;
        case PartyTypeColumn: return QVariant::fromValue(partyType(user.sourceType));
        default: return QVariant();
        }
    }
    if (role == Qt::DecorationRole) {
        switch (column) {
        case SourceTypeColumn:
            if (user.sourceType == UserSourceType::Outlook)
                return IconTools::loadIcon(QStringLiteral(":/App/outlook.svg"));
            if (user.sourceType == UserSourceType::AppleContacts)
                return IconTools::loadIcon(QStringLiteral(":/App/apple.svg"));
            return QIcon();
        case ClientTypesColumn:
            return user.clients.types.testFlag(UserClientType::Mobile)
                ? IconTools::loadIcon(QStringLiteral(":/View/logged_from_mobile.svg"))
                : QIcon();
        case PresenceColumn:
            // Local and imported users show no presence.
            if (user.sourceType == UserSourceType::Kiv)
                return presenceBorderedToIcon(user.presence);
            return QVariant();
        case ImageFileColumn:
            // No picture download is wired yet: the placeholder stands.
            return QPixmap();
        default: return QVariant();
        }
    }
    if (column == ImageFileColumn) {
        if (role == Qt::BackgroundRole)
            return placeholderColor(user.id);
        if (role == PixmapSettledRole)
            return user.imageFile.isEmpty();
    }
    return QVariant();
}

const StandardUser *UserModel::getItem(const QString &id) const
{
    const auto it = getItemIterator(id);
    return it == end() ? nullptr : &*it;
}

const StandardUser *UserModel::getItemByPhoneNumber(const QString &number) const
{
    for (const StandardUser &user : rows()) {
        if (user.hasPhoneNumber(number))
            return &user;
    }
    return nullptr;
}

const StandardUser *UserModel::getItemByIDOrPhoneNumber(const QString &id, const QString &number) const
{
    if (const StandardUser *user = getItem(id))
        return user;
    return getItemByPhoneNumber(number);
}

QModelIndex UserModel::getIndexByPhoneNumber(const QString &number, int column) const
{
    int row = 0;
    for (const StandardUser &user : rows()) {
        if (user.hasPhoneNumber(number))
            return index(row, column);
        ++row;
    }
    return QModelIndex();
}

QModelIndex UserModel::getIndexByIDOrPhoneNumber(const QString &id, const QString &number, int column) const
{
    const QModelIndex found = getIndex(id, column);
    if (found.isValid())
        return found;
    return getIndexByPhoneNumber(number, column);
}

void UserModel::changeItemAttributes(const QString &id, UserAttributes attributes)
{
    changeItemData(id, attributes,
                   Changer<UserAttributes>(&StandardUser::attributes,
                                           [](const StandardUser &old, const StandardUser &now) {
                                               return IndexRanges::fromIndexes(
                                                   attributeColumns(old.attributes, now.attributes));
                                           }));
}

void UserModel::changeItemKivID(const QString &id, const std::optional<KivID> &kivID)
{
    changeItemData(id, kivID, Changer<std::optional<KivID>>(&StandardUser::kivID, columnsOf({KivIDColumn})));
}

void UserModel::changeItemFirstName(const QString &id, const QString &value)
{
    changeItemData(id, value, Changer<QString>(&StandardUser::firstName, columnsOf({FirstNameColumn, NameColumn})));
}

void UserModel::changeItemLastName(const QString &id, const QString &value)
{
    changeItemData(id, value, Changer<QString>(&StandardUser::lastName, columnsOf({LastNameColumn, NameColumn})));
}

void UserModel::changeItemDID(const QString &id, const QString &value)
{
    changeItemData(id, value, Changer<QString>(&StandardUser::did, columnsOf({DidColumn})));
}

void UserModel::changeItemEmail(const QString &id, const QString &value)
{
    changeItemData(id, value, Changer<QString>(&StandardUser::email, columnsOf({EmailColumn})));
}

void UserModel::changeItemImageFile(const QString &id, const QString &value)
{
    changeItemData(id, value, Changer<QString>(&StandardUser::imageFile, columnsOf({ImageFileColumn})));
}

void UserModel::changeItemDepartmentID(const QString &id, const QString &value)
{
    changeItemData(id, value, Changer<QString>(&StandardUser::departmentID, columnsOf({DepartmentColumn})));
}

void UserModel::changeItemClients(const QString &id, const UserClients &clients)
{
    changeItemData(id, clients,
                   Changer<UserClients>(&StandardUser::clients, [](const StandardUser &old, const StandardUser &now) {
                       return IndexRanges::fromIndexes(clientsColumns(old.clients, now.clients));
                   }));
}

void UserModel::changeItemStatus(const QString &id, UserStatus status)
{
    changeItemData(id, status, Changer<UserStatus>(&StandardUser::status, columnsOf({StatusColumn})));
}

void UserModel::changeItemPresence(const QString &id, Presence presence)
{
    changeItemData(id, presence, Changer<Presence>(&StandardUser::presence, columnsOf({PresenceColumn})));
}

void UserModel::changeItemPresenceNote(const QString &id, const QString &value)
{
    changeItemData(id, value, Changer<QString>(&StandardUser::presenceNote, columnsOf({PresenceNoteColumn})));
}
