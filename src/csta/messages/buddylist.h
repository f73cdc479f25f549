#pragma once

// The roaming buddy list: records, completion rules and the XML fragments the
// roaming-data requests carry.

#include <cstddef>
#include <string>
#include <vector>

struct _xmlNode;

struct BuddyEntry
{
    enum BuddyType {
        NoType = 0,
        User = 1,
        Local = 2,
        CstaLocal = 3,
        PersonalContact = 4,
        SpeedDial = 5,
        SystemService = 6,
        Group = 7,
        ChatGroup = 8,
        ConferenceGroup = 9
    };
    enum BuddySource { NoSource = 0, Kiv = 1, Dovra = 2, Vesto = 3, IPhone = 4, Android = 5, Web = 6 };

    BuddyType type = NoType;
    BuddySource source = NoSource;
    std::string jid;
    std::string firstName;
    std::string lastName;
    std::string company;
    std::string businessPhone;
    std::string mobilePhone;
    std::string homePhone;
    std::string fax;
    std::string email;
    std::string email2;
    std::string sip;

    // Completes a missing source from the type, then a missing type from a
    // local source. Known values are never changed.
    void validate();
    bool isValid() const { return !jid.empty(); }
};

struct BuddyGroup
{
    std::string id;
    std::string title;
    std::vector<BuddyEntry> entries;
};

BuddyEntry::BuddyType strToBuddyType(const std::string& text);
std::string buddyTypeToStr(BuddyEntry::BuddyType type);
BuddyEntry::BuddySource strToBuddySource(const std::string& text);
std::string buddySourceToStr(BuddyEntry::BuddySource source);
BuddyEntry::BuddySource buddyTypeToSource(BuddyEntry::BuddyType type);
BuddyEntry::BuddyType buddySourceToType(BuddyEntry::BuddySource source);
bool isBuddySourceLocal(BuddyEntry::BuddySource source);

BuddyEntry parseBuddyEntry(_xmlNode* node);
// The group's id falls back to its position (from 0) among its caller's groups.
BuddyGroup parseBuddyGroup(_xmlNode* node, std::size_t index);
std::string serializeBuddy(const BuddyEntry& entry);
std::string serializeBuddyGroup(const BuddyGroup& group);
// The root group is written first, titled "root"; nothing at all when there
// are no groups and the root is empty.
std::string serializeBuddyGroups(const std::vector<BuddyGroup>& groups, BuddyGroup root);
