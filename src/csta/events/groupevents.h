#pragma once

// Chat group lists and changes: the user's groups, a group's members, and
// single groups and members updated, added or removed. Parsed on the
// connector's worker thread.

#include "csta/events/standardeventparser.h"
#include "csta/messages/groupinfo.h"

#include <memory>
#include <string>
#include <vector>

struct _xmlNode;
struct _xmlXPathObject;

struct ImGroupsParams
{
    int totalCount = 0;
    int rowCount = 0;
    std::string userId;
    std::vector<ImGroupInfo> groups;
};

struct ImGroupUsersParams
{
    int totalCount = 0;
    int rowCount = 0;
    std::string groupId;
    std::vector<ImGroupUserInfo> users;
};

// Root "ImGroupsEvent". A text that is not XML is dropped rather than
// delivered as a list without groups; "rowCount" pads with default groups,
// never more than a sane cap beyond the elements sent.
class ImGroupsEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    static ImGroupInfo parseGroup(_xmlXPathObject* nodes, int index);
    static ImGroupScreenSharing parseScreenSharing(_xmlNode* node);
    ImGroupsParams params;
};

// Root "ImGroupUsersEvent". A text that is not XML is dropped.
class ImGroupUsersEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    ImGroupUsersParams params;
};

struct ImGroupUpdatedParams : ImGroupBaseInfo
{
};

struct ImGroupRemovedParams
{
    std::string groupId;
};

struct ImGroupUserRemovedParams
{
    std::string userId;
    std::string groupId;
};

struct ImGroupUserParams
{
    virtual ~ImGroupUserParams() = default;
    std::string userId;
    std::string userName;
    ImMsgRecipType userType = ImRecipUser;
    std::uint32_t kivStatus = 0;
    GroupUserConfStatus acceptStatus = ConfAccepted;
};

struct ImGroupUserUpdatedParams : ImGroupUserParams
{
    std::string groupId;
};

struct ImGroupUserAddedParams : ImGroupUserParams
{
    ImGroupInfo group;
};

// Root "ImGroupUpdated".
class ImGroupUpdatedEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    ImGroupUpdatedParams params;
};

// Root "ImGroupRemoved".
class ImGroupRemovedEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    ImGroupRemovedParams params;
};

// Root "ImGroupUserRemoved".
class ImGroupUserRemovedEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    ImGroupUserRemovedParams params;
};

// Owns its parameter object; the dispatch delivers a pointer to it.
class ImGroupUserEvent : public StandardEventParser
{
public:
    std::string eventName() const override { return "/" + baseName() + "/"; }
    PropertyMap properties() const override;
    void convertProperties() override;
    const ImGroupUserParams* paramsPointer() const { return m_params.get(); }

protected:
    explicit ImGroupUserEvent(ImGroupUserParams* params) : m_params(params) {}

    std::unique_ptr<ImGroupUserParams> m_params;
    std::string userTypeText;
    std::string kivStatusText;
    std::string acceptStatusText;
};

// Root "ImGroupUserUpdated".
class ImGroupUserUpdatedEvent : public ImGroupUserEvent
{
public:
    ImGroupUserUpdatedEvent() : ImGroupUserEvent(new ImGroupUserUpdatedParams) {}
    std::string baseName() const override { return "ImGroupUserUpdated"; }
    PropertyMap properties() const override;
};

// Root "ImGroupUserAdded".
class ImGroupUserAddedEvent : public ImGroupUserEvent
{
public:
    ImGroupUserAddedEvent() : ImGroupUserEvent(new ImGroupUserAddedParams) {}
    std::string baseName() const override { return "ImGroupUserAdded"; }
    PropertyMap properties() const override;
    void convertProperties() override;

private:
    std::string privateText, groupTypeText, groupNodeText, presenterNodeText, lowBitrateText, midBitrateText,
        highBitrateText, crRtIdText, recordAudioText, transcribeText, captionsText;
};
