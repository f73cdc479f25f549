#pragma once

// The node tree of the PBX's rule documents (call-handling and
// voicemail-notification rules). Every node knows its element name and writes
// itself, with its children, as XML text; the rule add and update requests
// put the root's text into their bodies.
//
// Nodes are built once and never changed; they are handed around as
// boost::shared_ptr<RuleDataInfo>, and subtrees may be shared between trees.
// A finished tree may be written and walked on any thread.

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

enum eWeekDays
{
    Sunday = 0,
    Monday = 1,
    Tuesday = 2,
    Wednesday = 3,
    Thursday = 4,
    Friday = 5,
    Saturday = 6
};

enum eChrConnectType
{
    Immediately = 0,
    AskBefore = 1
};

// Values of the voicemail-notification rules. Scoped: their names are common words.
enum class eMsgClass : std::int32_t
{
    Private = 0,
    Normal = 1,
    Urgent = 2
};

enum class eMsgMedia : std::int32_t
{
    Voice = 0,
    Fax = 1
};

enum class eNtfUnread : std::int32_t
{
    LeaveAsUnread = 0,
    MarkSaved = 1,
    Delete = 2
};

enum class eNtfTransport : std::int32_t
{
    EMail = 0,
    Call = 1
};

enum class eNtfCallMethod : std::int32_t
{
    Simultaneously = 0,
    Sequentially = 1
};

class RuleDataInfo
{
public:
    explicit RuleDataInfo(const std::string& name) : name(name) {}
    virtual ~RuleDataInfo() = default;
    RuleDataInfo(const RuleDataInfo&) = default;
    RuleDataInfo& operator=(const RuleDataInfo&) = default;

    // The node's complete element: a plain node is a value-less marker
    // ("Busy", "AnyCall", "Holidays", "Reject") written "<name></name>".
    virtual std::string serialize();

    // "<tag>value</tag>"; the value goes in unchanged (it is often the XML of
    // child nodes), so free text must already be escaped.
    static std::string addVal2Tag(const std::string& tag, const std::string& value);

    std::string name;
};

using RuleNodePtr = boost::shared_ptr<RuleDataInfo>;
using RuleNodeList = std::vector<RuleNodePtr>;

namespace strConverters {

std::string toStr(const unsigned int& value);
std::string toStr(const unsigned short& value);
std::string toStr(const eChrConnectType& value);
std::string toStr(const eWeekDays& value);
// Free text escaped for an element: " & ' < > become entities.
std::string toStr(const std::string& value);
// The texts of the notification rule values: "private"/"normal"/"urgent",
// "voice"/"fax", "mark_unread"/"mark_saved"/"delete", "e-mail"/"call",
// "simultaneously"/"sequentially". A value outside its table is written as
// "normal", "voice", "mark_unread", "e-mail" and "simultaneously".
std::string toStr(const eMsgClass& value);
std::string toStr(const eMsgMedia& value);
std::string toStr(const eNtfUnread& value);
std::string toStr(const eNtfTransport& value);
std::string toStr(const eNtfCallMethod& value);
// The node's own element; an empty pointer writes nothing.
std::string toStr(const boost::shared_ptr<RuleDataInfo>& node);

// True only for the exact word "true".
void fromStr(const std::string& text, bool* value);
void fromStr(const std::string& text, std::string* value);
// A leading decimal number after white space, read the same under any locale.
// Text that does not begin with a number stores 0; empty or blank text leaves
// the target unchanged. A number too large stores the type's largest value.
void fromStr(const std::string& text, unsigned int* value);
void fromStr(const std::string& text, unsigned short* value);
// Exactly "0" to "6"; any other text reads as Sunday.
void fromStr(const std::string& text, eWeekDays* value);
// By the tables above, compared exactly; any other text reads as value 0.
void fromStr(const std::string& text, eMsgClass* value);
void fromStr(const std::string& text, eMsgMedia* value);
void fromStr(const std::string& text, eNtfUnread* value);
void fromStr(const std::string& text, eNtfTransport* value);
void fromStr(const std::string& text, eNtfCallMethod* value);

}  // namespace strConverters

template <typename T>
class RuleSingleValue final : public RuleDataInfo
{
public:
    RuleSingleValue(const std::string& name, const T& value) : RuleDataInfo(name), value(value) {}

    // "<name><elem>value</elem></name>".
    std::string serialize() override
    {
        return addVal2Tag(name, addVal2Tag("elem", strConverters::toStr(value)));
    }

    T value;
};

template <typename T>
class RuleCollection final : public RuleDataInfo
{
public:
    RuleCollection(const std::string& name, const std::vector<T>& values) : RuleDataInfo(name), values(values) {}

    // One "elem" per value, in order, wrapped in the node's element.
    std::string serialize() override
    {
        std::string inner;
        for (const T& value : values)
            inner += addVal2Tag("elem", strConverters::toStr(value));
        return addVal2Tag(name, inner);
    }

    std::vector<T> values;
};

// A list of child nodes: each wrapped in "elem" + the child's own name.
template <>
inline std::string RuleCollection<boost::shared_ptr<RuleDataInfo>>::serialize()
{
    std::string inner;
    for (const boost::shared_ptr<RuleDataInfo>& child : values) {
        if (child)
            inner += addVal2Tag("elem" + child->name, child->serialize());
    }
    return addVal2Tag(name, inner);
}
