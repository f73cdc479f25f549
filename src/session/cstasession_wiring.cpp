// What the session's data services (directory, services, personal
// contacts, user profiles, mailboxes) tell the session, and how the call
// log, calls, chats and drafts follow. GUI thread.

#include "session/cstasession.h"

#include "data/messagestore/draftmanager.h"
#include "data/messagestore/messagedatabasemanager.h"

#include "connection/login/kivregularloginmanager.h"

#include "app/base/api/apiinfohandler.h"
#include "app/base/user/currentuserinfo.h"

#include <QMetaObject>
#include <QPointer>

std::function<bool()> CstaSession::deviceTest()
{
    QPointer<CstaSession> session(this);
    return [session] { return session && session->testDevice(); };
}

std::function<void(const QString &number)> CstaSession::callRequest()
{
    QPointer<CstaSession> session(this);
    return [session](const QString &number) {
        if (session)
            emit session->makeCallRequested(number, QString());
    };
}

void CstaSession::currentUserIdChanged()
{
    checkMyIdChanged();
}

void CstaSession::userProfilesChanged()
{
    // Changes before the profiles are loaded come with the load itself.
    if (!m_userProfile || !m_userProfile->isReady())
        return;
    updateCallHandlingRules();
}

void CstaSession::mailFaxReadyChanged(const QString &ownerId, bool ready)
{
    if (ready && ApiFeatureTest::isEnabled(ApiFeature::MailboxStorageInfo))
        emit mailBoxUpToDateChanged(ownerId);
}

void CstaSession::userNameChanged(const QString &id, PartyType type, const QString &name)
{
    updateCallLogPartyNameImpl(PartyId(id, type), name);
    m_messageDatabase->updateChatName(id, name);
    withDrafts([id, name](DraftManager *drafts) { drafts->updateName(id, name); });
}

void CstaSession::userLoggedIn(const QString &id)
{
    outgoingMessagesDelivered(id, PartyType::User);
}

void CstaSession::userClientsChanged(const QString &id, bool screenSharingAvailable)
{
    if (!screenSharingAvailable && id != CurrentUserInfo::id())
        userScreenSharingUnavailable(id);
}

void CstaSession::usersRemoved(const QStringList &ids)
{
    QMutexLocker locker(&m_mutex);
    const QString me = CurrentUserInfo::id();
    for (const QString &id : ids) {
        resetMsgs(id);
        resetCallLogPartyImpl(id);
        resetCallParty(id);
        if (me.isEmpty() || id != me)
            continue;
        qWarning("UserModelChangeListener::usersRemoved: current user deleted");
        // After this handler has returned and released the mutex.
        QMetaObject::invokeMethod(
            this, [this] { m_loginManager->abort(LogoutReason::Disconnect); }, Qt::QueuedConnection);
        handleError(CategoryErrorType::Login, QObject::tr("Your account has been inactivated by System Administrator"));
    }
}

void CstaSession::serviceNameChanged(const QString &id, const QString &name)
{
    updateCallLogPartyNameImpl(PartyId(id, PartyType::SystemService), name);
}

void CstaSession::servicesRemoved(const QStringList &ids)
{
    QMutexLocker locker(&m_mutex);
    for (const QString &id : ids) {
        resetCallLogPartyImpl(id);
        resetCallParty(id);
    }
}

void CstaSession::contactNameChanged(const QString &id, const QString &name)
{
    userNameChanged(id, PartyType::PersonalContact, name);
}

void CstaSession::contactsRemoved(const QStringList &ids)
{
    QMutexLocker locker(&m_mutex);
    for (const QString &id : ids) {
        resetMsgs(id);
        resetCallLogPartyImpl(id);
        resetCallParty(id);
    }
}

void CstaSession::speeDialUpdated(const QString &id, const QString &name)
{
    if (id.isEmpty()) {
        qWarning("%s() contact is empty!", "speeDialUpdated");
        return;
    }
    int matches = 0;
    {
        QMutexLocker locker(&m_mutex);
        for (MessageEntry &entry : m_messages) {
            if (entry.chatId != id)
                continue;
            entry.chatName = name;
            ++matches;
        }
    }
    for (int i = 0; i < matches; ++i) {
        m_messageDatabase->updateChatName(id, name);
        withDrafts([id, name](DraftManager *drafts) { drafts->updateName(id, name); });
        emit speedDialNameChanged(id, name);
    }
    updateCallLogPartyNameImpl(PartyId(id, PartyType::SpeedDial), name);
}

void CstaSession::speeDialRemoved(const QStringList &ids)
{
    QMutexLocker locker(&m_mutex);
    for (const QString &id : ids) {
        resetMsgs(id);
        resetCallLogPartyImpl(id);
        resetCallParty(id);
    }
}
