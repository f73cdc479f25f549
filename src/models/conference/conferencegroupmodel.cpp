#include "models/conference/conferencegroupmodel.h"

#include <algorithm>

ConferenceModelInterface::~ConferenceModelInterface() = default;
ChatGroupModelInterface::~ChatGroupModelInterface() = default;

ConferenceGroupModel::ConferenceGroupModel(QObject *parent)
    : FlatProxyModel(parent)
    , ReadyCoreQObject<CommonReadyProxyObject<CompoundReadyObject>>(new CompoundReadyObject)
{
    sourceObject()->setRequiredObjectCount(2);
}

ConferenceGroupModel::~ConferenceGroupModel() = default;

void ConferenceGroupModel::setSourceModel(QAbstractItemModel *model)
{
    if (!dynamic_cast<ConferenceModelInterface *>(model))
        return;
    FlatProxyModel::setSourceModel(model);
    if (auto *ready = dynamic_cast<ReadyObject *>(model))
        sourceObject()->installObject(ready);
}

void ConferenceGroupModel::setSourceModel(int modelType, QAbstractItemModel *model)
{
    if (modelType != ChatGroupModelType) {
        setSourceModel(model);
        return;
    }
    if (m_groupModel || !dynamic_cast<ChatGroupModelInterface *>(model))
        return;
    m_groupModel = model;
    if (auto *ready = dynamic_cast<ReadyObject *>(model))
        sourceObject()->installObject(ready);
    connect(model, &QAbstractItemModel::dataChanged, this, &ConferenceGroupModel::groupDataChanged);
}

QAbstractItemModel *ConferenceGroupModel::sourceModel(int modelType) const
{
    return modelType == ChatGroupModelType ? m_groupModel.data() : sourceModel();
}

int ConferenceGroupModel::columnCount(const QModelIndex &) const
{
    return ConferenceColumns + 1;
}

QVariant ConferenceGroupModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.model() != this
        || !hasIndex(index.row(), index.column(), index.parent()))
        return {};
    if (index.column() < ConferenceColumns)
        return FlatProxyModel::data(index, role);
    if (index.column() != GroupColumn || !m_groupModel)
        return {};
    const QString groupId =
        mapToSource(this->index(index.row(), ChatGroupIdColumn)).data(Qt::DisplayRole).toString();
    const auto *groups = dynamic_cast<const ChatGroupModelInterface *>(m_groupModel.data());
    const QModelIndex group = groups ? groups->indexOfGroup(groupId) : QModelIndex();
    if (!group.isValid())
        return {};
    return group.sibling(group.row(), GroupMuteColumn).data(role);
}

void ConferenceGroupModel::groupDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                            const QVector<int> &roles)
{
    if (topLeft.column() > GroupMuteColumn || bottomRight.column() < GroupMuteColumn)
        return;
    QStringList accessIds;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        const QString accessId =
            m_groupModel->index(row, GroupAccessIdColumn).data(Qt::DisplayRole).toString();
        if (!accessId.isEmpty())
            accessIds.append(accessId);
    }
    const auto *conferences = dynamic_cast<const ConferenceModelInterface *>(sourceModel());
    if (accessIds.isEmpty() || !conferences)
        return;
    QList<int> rows;
    for (const QString &accessId : qAsConst(accessIds)) {
        const QModelIndex mapped = mapFromSource(conferences->getIndexByAccessId(accessId));
        if (mapped.isValid())
            rows.append(mapped.row());
    }
    if (rows.isEmpty())
        return;
    std::sort(rows.begin(), rows.end());
    emit dataChanged(index(rows.first(), GroupColumn), index(rows.last(), GroupColumn), roles);
}
