#pragma once

#include "models/party/partyid.h"

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>

struct LogRecord;

// One record of the user's call log, as the session keeps and announces it.
struct CallLogRecord
{
    enum RecordingFlag : qint32 { VoiceRecording = 1, Transcript = 2 };

    QString id; // unique per record
    qint64 startTime = 0; // seconds since the epoch
    qint32 duration = 0;  // seconds
    bool outgoing = false;
    bool missed = false;
    QString globalCallId;
    qint64 fromLeg = 0;
    qint64 toLeg = 0;
    qint64 recordingId = 0;
    qint32 recordingKivId = 0;
    int recordingFlags = 0;
    int sentiment = 0;
    QString mailFaxGlobalId;
    int mailFaxType = 0; // the PBX's media type of the attached mail or fax
    QString partyName;
    QString partyNumber;
    QString partyId;
    PartyType partyType = PartyType::Unknown;
    QString serviceName;
    QString serviceExtension;

    static CallLogRecord fromCsta(const LogRecord &record);
    // "id(...) start(...) duration(...) number(...)" for log lines.
    QString description() const;

    friend bool operator==(const CallLogRecord &a, const CallLogRecord &b);
    friend bool operator!=(const CallLogRecord &a, const CallLogRecord &b) { return !(a == b); }
};

using CallLogRecords = QList<CallLogRecord>;
// The key of an attachment: global call id and to-leg.
using CallLogUpdateId = QPair<QString, qint64>;

// The local store of the call log. Installed by the call-log store service;
// without it the call log lives in memory only. Called under the session
// mutex from the worker or the GUI thread: writes are posted to the
// store's own thread and never waited for.
class CallLogStore
{
public:
    virtual ~CallLogStore() = default;
    // Every stored record, newest start first.
    virtual CallLogRecords calls() const = 0;
    virtual void addCalls(const CallLogRecords &records) = 0;
    virtual void updateCalls(const CallLogRecords &records) = 0;
    virtual void removeCallsOlder(qint64 timestamp) = 0;
    virtual void removeCalls(const QStringList &ids) = 0;
    // Every stored record of the old party takes the new one.
    virtual void updateCallParty(const QString &oldId, const QString &id, PartyType type, const QString &name) = 0;
    virtual void updateCallsPartyName(PartyType type, const QString &partyId, const QString &name) = 0;
    virtual void updateCallsPartyType(const QString &partyId, PartyType type) = 0;
    virtual void removeCallsForParty(const QString &partyId) = 0;
    // The call-attached-data template the PBX deleted leaves every record.
    virtual void clearCallsCADTemplateID(const QString &templateId) = 0;
};

Q_DECLARE_METATYPE(CallLogRecord)
Q_DECLARE_METATYPE(CallLogRecords)
