#include "calls/video/callvideocleaner.h"

#include "data/calls/callbridge.h"
#include "data/calls/callmodel.h"

namespace {

// Parties that can have call video at all.
bool isVideoAvailable(PartyType type)
{
    return type == PartyType::User || type == PartyType::WebUser || type == PartyType::ChatGroup
        || type == PartyType::ConferenceChatGroup;
}

bool touches(const QModelIndex &topLeft, const QModelIndex &bottomRight, int column)
{
    return topLeft.column() <= column && bottomRight.column() >= column;
}

} // namespace

CallVideoCleaner::CallVideoCleaner(QAbstractItemModel *callModel, QObject *callBridge, QObject *parent)
    : QObject(parent)
    , m_callModel(qobject_cast<CallModel *>(callModel))
    , m_callBridge(qobject_cast<CallBridge *>(callBridge))
{
    if (m_callModel)
        connect(m_callModel, &QAbstractItemModel::dataChanged, this, &CallVideoCleaner::dataChanged);
}

void CallVideoCleaner::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    if (!touches(topLeft, bottomRight, CallModel::StateColumn)
        && !touches(topLeft, bottomRight, CallModel::SpecialTypeColumn)
        && !touches(topLeft, bottomRight, CallModel::PartyTypeColumn))
        return;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        const QModelIndex index = topLeft.sibling(row, CallModel::IdColumn);
        if (m_callBridge && acceptRow(index))
            m_callBridge->stopVideo(index.sibling(row, CallModel::GlobalIdColumn).data().toString());
    }
}

bool CallVideoCleaner::acceptRow(const QModelIndex &index) const
{
    auto at = [&](int column) { return index.sibling(index.row(), column).data(); };
    const auto state = at(CallModel::StateColumn).value<CallState>();
    if (state != CallState::Connected && state != CallState::Retrieved)
        return false;
    if (at(CallModel::CurrentVideoColumn).value<CallVideoStatus>() != CallVideoStatus::Active
        && at(CallModel::OtherVideoColumn).value<CallVideoStatus>() != CallVideoStatus::Active)
        return false;
    const auto party = at(CallModel::PartyTypeColumn).value<PartyType>();
    return !isVideoAvailableForSpecialType(at(CallModel::SpecialTypeColumn).value<SpecialCallType>())
        || !isVideoAvailable(party) || party == PartyType::ChatGroup || party == PartyType::ConferenceChatGroup;
}
