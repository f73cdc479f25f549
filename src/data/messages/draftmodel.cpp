#include "data/messages/draftmodel.h"

QList<int> ItemColumnsDifference<Draft>::operator()(const Draft &old, const Draft &now) const
{
    QList<int> columns;
    if (old.id != now.id)
        columns.append(DraftModel::IdColumn);
    if (old.type != now.type)
        columns.append(DraftModel::TypeColumn);
    if (old.text != now.text)
        columns.append(DraftModel::TextColumn);
    if (old.timestamp != now.timestamp)
        columns.append(DraftModel::TimestampColumn);
    if (old.chatName != now.chatName)
        columns.append(DraftModel::ChatNameColumn);
    if (old.uuid != now.uuid)
        columns.append(DraftModel::UuidColumn);
    if (old.messageId != now.messageId)
        columns.append(DraftModel::MessageIdColumn);
    return columns;
}

DraftModel::DraftModel(QObject *parent)
    : ExtendedItemModel(parent)
{
}

DraftModel::~DraftModel() = default;

int DraftModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant DraftModel::getItemData(const Draft &draft, int column, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::UserRole)
        return {};
    switch (column) {
    case IdColumn:
        return draft.id;
    case TypeColumn:
        return QVariant::fromValue(draft.type);
    case TextColumn:
        return draft.text;
    case TimestampColumn:
        return QVariant::fromValue(long(draft.timestamp));
    case ChatNameColumn:
        return draft.chatName;
    case UuidColumn:
        return draft.uuid;
    case MessageIdColumn:
        return draft.messageId;
    default:
        return {};
    }
}
