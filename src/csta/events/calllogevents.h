#pragma once

// The user's call log as the PBX pushes it: batches of records, and updates of
// a record's recording and of its voicemail or fax. Parsed on the connector's
// worker thread.

#include "csta/events/eventparser.h"
#include "csta/events/mailboxevents.h"
#include "csta/events/recordingevents.h"
#include "csta/messages/callenums.h"
#include "csta/messages/conferenceinfo.h"
#include "csta/messages/protocolvalues.h"
#include "csta/messages/receivemessages.h"

#include <cstdint>
#include <string>
#include <vector>

struct _xmlNode;

// Bits of the recording flags of a call-log record.
enum LogRecordingFlag : std::uint32_t { LogVoiceRecording = 1, LogAutoTranscript = 2 };

struct LogRecord
{
    std::string gcid;
    std::int64_t legTo = 0;
    std::int64_t legFrom = 0;
    std::int64_t crid = 0;
    std::uint32_t recordingFlags = 0;
    int crNodeId = 0;
    CstaSentimentEmotion sentiment = SentimentNone;
    std::string gmId;
    MediaType gmType = MediaUndefined;
    bool missed = false;
    CstaCallDirection direction = CallDirectionOutgoing;
    std::string recordId;
    std::string cadTemplateID;
    std::string connectTimestamp;
    std::string disconnectTimestamp;
    std::string callingPartyNo;
    std::string originalCalledPartyNo;
    std::string partyId;
    std::string firstName;
    std::string lastName;
    std::string callerName;
    std::string extension;
    std::string serviceName;
    std::string serviceExtension;
    std::string remoteServiceName;
    std::string remoteServiceExtension;
    int monitorType = 0;
    int callType = 0;
    int legType = 0;
    int selfLegType = 0;
    eCallLogType callLogType = CallLogOrdCall;
    ConferenceInfo conference;
};

struct LogRecordingUpdate
{
    std::string gcid;
    std::int64_t legTo = 0;
    std::int64_t legFrom = 0;
    std::int64_t crid = 0;
    std::uint32_t recordingFlags = 0;
    int crNodeId = 0;
    CstaSentimentEmotion sentiment = SentimentNone;
};

struct LogMailFaxUpdate
{
    std::string gcid;
    std::int64_t legTo = 0;
    std::string gmId;
    MediaType gmType = MediaUndefined;
};

// Root "callloginfo".
class CallLogEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    std::vector<LogRecord> params;

private:
    static LogRecord parseRecord(_xmlNode* callinfo);
};

// Root "calllogcrupdate".
class CallLogRecordingUpdatedEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    LogRecordingUpdate params;
};

// Root "callloggmupdate".
class CallLogMailFaxUpdatedEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    LogMailFaxUpdate params;
};
