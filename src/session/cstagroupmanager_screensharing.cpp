// Screen sharing in chat groups: the PBX's started and stopped events of a
// group keep one entry per sharing group in the session's screen-sharing
// records. The events run on the worker thread under the session mutex and
// hand the change to the GUI thread, where the records live.

#include "session/cstagroupmanager.h"
#include "session/cstasession.h"

#include "app/base/user/currentuserinfo.h"

#include "csta/messages/screensharing.h"

#include <QMutexLocker>

namespace {

ScreenShareParty groupParty(const ChatGroup &group)
{
    return ScreenShareParty {
        group.id, group.type == ChatGroup::Conference ? PartyType::ConferenceChatGroup : PartyType::ChatGroup,
        group.name};
}

} // namespace

// Under the session mutex.
void CstaGroupManager::resolveScreenSharingPresenterName(const QString &groupId, ScreenShare &share) const
{
    if (share.id.isEmpty() || share.presenterId.isEmpty())
        return;
    ChatPartyDirectory::Entry user;
    if (csta()->m_chatDirectory && csta()->m_chatDirectory->findUser(share.presenterId, user) && !user.name.isEmpty()) {
        share.presenterName = user.name;
        return;
    }
    for (const ChatGroupMembers *list : {&m_members, &m_receivedMembers})
        for (const ChatGroupMember &member : *list)
            if (member.id == share.presenterId && member.groupId == groupId) {
                share.presenterName = member.name;
                return;
            }
}

// Worker thread.
void CstaGroupManager::screenSharingStartedAsync(const ScreenSharingParams *params)
{
    QMutexLocker locker(&csta()->m_mutex);
    const auto *start = dynamic_cast<const StartScreenSharingParams *>(params);
    if (!start)
        return;
    const QString groupId = QString::fromStdString(start->id);
    const auto group = findGroup(groupId);
    if (!group) {
        qWarning("%s() no group with id(%s)!", "screenSharingStartedAsync", qPrintable(groupId));
        return;
    }
    ScreenShare share;
    share.id = QString::fromStdString(start->sessionId);
    share.presenterId = QString::fromStdString(start->presenterId);
    if (!share.id.isEmpty())
        share.webData = csta()->webDataFromCsta(start->webParams);
    qDebug("%s(%s) presenter(%s) session(%s)", "screenSharingStartedAsync", qPrintable(groupId),
           qPrintable(share.presenterId), qPrintable(share.id));
    share.running = share.presenterId == CurrentUserInfo::id();
    share.party = groupParty(group->get());
    resolveScreenSharingPresenterName(groupId, share);
    QMetaObject::invokeMethod(this, [this, share] { addScreenSharingImpl(share); }, Qt::QueuedConnection);
}

// GUI thread.
void CstaGroupManager::addScreenSharingImpl(const ScreenShare &share)
{
    CstaSession *session = csta();
    for (const ScreenShare &record : qAsConst(session->m_screenShares)) {
        if (record.id == share.id) {
            qWarning("%s() session(%s) already exists!", "screenSharingStartedAsync", qPrintable(record.toString()));
            return;
        }
    }
    if (share.id.isEmpty() || share.presenterId.isEmpty() || share.party.id.isEmpty()) {
        qWarning("%s() invalid(%s)!", "addScreenSharingImpl", qPrintable(share.toString()));
        return;
    }
    ScreenShare complete = share;
    if (complete.webData.url.isEmpty())
        complete.webData.url = session->webDataUrl();
    session->addScreenSharingImpl(complete);
}

// Worker thread.
void CstaGroupManager::screenSharingStoppedAsync(const ScreenSharingParams *params)
{
    QMutexLocker locker(&csta()->m_mutex);
    if (!params)
        return;
    const QString groupId = QString::fromStdString(params->id);
    if (!findGroup(groupId)) {
        qWarning("%s() no group with id(%s)!", "screenSharingStoppedAsync", qPrintable(groupId));
        return;
    }
    qDebug("%s(%s)", "screenSharingStoppedAsync", qPrintable(groupId));
    QMetaObject::invokeMethod(this, [this, groupId] { deleteScreenSharingImpl(groupId); }, Qt::QueuedConnection);
}

// GUI thread.
void CstaGroupManager::deleteScreenSharingImpl(const QString &groupId)
{
    CstaSession *session = csta();
    auto it = std::find_if(session->m_screenShares.begin(), session->m_screenShares.end(),
                           [&groupId](const ScreenShare &record) { return record.party.id == groupId; });
    if (it == session->m_screenShares.end()) {
        qWarning("%s() no session for id(%s)!", "deleteScreenSharingImpl", qPrintable(groupId));
        return;
    }
    if (it->running) {
        if (it->presenterId == CurrentUserInfo::id())
            session->deleteVideoRoomImpl(it->webData.pipeline);
        else
            session->notifyViewerScreenSharingRunning(it->id, it->party, false);
    }
    if (session->m_pendingScreenShare.party.id == groupId)
        session->deleteVideoRoomImpl(session->m_pendingScreenShare.webData.pipeline);
    session->deleteScreenSharingImpl(it);
}
