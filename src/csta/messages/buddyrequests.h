#pragma once

// The flat buddy list and the roaming buddy groups.

#include "csta/messages/buddylist.h"
#include "csta/messages/request.h"

#include <cstdint>
#include <string>
#include <vector>

// The whole roaming tree: named groups, then the root group (buddies that
// belong to no named group).
struct BuddyGroups
{
    BuddyGroups() { root.title = "root"; }
    std::vector<BuddyGroup> groups;
    BuddyGroup root;
};

// Adds (add true) or removes one buddy; answered by events.
class SetBuddyRequest : public Request
{
public:
    SetBuddyRequest() = default;
    SetBuddyRequest(const std::string& jid, bool add) : jid(jid), add(add) {}
    std::string toXml() const override;
    bool parse(const std::string&) override { return true; }

    std::string jid;
    bool add = true;
};

// Asks for the whole flat list; it arrives as the "contactList" event.
class BuddiesRequest : public Request
{
public:
    std::string toXml() const override;
    bool parse(const std::string&) override { return true; }
};

struct GetRoamingDataResponse : CSTAGeneralResponse
{
    BuddyGroups data;
    std::int64_t timestamp = 0;
};

class GetRoamingDataRequest : public Request
{
public:
    GetRoamingDataRequest();
    std::string toXml() const override;
    // Reads "totalCount" groups; missing ones are empty groups (never more
    // of them than a sane cap beyond the elements sent).
    bool parse(const std::string& answer) override;
    GetRoamingDataResponse* roamingResponse() const { return responseAs<GetRoamingDataResponse>(); }
};

class SetRoamingDataRequest : public Request
{
public:
    SetRoamingDataRequest() = default;
    SetRoamingDataRequest(const BuddyGroups& data, std::int64_t timestamp)
        : groups(data.groups), root(data.root), timestamp(timestamp)
    {
    }
    std::string toXml() const override;
    bool parse(const std::string& answer) override;

    std::vector<BuddyGroup> groups;
    BuddyGroup root;
    std::int64_t timestamp = 0;
};
