#include "data/messages/extendedmessagemodel.h"

#include "core/compoundreadyobject.h"
#include "data/messages/messagemodel.h"
#include "models/itemmodel.h"
#include "ui/core/images/pixmaptools.h"
#include "ui/core/paint/devicepixelratio.h"

#include <QtMath>

#include <vector>

namespace {

// Added column, and the user column it derives from with the role it is
// read with.
struct UserColumnPair
{
    int column;
    int userColumn;
    int role;
};

const UserColumnPair userColumnMapping[] = {
    {ExtendedMessageModel::SenderTypeColumn, ExtendedMessageModel::UserPartyTypeColumn, Qt::UserRole},
    {ExtendedMessageModel::SenderImageColumn, ExtendedMessageModel::UserAvatarColumn, Qt::DecorationRole},
};

ExtendedMessageModel::AvatarLoader &avatarLoader()
{
    static ExtendedMessageModel::AvatarLoader loader;
    return loader;
}

RenderSize senderRenderSize()
{
    const double ratio = DevicePixelRatio::getValue(static_cast<const QScreen *>(nullptr));
    const int pixels = qRound(ExtendedMessageModel::senderImageSize * ratio);
    return RenderSize(QSize(pixels, pixels), ratio);
}

QPixmap fixedIcon(const QString &path)
{
    QPixmap pixmap;
    PixmapTools::loadPermanentPixmap(
        &pixmap, path,
        RenderSizeScaling(senderRenderSize(), AspectRatioMode::KeepAspectRatio, UsagePolicy::Always));
    return pixmap;
}

} // namespace

ExtendedMessageModelRowMapper::ExtendedMessageModelRowMapper(QObject *parent)
    : ModelRowMapper(parent)
{
}

unsigned int ExtendedMessageModelRowMapper::searchKey(QAbstractItemModel *model, int row) const
{
    if (!model || row < 0 || row >= model->rowCount())
        return 0;
    int column = 0;
    if (model == sourceModel())
        column = m_sourceKeyColumn;
    else if (model == targetModel())
        column = m_targetKeyColumn;
    return qHash(model->index(row, column).data(Qt::DisplayRole).toString(), 0);
}

void ExtendedMessageModel::setAvatarLoader(const AvatarLoader &loader)
{
    avatarLoader() = loader;
}

ExtendedMessageModel::ExtendedMessageModel(QObject *parent)
    : FlatProxyModel(parent)
    , ReadyCoreQObject<ReadyProxyObject>(SourceOwnership::Owned)
    , m_ready(new CompoundReadyObject())
    , m_mapper(new ExtendedMessageModelRowMapper(this))
{
    m_ready->setRequiredObjectCount(3);
    setSourceObject(m_ready);
    m_mapper->setSourceModelKeyColumn(UserIdColumn);
    m_mapper->setTargetModelKeyColumn(MessageModel::SenderIdColumn);
}

ExtendedMessageModel::~ExtendedMessageModel() = default;

void ExtendedMessageModel::setSourceModel(QAbstractItemModel *model)
{
    auto *messages = qobject_cast<MessageModel *>(model);
    if (!messages || messages == m_messageModel)
        return;
    if (m_messageModel)
        m_ready->removeObject(m_messageModel);
    m_messageModel = messages;
    m_mapper->setTargetModel(messages);
    FlatProxyModel::setSourceModel(messages);
    m_ready->installObject(messages);
}

void ExtendedMessageModel::setUserModel(ItemModel *model)
{
    if (!model || model == m_userModel)
        return;
    if (m_userModel) {
        disconnect(m_userModel, nullptr, this, nullptr);
        m_ready->removeObject(m_userModel);
    }
    m_userModel = model;
    m_mapper->setSourceModel(model);
    connect(model, &QAbstractItemModel::dataChanged, this, &ExtendedMessageModel::userDataChanged);
    m_ready->installObject(model);
}

void ExtendedMessageModel::setGroupChatMembers(GroupChatMemberLookup *members)
{
    if (!members || members == m_members)
        return;
    if (m_members)
        m_ready->removeObject(m_members->readyObject());
    m_members = members;
    m_ready->installObject(members->readyObject());
}

int ExtendedMessageModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString ExtendedMessageModel::messageText(int row, int column) const
{
    return m_messageModel->index(row, column).data(Qt::DisplayRole).toString();
}

PartyType ExtendedMessageModel::chatType(int row) const
{
    return m_messageModel->index(row, MessageModel::PartyTypeColumn).data(Qt::UserRole).value<PartyType>();
}

int ExtendedMessageModel::senderUserRow(int row) const
{
    return m_mapper->sourceRow(row);
}

PartyType ExtendedMessageModel::senderType(int row) const
{
    const PartyType type = chatType(row);
    switch (type) {
    case PartyType::User:
    case PartyType::LocalUser:
    case PartyType::WebUser:
    case PartyType::Agent: {
        const int userRow = senderUserRow(row);
        if (userRow < 0)
            return type == PartyType::WebUser ? PartyType::WebUser : PartyType::Unknown;
        return m_userModel->index(userRow, UserPartyTypeColumn).data(Qt::UserRole).value<PartyType>();
    }
    case PartyType::PersonalContact:
    case PartyType::SpeedDial:
    case PartyType::Kiv:
        return type;
    case PartyType::ChatGroup:
    case PartyType::ConferenceChatGroup: {
        const std::optional<PartyId> member =
            m_members->memberParty(messageText(row, MessageModel::SenderIdColumn));
        return member ? member->type : PartyType::Unknown;
    }
    default:
        return PartyType::Unknown;
    }
}

QPixmap ExtendedMessageModel::senderImage(int row) const
{
    const PartyType type = chatType(row);
    switch (type) {
    case PartyType::User:
    case PartyType::LocalUser: {
        const int userRow = senderUserRow(row);
        if (userRow < 0)
            return fixedIcon(QStringLiteral(":/Chat/kiv.svg"));
        return m_userModel->index(userRow, UserAvatarColumn).data(Qt::DecorationRole).value<QPixmap>();
    }
    case PartyType::WebUser:
    case PartyType::PersonalContact:
    case PartyType::SpeedDial: {
        if (!avatarLoader())
            return QPixmap();
        const int idColumn = type == PartyType::WebUser ? MessageModel::ChatIdColumn
                                                        : MessageModel::SenderIdColumn;
        return avatarLoader()(PartyId(messageText(row, idColumn), type), senderRenderSize());
    }
    case PartyType::ChatGroup:
    case PartyType::ConferenceChatGroup: {
        const QPixmap pixmap = m_members->memberPixmap(messageText(row, MessageModel::SenderIdColumn));
        return pixmap.isNull() ? fixedIcon(QStringLiteral(":/View/user.svg")) : pixmap;
    }
    case PartyType::Agent:
        return fixedIcon(QStringLiteral(":/View/web_chat_icon.svg"));
    case PartyType::Kiv:
        return fixedIcon(QStringLiteral(":/Chat/kiv.svg"));
    default:
        return fixedIcon(QStringLiteral(":/View/user.svg"));
    }
}

QVariant ExtendedMessageModel::data(const QModelIndex &index, int role) const
{
    if (index.model() != this || !hasIndex(index.row(), index.column(), index.parent()) || !isReady())
        return {};
    switch (index.column()) {
    case SenderTypeColumn:
        return QVariant::fromValue(senderType(index.row()));
    case SenderImageColumn: {
        if (role == Qt::DecorationRole)
            return senderImage(index.row());
        const int userRow = senderUserRow(index.row());
        if (userRow < 0)
            return {};
        return m_userModel->index(userRow, UserAvatarColumn).data(role);
    }
    default:
        return FlatProxyModel::data(index, role);
    }
}

void ExtendedMessageModel::userDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                           const QVector<int> &roles)
{
    // Re-signal the added columns that derive from the changed user columns.
    std::vector<int> columns;
    for (const UserColumnPair &pair : userColumnMapping) {
        if (pair.userColumn >= topLeft.column() && pair.userColumn <= bottomRight.column())
            columns.push_back(pair.column);
    }
    if (!columns.empty()) {
        const QList<int> rows = m_mapper->targetRows(topLeft.row(), bottomRight.row());
        if (!rows.isEmpty()) {
            const IndexRanges rowRanges =
                IndexRanges::fromUnsortedIndexes(std::vector<int>(rows.cbegin(), rows.cend()));
            const IndexRanges columnRanges = IndexRanges::fromUnsortedIndexes(columns);
            for (const IndexRange &rowRange : rowRanges) {
                for (const IndexRange &columnRange : columnRanges)
                    emit dataChanged(index(rowRange.first, columnRange.first),
                                     index(rowRange.last, columnRange.last), roles);
            }
        }
    }

    // A renamed user renames his one-to-one chats.
    if (topLeft.column() > UserNameColumn || bottomRight.column() < UserNameColumn || !m_messageModel)
        return;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        const QString id = m_userModel->index(row, UserIdColumn).data(Qt::DisplayRole).toString();
        const QString name = m_userModel->index(row, UserNameColumn).data(Qt::DisplayRole).toString();
        m_messageModel->changeChatName(id, name);
    }
}
