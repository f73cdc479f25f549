#pragma once

// Directory, buddy and PBX-system events. Parsed on the connector's worker
// thread.

#include "csta/events/eventparser.h"
#include "csta/messages/addressbook.h"

#include <cstdint>
#include <string>
#include <vector>

struct _xmlNode;
struct _xmlXPathContext;
struct _xmlXPathObject;

// A user added ("AbAddUserEvent") or changed ("AbUpdateUserEvent").
class AbUserBaseEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    void parseAttributes(_xmlXPathContext* const& context) override;
    AbEntry params;

protected:
    explicit AbUserBaseEvent(const std::string& eventName) : m_eventName(eventName) {}

private:
    std::string entryPath() const;
    std::string m_eventName;
};

class AbUserAddedEvent : public AbUserBaseEvent
{
public:
    AbUserAddedEvent() : AbUserBaseEvent("AbAddUser") {}
};

class AbUserUpdatedEvent : public AbUserBaseEvent
{
public:
    AbUserUpdatedEvent() : AbUserBaseEvent("AbUpdateUser") {}
};

struct _AbUserDeletedParams
{
    std::string userId;
};

// Root "AbDeleteUserEvent".
class AbUserDeletedEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    _AbUserDeletedParams params;
};

struct UserProfileParams
{
    std::string profileId;
    std::string callRecProfileId;
};

// Root "UserProfileUpdatedEvent".
class UserProfileUpdatedEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    UserProfileParams params;
};

// One buddy of the flat buddy list.
struct _BuddyRecord
{
    std::string jid;
    std::string name;
    std::string phone;
    std::string presence;
    std::wstring presenceNote;
};

class Buddyparse : public EventParser
{
public:
    static _BuddyRecord parseRecord(_xmlNode* const& node);
};

// Root "contactList".
class BuddiesEvent : public Buddyparse
{
public:
    bool parse(const std::string& xml) override;
    static std::vector<_BuddyRecord> parseRecords(_xmlXPathObject* result);
    std::vector<_BuddyRecord> params;
};

// Root "contact".
class BuddyAddedEvent : public Buddyparse
{
public:
    bool parse(const std::string& xml) override;
    _BuddyRecord params;
};

// Root "removeContact".
class BuddyRemovedEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    std::string params;
};

struct KivGroupInfo
{
    std::string name;
    std::string address;
    std::int64_t id = 0;
};

struct KivGroupsData
{
    std::int64_t myGroupId = 0;
    std::vector<KivGroupInfo> groups;
};

struct KivGroupsListChangedParams : KivGroupsData
{
};

// Reads the PBX systems below base (the root path); "rowCount" systems, the
// missing ones as defaults (never more than a sane cap beyond those sent).
KivGroupsData parseKivGroups(_xmlXPathContext* context, const std::string& base);
KivGroupInfo parseKivGroup(_xmlXPathObject* result, int index);

// Root "KivGroupsListChangedEvent". A text that is not XML is dropped.
class KivGroupsListChangedEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    KivGroupsListChangedParams params;
};
