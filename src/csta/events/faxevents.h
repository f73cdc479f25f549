#pragma once

// The life of faxes: a fax box is complete, an outgoing fax was queued,
// scheduled, started, progressed, completed or failed, a sent fax was
// deleted. Parsed on the connector's worker thread.

#include "csta/events/eventparser.h"
#include "csta/messages/protocolvalues.h"

#include <cstdint>
#include <string>

enum eFaxStatus {
    FaxStatusUndefined = 0,
    FaxStatusSuccess = 1,
    FaxStatusIncomplete = 2,
    FaxStatusFailed = 3,
    FaxStatusAborted = 4,
    FaxNotifInProgress = 5,
    FaxNotifPageReceiving = 6,
    FaxNotifPageReceived = 7,
    FaxNotifPageSending = 8,
    FaxNotifPageSent = 9,
    FaxNotifFileOpFailed = 10,
    FaxNotifInRetryQueue = 11
};

// The fax causes; the PBX's texts are "FAX_CAUSE_" followed by the name.
enum eFaxCause {
    FaxCauseUnknown = 0,
    FaxCauseOk = 1,
    FaxCauseInvalidId = 3,
    FaxCauseNoIntResources = 4,
    FaxCauseInvalidParam = 5,
    FaxCauseWrongState = 6,
    FaxCauseNormalDisc = 7,
    FaxCauseTimeoutExpired = 8,
    FaxCauseEmergencyDisc = 12,
    FaxCauseLicenseLimitReached = 13,
    FaxCauseMaxPageLimitReached = 14,
    FaxCauseUserRejected = 16,
    FaxCauseUserUnreachable = 17,
    FaxCauseDeviceBusy = 20,
    FaxCauseDeviceRingingTimeout = 21,
    FaxCauseDeviceUnreachable = 22,
    FaxCauseDeviceUnavailable = 23,
    FaxCauseDeviceRejected = 25,
    FaxCauseUnsupportedMedia = 27,
    FaxCauseCancelled = 80,
    FaxCauseAbnormalDisconnect = 81,
    FaxCausePageRxInProgress = 82,
    FaxCausePageRxDone = 83,
    FaxCausePageTxInProgress = 84,
    FaxCausePageTxDone = 85,
    FaxCauseCannotOpenTiff = 120,
    FaxCauseUnsupportedCompression = 121,
    FaxCauseNoRouteToDestination = 122,
    FaxCauseNoSpaceInSendQueue = 123,
    FaxCauseSentFaxSpaceFull = 124,
    FaxCauseFaxSendingIncomplete = 125,
    FaxCauseSystemLoadedTryAgain = 130
};

eFaxStatus strToFaxStatus(const std::string& text);
eFaxCause strToFaxCause(const std::string& text);
// "FAX_STATUS_UNKNOWN" for 0 ... "FAX_NOTF_IN_RETRY_QUEUE" for 11;
// "FAX_STATUS_UNDEFINED" for any other value.
std::string faxStatusToStr(eFaxStatus value);
// "FAX_CAUSE_" + the cause's name; "FAX_CAUSE_UNDEFINED" for a number
// without a cause.
std::string faxCauseToStr(eFaxCause value);

struct _FaxUpToDate
{
    eMailBox box = MailBoxInbox;
};

struct _FaxQueuedParams
{
    std::string monitorCrossRefID;
    std::string eventMsgID;
    std::string faxSessionID;
    std::string queuePosition;
    eFaxStatus status = FaxStatusUndefined;
    eFaxCause cause = FaxCauseUnknown;
};

struct _FaxSentDeleteParams
{
    std::string monitorCrossRefID;
    std::string faxSessionID;
    eFaxStatus status = FaxStatusUndefined;
    eFaxCause cause = FaxCauseUnknown;
};

struct _FaxTransmitStartedParams : _FaxSentDeleteParams
{
};

struct _FaxTransmitProgressParams
{
    std::string monitorCrossRefID;
    std::string faxSessionID;
    int transmittedPages = 0;
};

struct _FaxTransmitScheduledParams
{
    std::string monitorCrossRefID;
    std::string faxSessionID;
    std::int64_t startTime = 0;
    eFaxStatus status = FaxStatusUndefined;
    eFaxCause cause = FaxCauseUnknown;
    std::int64_t when2Send = 0;
    int numberOfPages = 0;
    int currentPage = 0;
    std::string docName;
    std::string toNumber;
    std::string toName;
};

struct FaxTransmitCompletedParams
{
    std::string monitorCrossRefID;
    std::string faxSessionID;
    std::int64_t startTime = 0;
    eFaxStatus status = FaxStatusUndefined;
    eFaxCause cause = FaxCauseUnknown;
    std::int64_t cancelTime = 0;
    int numberOfPages = 0;
    std::string docName;
    std::string toNumber;
    std::string toName;
    bool trash = false;
};

struct _FaxTransmitFailedParams
{
    std::string monitorCrossRefID;
    std::string eventMsgID;
    std::string faxSessionID;
    eFaxStatus errorCode = FaxStatusUndefined;
    eFaxCause cause = FaxCauseUnknown;
    std::string errorDescription;
};

// Root "FaxBoxUpToDate".
class FaxUpToDateEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    void parseAttributes(_xmlXPathContext* const& context) override;
    _FaxUpToDate params;
};

class FaxQueuedEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    _FaxQueuedParams params;
};

class FaxSentDeleteEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    _FaxSentDeleteParams params;
};

class FaxTransmissionStartedEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    _FaxTransmitStartedParams params;
};

class FaxTransmissionProgressEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    _FaxTransmitProgressParams params;
};

class FaxTransmissionScheduledEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    _FaxTransmitScheduledParams params;
};

class FaxTransmissionCompletedEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    FaxTransmitCompletedParams params;
};

class FaxTransmitFailedEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    _FaxTransmitFailedParams params;
};
