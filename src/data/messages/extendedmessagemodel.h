#pragma once

#include "core/readycoreqobject.h"
#include "core/readyproxyobject.h"
#include "models/flat/flatproxymodel.h"
#include "models/modelrowmapper.h"
#include "models/party/partyid.h"
#include "ui/core/images/rendersize.h"

#include <QPixmap>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class CompoundReadyObject;
class ItemModel;
class MessageModel;

// Pairs each message row (target, key column 2: the sender id) with the
// directory user row (source, key column 0: the user id) of its sender.
class ExtendedMessageModelRowMapper : public ModelRowMapper
{
    Q_OBJECT

public:
    explicit ExtendedMessageModelRowMapper(QObject *parent = nullptr);

    int sourceModelKeyColumn() const { return m_sourceKeyColumn; }
    void setSourceModelKeyColumn(int column) { m_sourceKeyColumn = column; }
    int targetModelKeyColumn() const { return m_targetKeyColumn; }
    void setTargetModelKeyColumn(int column) { m_targetKeyColumn = column; }

    // qHash (seed 0) of the display text of the row's key cell; 0 for a row
    // that does not exist.
    unsigned int searchKey(QAbstractItemModel *model, int row) const override;

private:
    int m_sourceKeyColumn = 0;
    int m_targetKeyColumn = 0;
};

// What the extended message model needs of the members of the open group
// chat: the member's party and picture by member id, and whether the member
// list is loaded. Installed by the data hub over the group-chat member
// model. GUI thread.
class GroupChatMemberLookup
{
public:
    virtual ~GroupChatMemberLookup() = default;
    virtual ReadyObject *readyObject() = 0;
    // Nothing when no member has that id.
    virtual std::optional<PartyId> memberParty(const QString &memberId) const = 0;
    // A null pixmap when the member has none.
    virtual QPixmap memberPixmap(const QString &memberId) const = 0;
};

// The message list as the chat views read it: the 29 message columns, then
// the sender's party type (29) and picture (30) from the directory users,
// the group-chat members or the avatar loader, with fixed icons where none
// knows the sender. Renaming a directory user renames his one-to-one chat
// rows in the message model. Invalid cells until the message model, the
// user model and the member lookup are given and ready. GUI thread.
class ExtendedMessageModel : public FlatProxyModel, public ReadyCoreQObject<ReadyProxyObject>
{
    Q_OBJECT

public:
    enum Column { SenderTypeColumn = 29, SenderImageColumn = 30, ColumnCount = 31 };
    // The user-model columns read here.
    enum UserColumn { UserIdColumn = 0, UserNameColumn = 7, UserAvatarColumn = 15, UserPartyTypeColumn = 22 };

    // Starts loading a party's avatar at a render size; the pixmap once the
    // load has completed, else a null pixmap. Installed by the layer that
    // owns the avatar loader.
    using AvatarLoader = std::function<QPixmap(const PartyId &, const RenderSize &)>;
    static void setAvatarLoader(const AvatarLoader &loader);

    explicit ExtendedMessageModel(QObject *parent = nullptr);
    ~ExtendedMessageModel() override;

    // A MessageModel becomes the source of the rows; anything else is
    // ignored here (the user model and the members have their own setters).
    void setSourceModel(QAbstractItemModel *model) override;
    // The directory user model (not owned).
    void setUserModel(ItemModel *model);
    // Not owned; must outlive the model or be replaced first.
    void setGroupChatMembers(GroupChatMemberLookup *members);

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The fixed pictures are this many device-independent pixels square.
    static constexpr int senderImageSize = 36;

signals:
    void readyDidChange(bool ready, ReadyQObjectSignal);

private:
    void userDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                         const QVector<int> &roles);
    PartyType chatType(int row) const;
    int senderUserRow(int row) const;
    PartyType senderType(int row) const;
    QPixmap senderImage(int row) const;
    QString messageText(int row, int column) const;

    QPointer<ItemModel> m_userModel; // not owned
    QPointer<MessageModel> m_messageModel; // not owned
    GroupChatMemberLookup *m_members = nullptr; // not owned
    CompoundReadyObject *m_ready; // owned by the ready proxy
    ExtendedMessageModelRowMapper *m_mapper; // child
};
