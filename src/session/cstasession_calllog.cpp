// The user's call log: the local store's records, then the PBX's since the
// call-log timestamp, merged and kept current. The list and the pending
// attachments change only under the session mutex.

#include "session/cstasession.h"

#include "connection/kiv/abstractitemmanager.h"
#include "connection/monitor/kivmonitorhandler.h"

#include "app/base/api/apiinfohandler.h"

#include "csta/api/cstawrapper.h"
#include "csta/events/calllogevents.h"

#include <QDateTime>
#include <algorithm>
#include <QDebug>

namespace {

bool managerReady(const AbstractItemManager *manager)
{
    return !manager || manager->readyType() != ReadyType::NotReady;
}

} // namespace

void CstaSession::setCallLogStore(CallLogStore *store)
{
    QMutexLocker locker(&m_mutex);
    m_callLogStore = store;
}

CallLogRecords CstaSession::callLog() const
{
    QMutexLocker locker(&m_mutex);
    return m_callLog;
}

// Any thread.
void CstaSession::notifyCallLog(bool ready)
{
    QMutexLocker locker(&m_mutex);
    m_callLogNotified = ready;
    emit callLogsChanged(m_callLog, ready);
    if (ready && !m_callLogSynchronized && ApiVersionTest::lessThan(ApiVersion::V18)) {
        // An older PBX sends no up-to-date event.
        m_callLogSynchronized = true;
        emit callLogsSynchronized(true);
    }
}

// Under the mutex: the timestamp moves past the end of every record seen.
void CstaSession::applyCallLogTimestampRule(const CallLogRecord &record)
{
    const qint64 end = record.startTime + qMax<qint64>(record.duration, 0) + 1;
    if (end > m_callLogTimestamp)
        m_callLogTimestamp = end;
}

// Worker thread, inside loadLocalData.
void CstaSession::loadLocalCallLog()
{
    QMutexLocker locker(&m_mutex);
    m_callLog = m_callLogStore ? m_callLogStore->calls() : CallLogRecords();
    if (!m_callLog.isEmpty())
        applyCallLogTimestampRule(m_callLog.first());
    qDebug("%s() size(%i) recent(%s)", "loadLocalCallLog", int(m_callLog.size()),
           qPrintable(QDateTime::fromSecsSinceEpoch(m_callLogTimestamp).toString()));
    if (managerReady(itemManager(ItemManager::User)) && managerReady(itemManager(ItemManager::Service))
        && managerReady(itemManager(ItemManager::PersonalContact)))
        notifyCallLog(true);
}

// The local call log waits for the directory, the services and the
// personal contacts: once all three have data it is complete, and the PBX
// is asked for newer records.
void CstaSession::pendingResolveCallLog()
{
    {
        QMutexLocker locker(&m_mutex);
        if (m_callLogNotified)
            return;
        if (!managerReady(itemManager(ItemManager::User)) || !managerReady(itemManager(ItemManager::Service))
            || !managerReady(itemManager(ItemManager::PersonalContact)))
            return;
        notifyCallLog(true);
    }
    tryLoadKivCallLog();
    checkDataReceived();
}

void CstaSession::tryLoadKivCallLog()
{
    bool notified = false;
    {
        QMutexLocker locker(&m_mutex);
        notified = m_callLogNotified;
    }
    const bool profileReady = !m_userProfile || m_userProfile->isReady();
    if (notified && m_monitorHandler->isReady() && profileReady)
        loadKivCallLog();
}

// Any thread. The request is only written to the link: no answer is awaited.
void CstaSession::loadKivCallLog()
{
    qint64 timestamp = 0;
    {
        QMutexLocker locker(&m_mutex);
        timestamp = m_callLogTimestamp;
    }
    qDebug("%s() timestamp(%lld)", "loadKivCallLog", static_cast<long long>(timestamp));
    if (m_csta->CstaGetCallLog(long(timestamp), nullptr) < 0)
        qWarning("%s() failed: %s", "loadKivCallLog", "no link to the PBX");
}

// Worker thread.
void CstaSession::callLogAsync(const std::vector<LogRecord> &records)
{
    QMutexLocker locker(&m_mutex);
    qDebug("%s(). records - %zu", "callLogAsync", records.size());
    CallLogRecords added;
    CallLogRecords changed;
    for (const LogRecord &protocolRecord : records) {
        CallLogRecord record = CallLogRecord::fromCsta(protocolRecord);
        if (!m_pendingCallLogUpdates.isEmpty()) {
            const CallLogUpdateId key(record.globalCallId, record.toLeg);
            const auto pending = m_pendingCallLogUpdates.constFind(key);
            if (pending != m_pendingCallLogUpdates.constEnd()) {
                record.mailFaxGlobalId = pending->first;
                record.mailFaxType = pending->second;
                qDebug("%s() restore pending mailFax state(%s, %d) for gcid(%s) toLeg(%lld)", "callLogAsync",
                       qPrintable(pending->first), pending->second, qPrintable(record.globalCallId),
                       static_cast<long long>(record.toLeg));
                m_pendingCallLogUpdates.erase(pending);
            }
        }
        applyCallLogTimestampRule(record);
        int index = -1;
        for (int i = 0; i < m_callLog.size(); ++i) {
            if (m_callLog.at(i).id == record.id) {
                index = i;
                break;
            }
        }
        // A record may also repeat within one batch: it is one record.
        int addedIndex = -1;
        for (int i = 0; index < 0 && i < added.size(); ++i) {
            if (added.at(i).id == record.id) {
                addedIndex = i;
                break;
            }
        }
        const bool same = index >= 0 ? m_callLog.at(index) == record : addedIndex >= 0 && added.at(addedIndex) == record;
        if (same) {
            qWarning("%s() duplicated record(%s). Ignore!", "callLogAsync", qPrintable(record.id));
            continue;
        }
        if (index >= 0) {
            m_callLog[index] = record;
            changed.append(record);
        } else if (addedIndex >= 0) {
            added[addedIndex] = record;
        } else {
            added.append(record);
        }
        qDebug("\tparty(%s) number(%s) name(%s) description(%s)",
               qPrintable(PartyId(record.partyId, record.partyType).toString()), qPrintable(record.partyNumber),
               qPrintable(record.partyName), qPrintable(record.description()));
    }
    if (!added.isEmpty()) {
        if (m_callLogStore)
            m_callLogStore->addCalls(added);
        m_callLog.append(added);
        emit callLogsAdded(added);
    }
    if (!changed.isEmpty()) {
        if (m_callLogStore)
            m_callLogStore->updateCalls(changed);
        for (const CallLogRecord &record : qAsConst(changed))
            emit callLogChanged(record);
    }
}

// Worker thread.
void CstaSession::callLogUpToDateAsync()
{
    qDebug("%s", "callLogUpToDateAsync");
    QMutexLocker locker(&m_mutex);
    m_callLogSynchronized = true;
    emit callLogsSynchronized(true);
}

// Worker thread.
void CstaSession::callLogTimeoutAsync()
{
    qDebug("%s", "callLogTimeoutAsync");
    {
        QMutexLocker locker(&m_mutex);
        m_callLogSynchronized = true;
        emit callLogsSynchronized(true);
    }
    handleError(CategoryErrorType::CallLog, tr("Call log syncronization error"));
}

// Worker thread.
void CstaSession::callLogRecordingUpdatedAsync(const LogRecordingUpdate &update)
{
    QMutexLocker locker(&m_mutex);
    const QString gcid = QString::fromStdString(update.gcid);
    for (CallLogRecord &record : m_callLog) {
        if (record.globalCallId != gcid || record.fromLeg != update.legFrom || record.toLeg != update.legTo)
            continue;
        const int flags = int(update.recordingFlags & 3u);
        const int sentiment = int(update.sentiment);
        if (record.recordingId == update.crid && record.recordingKivId == update.crNodeId
            && record.recordingFlags == flags && record.sentiment == sentiment) {
            qWarning("%s() recordingId(%lld) kivid(%i) flags(%d) and sentiment(%d) are already the same!",
                     "callLogRecordingUpdatedAsync", static_cast<long long>(update.crid), update.crNodeId, flags,
                     sentiment);
            return;
        }
        qDebug("%s() recordingId(%lld) kivid(%i) flags(%d) sentiment(%d) for gcid(%s)",
               "callLogRecordingUpdatedAsync", static_cast<long long>(update.crid), update.crNodeId, flags,
               sentiment, qPrintable(gcid));
        record.recordingId = update.crid;
        record.recordingKivId = update.crNodeId;
        record.recordingFlags = flags;
        record.sentiment = sentiment;
        if (m_callLogStore)
            m_callLogStore->updateCalls({record});
        emit callLogChanged(record);
        return;
    }
    qWarning("%s() can't find record: gcid(%s) fromLeg(%lld) toLeg(%lld)", "callLogRecordingUpdatedAsync",
             qPrintable(gcid), static_cast<long long>(update.legFrom), static_cast<long long>(update.legTo));
}

// Worker thread.
void CstaSession::callLogMailFaxUpdatedAsync(const LogMailFaxUpdate &update)
{
    QMutexLocker locker(&m_mutex);
    const QString gcid = QString::fromStdString(update.gcid);
    const QString mailFaxId = QString::fromStdString(update.gmId);
    const int type = int(update.gmType);
    for (CallLogRecord &record : m_callLog) {
        if (record.globalCallId != gcid || (update.legTo != 0 && record.toLeg != update.legTo))
            continue;
        if (record.mailFaxGlobalId == mailFaxId && record.mailFaxType == type) {
            qWarning("%s() mailFaxGlobalId(%s) mailFaxType(%d) are already the same!", "callLogMailFaxUpdatedAsync",
                     qPrintable(mailFaxId), type);
            return;
        }
        qDebug("%s() mailFaxGlobalId(%s) mailFaxType(%d) for gcid(%s) toLeg(%lld)", "callLogMailFaxUpdatedAsync",
               qPrintable(mailFaxId), type, qPrintable(gcid), static_cast<long long>(update.legTo));
        record.mailFaxGlobalId = mailFaxId;
        record.mailFaxType = type;
        if (m_callLogStore)
            m_callLogStore->updateCalls({record});
        emit callLogChanged(record);
        return;
    }
    qWarning("%s() can't find record: gcid(%s) toLeg(%lld). Add mailFaxGlobalId(%s) mailFaxType(%d) to pending",
             "callLogMailFaxUpdatedAsync", qPrintable(gcid), static_cast<long long>(update.legTo),
             qPrintable(mailFaxId), type);
    m_pendingCallLogUpdates.insert(CallLogUpdateId(gcid, update.legTo), qMakePair(mailFaxId, type));
}

void CstaSession::removeCallLogOlderThan(qint64 from, bool reset)
{
    {
        QMutexLocker locker(&m_mutex);
        m_callLogTimestamp = from;
        qDebug("%s(): from(%s) reset(%i)", "removeCallLogOlderThan",
               qPrintable(QDateTime::fromSecsSinceEpoch(from).toString()), int(reset));
        if (!reset) {
            if (m_callLogStore)
                m_callLogStore->removeCallsOlder(from);
            for (int i = m_callLog.size() - 1; i >= 0; --i)
                if (m_callLog.at(i).startTime < from)
                    m_callLog.removeAt(i);
            emit callLogOlderThanRemoved(from);
            return;
        }
        QStringList ids;
        for (const CallLogRecord &record : qAsConst(m_callLog))
            ids.append(record.id);
        if (!ids.isEmpty() && m_callLogStore)
            m_callLogStore->removeCalls(ids);
        m_callLog.clear();
        notifyCallLog(true);
    }
    loadKivCallLog();
}

// Under the mutex (the full clearing).
void CstaSession::clearCallLog()
{
    QMutexLocker locker(&m_mutex);
    m_callLogTimestamp = 0;
    m_callLog.clear();
    m_pendingCallLogUpdates.clear();
    m_callLogSynchronized = false;
    emit callLogsSynchronized(false);
    m_callLogNotified = false;
    emit callLogsChanged(m_callLog, false);
}

void CstaSession::updateCallLogParty(const QString &oldId, const QString &id, PartyType type, const QString &name)
{
    updateCallLogPartyImpl(oldId, id, type, name, true);
}

// Any thread. Every record of the old party moves, in the list as in the
// store: a list that kept some of them under the old party would disagree
// with the store and with the models that follow the signal.
void CstaSession::updateCallLogPartyImpl(const QString &oldId, const QString &id, PartyType type,
                                         const QString &name, bool changeList)
{
    QMutexLocker locker(&m_mutex);
    qDebug("%s() oldId(%s) id(%s) type(%s) name(%s)", "updateCallLogPartyImpl", qPrintable(oldId), qPrintable(id),
           qPrintable(partyTypeName(type)), qPrintable(name));
    if (changeList) {
        for (CallLogRecord &record : m_callLog) {
            if (record.partyId != oldId)
                continue;
            record.partyId = id;
            record.partyType = type;
            record.partyName = name;
        }
    }
    if (m_callLogStore)
        m_callLogStore->updateCallParty(oldId, id, type, name);
    emit callLogPartyChanged(oldId, id, type, name);
}

// Any thread.
void CstaSession::updateCallLogPartyNameImpl(const PartyId &party, const QString &name)
{
    QMutexLocker locker(&m_mutex);
    bool matched = false;
    for (CallLogRecord &record : m_callLog) {
        if (record.partyId != party.id)
            continue;
        record.partyName = name;
        matched = true;
    }
    if (!matched)
        return;
    qDebug("%s() party(%s) name(%s)", "updateCallLogPartyNameImpl",
           qPrintable(party.id + QLatin1Char(':') + partyTypeName(party.type)), qPrintable(name));
    if (m_callLogStore)
        m_callLogStore->updateCallsPartyName(party.type, party.id, name);
    emit callLogPartyNameUpdated(party.id, name);
}

// Any thread.
void CstaSession::updateCallLogPartyTypeImpl(const QString &partyId, PartyType type)
{
    QMutexLocker locker(&m_mutex);
    bool matched = false;
    for (CallLogRecord &record : m_callLog) {
        if (record.partyId != partyId)
            continue;
        record.partyType = type;
        matched = true;
    }
    if (!matched)
        return;
    qDebug("%s(%s)", "updateCallLogPartyTypeImpl", qPrintable(partyId));
    if (m_callLogStore)
        m_callLogStore->updateCallsPartyType(partyId, type);
    emit callLogPartyTypeUpdated(partyId, type);
}

// Any thread.
void CstaSession::deleteCallLogPartyImpl(const QString &partyId)
{
    QMutexLocker locker(&m_mutex);
    const int before = m_callLog.size();
    m_callLog.erase(std::remove_if(m_callLog.begin(), m_callLog.end(),
                                   [&](const CallLogRecord &record) { return record.partyId == partyId; }),
                    m_callLog.end());
    if (m_callLog.size() == before)
        return;
    qDebug("%s(%s)", "deleteCallLogPartyImpl", qPrintable(partyId));
    if (m_callLogStore)
        m_callLogStore->removeCallsForParty(partyId);
    emit callLogPartyDeleted(partyId);
}

// Any thread. The user, contact, service or role behind the party is gone:
// its records show the number of the first of them again, all of them.
void CstaSession::resetCallLogPartyImpl(const QString &partyId)
{
    QMutexLocker locker(&m_mutex);
    QString number;
    bool found = false;
    for (const CallLogRecord &record : qAsConst(m_callLog)) {
        if (record.partyId == partyId && record.partyType != PartyType::Unknown) {
            number = record.partyNumber;
            found = true;
            break;
        }
    }
    if (!found)
        return;
    for (CallLogRecord &record : m_callLog) {
        if (record.partyId != partyId)
            continue;
        record.partyId = number;
        record.partyType = PartyType::Unknown;
        record.partyName = number;
    }
    if (!number.isEmpty())
        updateCallLogPartyImpl(partyId, number, PartyType::Unknown, number, false);
}
