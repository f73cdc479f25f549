#pragma once

// Web chat notices: an agent group's prepared replies changed, and users
// entering or leaving a chat room. Parsed on the connector's worker thread;
// a document that is not XML is dropped rather than delivered empty.

#include "csta/events/eventparser.h"

#include <string>
#include <vector>

struct _xmlXPathContext;

struct WcReply
{
    std::string name;
    std::string text;
};

struct WcGroupsReplies
{
    std::string groupId;
    std::vector<WcReply> replies;
};

struct WcUserParams
{
    std::string roomId;
    std::string userId;
    std::string name;
    std::string extension;
};

// The prepared replies below the root element rootName.
WcGroupsReplies parseWcReplyCtx(_xmlXPathContext* const& context, const std::string& rootName);

// Root "WcGroupsRepliesEvent".
class WcGroupsRepliesEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    WcGroupsReplies params;
};

// Roots "WcUserAdded", "WcUserRemoved", "extWebUserAdded", "extWebUserRemoved".
class WcUserEvent : public EventParser
{
public:
    explicit WcUserEvent(const std::string& rootName) : m_rootPath("/" + rootName) {}
    bool parse(const std::string& xml) override;
    WcUserParams params;

private:
    std::string m_rootPath;
};
