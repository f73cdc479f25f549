#pragma once

#include "data/users/usertypes.h"
#include "models/dragdropmodel.h"
#include "models/extendeditemmodel.h"

#include <boost/multi_index/member.hpp>

#include <QColor>
#include <QHash>
#include <QList>

class WebRequestManager;
class UserModel;

// The columns whose shown data differ between two users, in column order.
template<>
struct ItemColumnsDifference<StandardUser>
{
    QList<int> operator()(const StandardUser &old, const StandardUser &now) const;
};

// One placeholder colour entry: the first colour and the background.
struct PlaceholderPixmapColors
{
    QColor color;
    QColor background;
};
using PlaceholderPixmapColorsSet = QList<PlaceholderPixmapColors>;
PlaceholderPixmapColorsSet getPlaceholderPixmapDefaultColors();

// Caches the display name (column 7) per user id; entries go when column 7
// of their row changes, when their rows go, and all at a reset. GUI thread.
class UserModelNameColumnCache : public QObject
{
    Q_OBJECT

public:
    explicit UserModelNameColumnCache(UserModel *model, QObject *parent = nullptr);

    QVariant getNameValue(const CoreUser &user) const;
    int size() const { return m_cache.size(); }

private:
    void dropRows(int first, int last);

    UserModel *m_model; // not owned
    mutable QHash<QString, QVariant> m_cache;
};

using UserModelBase = DragDropModel<
    ExtendedItemModel<StandardUser, boost::multi_index::member<CoreUser, QString, &CoreUser::id>>>;

// Every directory user, one row each, keyed by id, with 23 columns. Filled
// and changed by the user manager; read-only to views. Rows are dragged as
// parties, and a call dropped on a user row is transferred to that user.
// GUI thread.
class UserModel : public UserModelBase
{
    Q_OBJECT

public:
    enum Column {
        IdColumn = 0,
        SourceTypeColumn = 1,
        AttributesColumn = 2,
        KivIDColumn = 3,
        FavoriteColumn = 4,
        FirstNameColumn = 5,
        LastNameColumn = 6,
        NameColumn = 7,
        WorkPhoneColumn = 8,
        MobilePhoneColumn = 9,
        HomePhoneColumn = 10,
        PhoneNumberColumn = 11,
        SmsPhoneNumberColumn = 12,
        DidColumn = 13,
        EmailColumn = 14,
        ImageFileColumn = 15,
        DepartmentColumn = 16,
        ClientTypesColumn = 17,
        ClientFeaturesColumn = 18,
        StatusColumn = 19,
        PresenceColumn = 20,
        PresenceNoteColumn = 21,
        PartyTypeColumn = 22,
        ColumnCount = 23,
    };
    // Role of column 15: whether the picture has settled.
    static constexpr int PixmapSettledRole = 10;

    // The web request manager is for user pictures; not owned, may be null.
    explicit UserModel(WebRequestManager *webRequestManager = nullptr, QObject *parent = nullptr);
    ~UserModel() override;

    // The user manager sets the ready state from its own.
    using ReadyObject::setReady;

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant getItemData(const StandardUser &user, int column, int role) const override;

    const StandardUser *getItemByPhoneNumber(const QString &number) const;
    const StandardUser *getItemByIDOrPhoneNumber(const QString &id, const QString &number) const;
    QModelIndex getIndexByPhoneNumber(const QString &number, int column) const;
    QModelIndex getIndexByIDOrPhoneNumber(const QString &id, const QString &number, int column) const;
    const StandardUser *getItem(const QString &id) const;

    void changeItemAttributes(const QString &id, UserAttributes attributes);
    void changeItemKivID(const QString &id, const std::optional<KivID> &kivID);
    void changeItemFirstName(const QString &id, const QString &value);
    void changeItemLastName(const QString &id, const QString &value);
    void changeItemDID(const QString &id, const QString &value);
    void changeItemEmail(const QString &id, const QString &value);
    void changeItemImageFile(const QString &id, const QString &value);
    void changeItemClients(const QString &id, const UserClients &clients);
    void changeItemStatus(const QString &id, UserStatus status);
    void changeItemPresence(const QString &id, Presence presence);
    void changeItemPresenceNote(const QString &id, const QString &value);
    void changeItemDepartmentID(const QString &id, const QString &value);

    // The placeholder colour of a user: the background of entry
    // qHash(id, 0) modulo the set's size; invalid for an empty set.
    QColor placeholderColor(const QString &id) const;
    void setPlaceholderColors(const PlaceholderPixmapColorsSet &colors) { m_colors = colors; }

    UserModelNameColumnCache *nameCache() const { return m_nameCache; }

private:
    UserModelNameColumnCache *m_nameCache; // child
    PlaceholderPixmapColorsSet m_colors;
};
