#include "data/calls/sessionmodel.h"

#include "core/durationtools.h"
#include "data/calls/callmodel.h"
#include "models/flat/columnproxymodels.h"
#include "models/flat/compoundflatproxymodel.h"
#include "models/modelcompareobject.h"
#include "models/modeldatacompareobject.h"
#include "models/proxymodel.h"
#include "models/search/phonenumbertools.h"

#include <QDateTime>

namespace {

// Chat room states of the contact-centre chats: waiting, connected,
// pending, disconnected.
constexpr int ChatRoomWaiting = 0;

QAbstractItemModel *mapCallModel(QAbstractItemModel *model)
{
    if (!qobject_cast<CallModel *>(model))
        return nullptr;
    auto *proxy = new ColumnMappingProxyModel;
    proxy->setDefaultColumnCount(SessionModel::ColumnCount);
    proxy->setColumnMapping({{0, 0}, {1, 16}, {2, 13}, {3, 15}, {4, 14}, {5, 19}, {6, 3},
                             {7, 7}, {8, 10}, {9, 17}, {10, 20}, {11, 21}, {13, 11}, {14, 5}});
    proxy->setColumnDataMapping(
        {{SessionModel::ActivityColumn,
          ModelRoleData({}, QVariant::fromValue(SessionActivityType::Call))}});
    proxy->setSourceModel(model);
    return proxy;
}

// The rank of a state: 0 for calls that ring or wait and chats that wait,
// 1 for any other call or chat state, 100 for no state.
int stateRank(const QVariant &value)
{
    if (!value.isValid())
        return 100;
    if (value.userType() == qMetaTypeId<CallState>()) {
        const CallState state = value.value<CallState>();
        return state == CallState::Waiting || state == CallState::Ringing ? 0 : 1;
    }
    bool ok = false;
    const int chatState = value.toInt(&ok);
    if (!ok)
        return 100;
    return chatState == ChatRoomWaiting ? 0 : 1;
}

class SessionModelStateCompareObject : public ModelDataCompareObject
{
public:
    SessionModelStateCompareObject()
        : ModelDataCompareObject(ModelCommonObjectData(SessionModel::StateColumn, Qt::UserRole))
    {
    }

    int compareData(const QVariant &left, const QVariant &right,
                    Qt::CaseSensitivity caseSensitivity) const override
    {
        return ModelDataCompareObject::compareData(stateRank(left), stateRank(right), caseSensitivity);
    }
};

// The time, newest first.
class SessionModelTimeCompareObject : public ModelDataCompareObject
{
public:
    SessionModelTimeCompareObject()
        : ModelDataCompareObject(ModelCommonObjectData(SessionModel::TimeColumn, Qt::UserRole))
    {
    }

    int compareData(const QVariant &left, const QVariant &right,
                    Qt::CaseSensitivity caseSensitivity) const override
    {
        return -ModelDataCompareObject::compareData(left, right, caseSensitivity);
    }
};

QVariant cell(const QModelIndex &index, int column, int role = Qt::DisplayRole)
{
    return index.sibling(index.row(), column).data(role);
}

} // namespace

SessionModel::SessionModel(QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_flat(new CompoundFlatProxyModel(this))
{
    QSortFilterProxyModel::setSourceModel(m_flat);
}

SessionModel::~SessionModel() = default;

void SessionModel::setSourceModel(ModelType type, QAbstractItemModel *model)
{
    if (m_sources.contains(type) || !model)
        return;
    QAbstractItemModel *proxy = nullptr;
    if (type == ModelType::Call)
        proxy = mapCallModel(model);
    // ModelType::AgentChat: the agent chat model and its mapping come with
    // the contact-centre chats; until then nothing is accepted for it.
    if (!proxy)
        return;
    proxy->setParent(this);
    m_sources.insert(type, model);
    m_mapped.insert(model, proxy);
    m_flat->addSourceModel(proxy);
}

QAbstractItemModel *SessionModel::sourceModel(ModelType type) const
{
    return m_sources.value(type, nullptr);
}

QAbstractItemModel *SessionModel::sourceModel() const
{
    if (QAbstractItemModel *calls = m_sources.value(ModelType::Call, nullptr))
        return calls;
    return m_sources.isEmpty() ? nullptr : m_sources.constBegin().value();
}

QModelIndex SessionModel::mapFromSourceModel(const QModelIndex &index) const
{
    if (!index.isValid() || !index.model())
        return QModelIndex();
    auto *proxy = qobject_cast<ProxyModel *>(m_mapped.value(index.model(), nullptr));
    if (!proxy)
        return QModelIndex();
    const QModelIndex mapped = proxy->mapFromSource(index);
    const QModelIndex flat = mapped.isValid() ? m_flat->mapFromSource(mapped) : QModelIndex();
    return flat.isValid() ? mapFromSource(flat) : QModelIndex();
}

QModelIndex SessionModel::mapToSourceModel(const QModelIndex &index) const
{
    const QModelIndex flat = mapToSource(index);
    const QModelIndex mapped = flat.isValid() ? m_flat->mapToSource(flat) : QModelIndex();
    auto *proxy = mapped.isValid() ? qobject_cast<const ProxyModel *>(mapped.model()) : nullptr;
    return proxy ? proxy->mapToSource(mapped) : QModelIndex();
}

qint64 SessionModelItemData::time() const
{
    if (data(SessionModel::ActivityColumn).value<SessionActivityType>() == SessionActivityType::Call) {
        const QVariant state = data(SessionModel::StateColumn, Qt::UserRole);
        if (state.userType() == qMetaTypeId<CallState>()) {
            const CallState call = state.value<CallState>();
            if (call == CallState::Started || call == CallState::Waiting || call == CallState::Ringing)
                return 0;
        }
    }
    if (!isValid())
        return 0;
    bool ok = false;
    const qint64 value = data(SessionModel::TimeColumn).toLongLong(&ok);
    return ok ? value : 0;
}

QString SessionModelItemData::timeString() const
{
    const qint64 start = time();
    if (start < 1)
        return QString();
    const qint64 seconds = QDateTime::currentSecsSinceEpoch() - start;
    return dynamicDurationToString(Duration(seconds * 1000), DurationUnit::Second);
}

QString SessionModelItemData::partyFullName() const
{
    return ::partyFullName(data(SessionModel::NameColumn).toString(), partyNumber(),
                           data(SessionModel::GroupNameColumn).toString(),
                           data(SessionModel::PartyTypeColumn).value<PartyType>());
}

QString SessionModelItemData::partyNumber() const
{
    return data(SessionModel::NumberColumn).toString();
}

QString SessionModelItemData::groupId() const
{
    return data(SessionModel::GroupIdColumn).toString();
}

bool agentSmsAvailable(const QModelIndex &)
{
    return false;
}

SessionProxyModel::SessionProxyModel(QObject *parent)
    : ExtendedProxyModel(parent)
    , m_compare(new ModelCompoundCompareObject)
{
    m_compare->addModelObject(new SessionModelStateCompareObject);
    m_compare->addModelObject(new SessionModelTimeCompareObject);
    setDefaultSortEnabled(false);
    setCompareObject(m_compare.get());
    sort(SessionModel::StateColumn, Qt::AscendingOrder);
}

SessionProxyModel::~SessionProxyModel()
{
    setCompareObject(nullptr);
}

void SessionProxyModel::setSourceModel(QAbstractItemModel *model)
{
    if (!model || ExtendedProxyModel::sourceModel())
        return;
    beginResetModel();
    m_smsCalls.clear();
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                sourceDataChanged(topLeft, bottomRight);
            });
    connect(model, &QAbstractItemModel::rowsInserted, this, &SessionProxyModel::sourceRowsInserted);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            &SessionProxyModel::sourceRowsAboutToBeRemoved);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &SessionProxyModel::sourceRowsRemoved);
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_smsCalls.clear(); });
    connect(model, &QAbstractItemModel::modelReset, this, &SessionProxyModel::sourceModelReset);
    ExtendedProxyModel::setSourceModel(model);
    sourceModelReset();
    endResetModel();
}

void SessionProxyModel::insertSmsCall(const QModelIndex &index)
{
    if (agentSmsAvailable(index)) {
        m_smsCalls.insert(cell(index, SessionModel::IdColumn).toString(),
                          std::make_tuple(cell(index, SessionModel::NumberColumn).toString(),
                                          cell(index, SessionModel::GroupIdColumn).toString()));
    }
}

void SessionProxyModel::sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    const int left = topLeft.column();
    const int right = bottomRight.column();
    if (left <= SessionModel::PartyTypeColumn && SessionModel::PartyTypeColumn <= right) {
        for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
            m_smsCalls.remove(cell(topLeft.sibling(row, 0), SessionModel::IdColumn).toString());
        invalidateFilter();
    }
    if (left <= SessionModel::NumberColumn && SessionModel::NumberColumn <= right) {
        insertSmsCall(topLeft);
        invalidateFilter();
    }
    if (left <= SessionModel::StateColumn && right >= SessionModel::TimeColumn)
        invalidateFilter();
}

void SessionProxyModel::sourceRowsInserted(const QModelIndex &parent, int first, int last)
{
    for (int row = first; row <= last; ++row) {
        insertSmsCall(sourceModel()->index(row, 0, parent));
        invalidateFilter();
    }
}

void SessionProxyModel::sourceRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last)
{
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = sourceModel()->index(row, 0, parent);
        if (agentSmsAvailable(index))
            m_smsCallRemoved = m_smsCalls.remove(cell(index, SessionModel::IdColumn).toString()) > 0
                || m_smsCallRemoved;
    }
}

void SessionProxyModel::sourceRowsRemoved()
{
    // A chat hidden by the removed call shows again at once, not at some
    // later unrelated change.
    if (m_smsCallRemoved) {
        m_smsCallRemoved = false;
        invalidateFilter();
    }
}

void SessionProxyModel::sourceModelReset()
{
    m_smsCalls.clear();
    if (QAbstractItemModel *model = sourceModel()) {
        for (int row = 0; row < model->rowCount(); ++row)
            insertSmsCall(model->index(row, 0));
    }
    invalidateFilter();
}

bool SessionProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (!ExtendedProxyModel::filterAcceptsRow(sourceRow, sourceParent))
        return false;
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    const auto activity = cell(index, SessionModel::ActivityColumn).value<SessionActivityType>();
    if (activity != SessionActivityType::Message && activity != SessionActivityType::File)
        return true;
    if (cell(index, SessionModel::PartyTypeColumn).value<PartyType>() != PartyType::Agent)
        return true;
    const QString number = cell(index, SessionModel::NumberColumn).toString();
    const QString group = cell(index, SessionModel::GroupIdColumn).toString();
    const int state = cell(index, SessionModel::StateColumn, Qt::UserRole).toInt();
    for (auto it = m_smsCalls.constBegin(); it != m_smsCalls.constEnd(); ++it) {
        if (PhoneNumberTools::isPhoneNumberEqual(number, std::get<0>(it.value()))
            && group == std::get<1>(it.value()) && state != ChatRoomWaiting)
            return false;
    }
    return true;
}
