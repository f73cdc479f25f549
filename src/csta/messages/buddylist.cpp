#include "csta/messages/buddylist.h"

#include "csta/messages/protocolvalues.h"
#include "csta/xml/xmltools.h"
#include "csta/xml/xmlwriting.h"

#include <libxml/tree.h>

#include <cstring>
#include <utility>

namespace {

const std::pair<int, const char*> kTypes[] = {{1, "user"},          {2, "local"},        {3, "csta local"},
                                              {4, "personal contact"}, {5, "speed dial"}, {6, "system service"},
                                              {7, "group"},         {8, "chat group"},   {9, "conference group"}};
const std::pair<int, const char*> kSources[] = {{1, "kiv"},    {2, "dovra"},   {3, "vesto"},
                                                {4, "iphone"}, {5, "android"}, {6, "web"}};

} // namespace

BuddyEntry::BuddyType strToBuddyType(const std::string& text)
{
    return fromWord(text, kTypes, BuddyEntry::NoType);
}

std::string buddyTypeToStr(BuddyEntry::BuddyType type)
{
    return toWord(type, kTypes, "unknown");
}

BuddyEntry::BuddySource strToBuddySource(const std::string& text)
{
    return fromWord(text, kSources, BuddyEntry::NoSource);
}

std::string buddySourceToStr(BuddyEntry::BuddySource source)
{
    return toWord(source, kSources, "unknown");
}

BuddyEntry::BuddySource buddyTypeToSource(BuddyEntry::BuddyType type)
{
    switch (type) {
    case BuddyEntry::User: return BuddyEntry::Kiv;
    case BuddyEntry::Local: return BuddyEntry::Dovra;
    case BuddyEntry::PersonalContact:
    case BuddyEntry::SpeedDial:
    case BuddyEntry::SystemService:
    case BuddyEntry::Group:
    case BuddyEntry::ChatGroup:
    case BuddyEntry::ConferenceGroup: return BuddyEntry::Kiv;
    default: return BuddyEntry::NoSource;
    }
}

BuddyEntry::BuddyType buddySourceToType(BuddyEntry::BuddySource source)
{
    switch (source) {
    case BuddyEntry::Dovra: return BuddyEntry::Local;
    case BuddyEntry::Vesto:
    case BuddyEntry::IPhone:
    case BuddyEntry::Android:
    case BuddyEntry::Web: return BuddyEntry::CstaLocal;
    default: return BuddyEntry::NoType;
    }
}

bool isBuddySourceLocal(BuddyEntry::BuddySource source)
{
    return source >= BuddyEntry::Dovra && source <= BuddyEntry::Web;
}

void BuddyEntry::validate()
{
    if (source == NoSource)
        source = buddyTypeToSource(type);
    if (type == NoType && isBuddySourceLocal(source))
        type = buddySourceToType(source);
}

BuddyEntry parseBuddyEntry(_xmlNode* node)
{
    BuddyEntry entry;
    if (!node)
        return entry;
    entry.jid = getNodeProp(node, "jid");
    entry.type = strToBuddyType(getNodeProp(node, "type"));
    entry.source = strToBuddySource(getNodeProp(node, "source"));
    entry.validate();
    const std::pair<const char*, std::string BuddyEntry::*> fields[] = {
        {"firstName", &BuddyEntry::firstName},   {"lastName", &BuddyEntry::lastName},
        {"company", &BuddyEntry::company},       {"businessPhone", &BuddyEntry::businessPhone},
        {"homePhone", &BuddyEntry::homePhone},   {"cellPhone", &BuddyEntry::mobilePhone},
        {"email", &BuddyEntry::email},           {"email2", &BuddyEntry::email2},
        {"fax", &BuddyEntry::fax},               {"sip", &BuddyEntry::sip}};
    for (xmlNodePtr child = node->children; child; child = child->next) {
        for (const auto& field : fields) {
            if (isElementNamed(child, field.first)) {
                entry.*(field.second) = getNodeContent(child);
                break;
            }
        }
    }
    return entry;
}

BuddyGroup parseBuddyGroup(_xmlNode* node, std::size_t index)
{
    BuddyGroup group;
    if (!node)
        return group;
    group.id = getNodeProp(node, "id");
    if (group.id.empty())
        group.id = std::to_string(index);
    group.title = getNodeProp(node, "title");
    for (xmlNodePtr child = node->children; child; child = child->next) {
        if (!isElementNamed(child, "buddy"))
            continue;
        BuddyEntry entry = parseBuddyEntry(child);
        if (entry.isValid())
            group.entries.push_back(std::move(entry));
    }
    return group;
}

std::string serializeBuddy(const BuddyEntry& entry)
{
    std::string out = "<buddy";
    if (!entry.jid.empty())
        AddAttribute(out, "jid", entry.jid);
    AddAttribute(out, "type", buddyTypeToStr(entry.type));
    AddAttribute(out, "source", buddySourceToStr(entry.source));
    out += '>';
    AddTag(out, "firstName", entry.firstName);
    AddTag(out, "lastName", entry.lastName);
    AddTag(out, "company", entry.company);
    AddTag(out, "businessPhone", entry.businessPhone);
    AddTag(out, "homePhone", entry.homePhone);
    AddTag(out, "cellPhone", entry.mobilePhone);
    AddTag(out, "email", entry.email);
    AddTag(out, "email2", entry.email2);
    AddTag(out, "fax", entry.fax);
    AddTag(out, "sip", entry.sip);
    out += "</buddy>";
    return out;
}

std::string serializeBuddyGroup(const BuddyGroup& group)
{
    std::string out = "<buddyGroup";
    AddAttribute(out, "totalCount", std::to_string(group.entries.size()));
    if (!group.id.empty())
        AddAttribute(out, "id", group.id);
    if (!group.title.empty())
        AddAttribute(out, "title", group.title);
    out += '>';
    for (const BuddyEntry& entry : group.entries) {
        BuddyEntry copy = entry;
        copy.validate();
        if (copy.isValid())
            out += serializeBuddy(copy);
    }
    out += "</buddyGroup>";
    return out;
}

std::string serializeBuddyGroups(const std::vector<BuddyGroup>& groups, BuddyGroup root)
{
    if (groups.empty() && root.entries.empty())
        return std::string();
    std::string out = "<buddyGroups";
    AddAttribute(out, "totalCount", std::to_string(groups.size() + 1));
    out += '>';
    root.title = "root";
    out += serializeBuddyGroup(root);
    for (const BuddyGroup& group : groups)
        out += serializeBuddyGroup(group);
    out += "</buddyGroups>";
    return out;
}
