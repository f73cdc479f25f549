#include "calls/dial/dialcurrentcall.h"

#include "app/base/settings/settings.h"
#include "app/base/settings/settingskeys.h"
#include "data/calls/callmodel.h"
#include "session/callinfo.h"

DialCurrentCall::DialCurrentCall(QObject *parent)
    : QObject(parent)
{
}

void DialCurrentCall::setModel(QAbstractItemModel *model)
{
    if (model == m_model)
        return;
    for (const auto &connection : qAsConst(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_model = model;
    setCurrentIndex(QModelIndex());
    if (!model)
        return;
    m_connections << connect(model, &QAbstractItemModel::rowsInserted, this, &DialCurrentCall::rowsInserted);
    m_connections << connect(model, &QAbstractItemModel::dataChanged, this, &DialCurrentCall::dataChanged);
    m_connections << connect(model, &QAbstractItemModel::rowsRemoved, this, &DialCurrentCall::rowsRemoved);
    m_connections << connect(model, &QAbstractItemModel::modelReset, this, &DialCurrentCall::rowsRemoved);
}

void DialCurrentCall::setCurrentIndex(const QModelIndex &index)
{
    const QModelIndex first = index.isValid() ? index.sibling(index.row(), CallModel::IdColumn) : QModelIndex();
    if (first.isValid() ? first == QModelIndex(m_current) : !m_hasCurrent)
        return;
    if (first.isValid()) {
        Settings settings(Settings::ProfileScope);
        settings.setValue(cRecentNumber, first.sibling(first.row(), CallModel::PartyNumberColumn).data().toString());
    }
    m_current = first;
    m_hasCurrent = first.isValid();
    emit currentIndexChanged(first);
}

void DialCurrentCall::rowsInserted(const QModelIndex &parent, int first, int last)
{
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = m_model->index(row, CallModel::IdColumn, parent);
        const auto direction = index.sibling(row, CallModel::DirectionColumn).data().value<CallDirection>();
        const auto state = index.sibling(row, CallModel::StateColumn).data().value<CallState>();
        if (direction == CallDirection::Outgoing
            && (state == CallState::Started || state == CallState::Waiting || state == CallState::Ringing))
            setCurrentIndex(index);
    }
}

void DialCurrentCall::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    if (topLeft.column() > CallModel::StateColumn || bottomRight.column() < CallModel::StateColumn)
        return;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        const QModelIndex index = topLeft.sibling(row, CallModel::IdColumn);
        const auto state = index.sibling(row, CallModel::StateColumn).data().value<CallState>();
        if (state == CallState::Connected || state == CallState::Retrieved)
            setCurrentIndex(index);
    }
}

// A removed current row leaves an invalid persistent index behind.
void DialCurrentCall::rowsRemoved()
{
    if (m_hasCurrent && !m_current.isValid())
        setCurrentIndex(QModelIndex());
}
