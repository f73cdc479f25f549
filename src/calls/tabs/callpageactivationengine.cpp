#include "calls/tabs/callpageactivationengine.h"

#include "calls/dial/dialcurrentcall.h"
#include "calls/tabs/callpageactivationadapter.h"
#include "data/calls/callbridge.h"
#include "data/calls/callmodel.h"
#include "data/hub/datamanager.h"
#include "models/search/servicealiases.h"

#include <QSet>

namespace {

// The page types whose pages can hold calls.
const QSet<PageType> &callPageTypes()
{
    static const QSet<PageType> types = {
        PageType::UserChat, PageType::UserChatFile, PageType::UserCallLog, PageType::UserInfo,
        PageType::LocalUserInfo, PageType::GroupChat, PageType::GroupChatInfo, PageType::GroupChatInvite,
        PageType::GroupChatMember, PageType::ConferenceInfo, PageType::ConferenceEdit,
        PageType::ConferenceGroupChat, PageType::ConferenceGroupChatInfo, PageType::ConferenceGroupChatInvite,
        PageType::ConferenceGroupChatMember, PageType::ConferenceParticipants, PageType::EditConferenceMembers,
        PageType::GroupChatConfParticipant, PageType::ChangeChatGroupOwner, PageType::ServiceInfo,
        PageType::AgentRoleCall, PageType::WebUserChat, PageType::UnknownNumber, PageType::UnknownNumberChat,
        PageType::UnknownNumberCallLog, PageType::UserMonitoredCall, PageType::SpeedDialInfo,
        PageType::SpeedDialChat, PageType::PersonalContactChat, PageType::PendingPartyCAD};
    return types;
}

} // namespace

CallPageActivationEngine::CallPageActivationEngine(QObject *parent)
    : QObject(parent)
    , m_activator(new CallPageActivationAdapter(this))
    , m_current(new DialCurrentCall(this))
{
}

void CallPageActivationEngine::setModel(QAbstractItemModel *model)
{
    if (m_model)
        return;
    auto *calls = qobject_cast<CallModel *>(model);
    if (!calls)
        return;
    m_model = calls;
    m_current->setModel(calls);
    connect(calls, &QAbstractItemModel::rowsInserted, this, &CallPageActivationEngine::rowsInserted);
    connect(calls, &QAbstractItemModel::dataChanged, this, &CallPageActivationEngine::dataChanged);
}

void CallPageActivationEngine::setDataManager(DataManager *manager)
{
    if (m_callBridge || !manager)
        return;
    m_callBridge = qobject_cast<CallBridge *>(manager->bridgeMap().value(BridgeType::Call));
    if (m_callBridge)
        connect(m_callBridge, &CallBridge::activateRequested, this, &CallPageActivationEngine::activate);
}

QModelIndex CallPageActivationEngine::getActiveIndex() const
{
    return m_model ? m_current->currentIndex() : QModelIndex();
}

QModelIndexList CallPageActivationEngine::getIndexes(PageType type, const QString &partyKey) const
{
    QString key = partyKey;
    if (type == PageType::ConferenceInfo || type == PageType::ConferenceParticipants)
        key = QString::fromLatin1(CallAliases::ConferenceAlias);
    QModelIndexList indexes;
    if (key.isEmpty() || !callPageTypes().contains(type) || !m_model)
        return indexes;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex index = m_model->index(row, CallModel::IdColumn);
        if (index.sibling(row, CallModel::PartyIdColumn).data().toString() == key)
            indexes.append(index);
    }
    return indexes;
}

void CallPageActivationEngine::activate(const QModelIndex &index)
{
    m_activator->activate(index);
    activateCAD(index);
}

void CallPageActivationEngine::update(const QModelIndex &index)
{
    m_activator->update(index);
    activateCAD(index);
}

void CallPageActivationEngine::activateCAD(const QModelIndex &index)
{
    if (!m_callBridge || !index.isValid())
        return;
    if (index.sibling(index.row(), CallModel::CadTemplateColumn).data().toString().isEmpty())
        return;
    m_callBridge->expandCAD(index.sibling(index.row(), CallModel::CadAccessIdColumn).data().value<CADAccessId>(),
                            index.sibling(index.row(), CallModel::PartyColumn).data().value<PartyId>(), true);
}

// Every new call goes to its party's open page; a new outgoing call being
// set up is shown.
void CallPageActivationEngine::rowsInserted(const QModelIndex &parent, int first, int last)
{
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = m_model->index(row, CallModel::IdColumn, parent);
        update(index);
        const auto direction = index.sibling(row, CallModel::DirectionColumn).data().value<CallDirection>();
        const auto state = index.sibling(row, CallModel::StateColumn).data().value<CallState>();
        if (direction == CallDirection::Outgoing
            && (state == CallState::Started || state == CallState::Waiting || state == CallState::Ringing))
            activate(index);
    }
}

// A call that connects or is retrieved, or whose party changes, is shown.
void CallPageActivationEngine::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    const bool state = topLeft.column() <= CallModel::StateColumn && bottomRight.column() >= CallModel::StateColumn;
    const bool party = topLeft.column() <= CallModel::PartyIdColumn && bottomRight.column() >= CallModel::PartyIdColumn;
    if (!state && !party)
        return;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        const QModelIndex index = topLeft.sibling(row, CallModel::IdColumn);
        const auto now = index.sibling(row, CallModel::StateColumn).data().value<CallState>();
        if (party || now == CallState::Connected || now == CallState::Retrieved)
            activate(index);
        else if (now == CallState::Waiting)
            activateCAD(index);
    }
}
