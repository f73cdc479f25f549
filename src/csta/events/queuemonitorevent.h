#pragma once

// Changes of a monitored call queue ("QueueMonitorGroupSessionsUpdate").
// Parsed on the connector's worker thread.

#include "csta/events/eventparser.h"

#include <cstdint>
#include <string>
#include <vector>

struct _xmlNode;

struct QueueMonitorCall
{
    std::string sessionId;
    int callPriority = 0;
    bool isQcb = false;
    std::string assignedUser;
};

struct QueueMonitorCallDetails
{
    std::int64_t startTime = 0;  // seconds since the Unix epoch
    std::string callerPhone;
    std::string callerDisplay;
    std::string mediaType;
};

struct QueueMonitorItemData : QueueMonitorCall
{
    QueueMonitorCallDetails details;
};

struct QueueMonitorChanges
{
    std::string groupId;
    std::int64_t currentBoxTime = 0;
    std::vector<std::string> sessionsOrder;
    std::vector<QueueMonitorItemData> added;
    std::vector<QueueMonitorCall> updated;
    std::vector<std::string> removed;
};

class QueueMonitorUpdateEvent : public EventParser
{
public:
    // False without a group id or when a listed call has no session id.
    bool parse(const std::string& xml) override;
    QueueMonitorChanges params;

private:
    static QueueMonitorItemData parseCall(_xmlNode* element);
    bool parseAdded(_xmlNode* element);
    bool parseUpdated(_xmlNode* element);
    bool parseRemoved(_xmlNode* element);
};
