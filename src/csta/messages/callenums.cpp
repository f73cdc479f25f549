#include "csta/messages/callenums.h"

#include "csta/messages/protocolvalues.h"

#include <cstddef>
#include <utility>

namespace {

using Row = std::pair<int, const char*>;

const Row kStates[] = {{0, "Null"},         {1, "Initiated"}, {2, "Alerting"}, {3, "Connected"},
                       {4, "Progress"},     {5, "Disconnected"}, {6, "Held"}, {7, "OnHold"},
                       {8, "Hold-OnHold"},  {9, "Queued"},    {10, "Failed"}};
const Row kDirections[] = {{1, "Incoming"}, {2, "Outgoing"}};
const Row kAddressSpaces[] = {{1, "KivContactExtension"}, {2, "KivContactDID"}, {3, "Number"},
                              {4, "DID"},                 {5, "Guest"}};
const Row kServiceClasses[] = {{0, "SERVICE_UNDEFINED"},  {1, "SERVICE_PERSON"},     {2, "SERVICE_AA"},
                               {3, "SERVICE_VM"},         {4, "SERVICE_CALL_GROUP"}, {5, "SERVICE_CONFERENCE"},
                               {6, "SERVICE_OUTBOUND"},   {7, "SERVICE_PARK"},       {8, "SERVICE_PAGE"},
                               {9, "SERVICE_MONITOR"},    {10, "SERVICE_TRUNK"},     {11, "SERVICE_AUTH"},
                               {12, "SERVICE_BIND"}};
const Row kCommands[] = {{1, "Answer"},   {2, "AnswerSoftPhone"}, {4, "Disconnect"}, {8, "Hold"},
                         {16, "Retrieve"}, {32, "Transfer"},      {64, "Park"},      {128, "SendToVM"},
                         {256, "JoinConf"}, {512, "CreateConf"}};
const Row kVia[] = {{1, "Kiv"}, {2, "Phn"}};
const Row kChangeTypes[] = {{1, "added"}, {2, "deleted"}, {3, "changed"}};
const Row kDeviceTypes[] = {{0, "device"}, {1, "address"}};
const Row kControlModes[] = {{0, "client"}, {1, "phone"}};

bool equalsIgnoreCase(const std::string& a, const char* b)
{
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = char(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return i == a.size() && b[i] == '\0';
}

} // namespace

std::string cstaCallState2Str(const CstaCallState& value) { return toWord(value, kStates); }
std::string cstaCallDirection2Str(const CstaCallDirection& value) { return toWord(value, kDirections); }
std::string cstaCallAddressSpace2Str(const CstaCallAddressSpace& value) { return toWord(value, kAddressSpaces); }
std::string cstaCallServiceClass2Str(const CstaCallServiceClass& value) { return toWord(value, kServiceClasses); }
std::string ntfChangeType2Str(NtfChangeType value) { return toWord(value, kChangeTypes); }
std::string cstaDeviceType2Str(CstaDeviceType value) { return toWord(value, kDeviceTypes); }
std::string cstaDeviceCallControlMode2Str(CstaDeviceCallControlMode value) { return toWord(value, kControlModes); }

CstaCallState str2CstaCallState(const std::string& text) { return fromWord<CstaCallState>(text, kStates); }

CstaCallDirection str2CstaCallDirection(const std::string& text)
{
    for (const Row& row : kDirections) {
        if (equalsIgnoreCase(text, row.second))
            return CstaCallDirection(row.first);
    }
    return CallDirectionNone;
}

CstaCallAddressSpace str2CstaCallAddressSpace(const std::string& text)
{
    return fromWord<CstaCallAddressSpace>(text, kAddressSpaces);
}

CstaCallServiceClass str2CstaCallServiceClass(const std::string& text)
{
    if (text.empty())
        return SERVICE_UNDEFINED;
    return fromWord<CstaCallServiceClass>(text, kServiceClasses);
}

CstaCallCmd str2CstaCallCmd(const std::string& text) { return fromWord<CstaCallCmd>(text, kCommands); }
CstaCallCmdVia str2CstaCallCmdVia(const std::string& text) { return fromWord<CstaCallCmdVia>(text, kVia); }
NtfChangeType str2NtfChangeType(const std::string& text) { return fromWord<NtfChangeType>(text, kChangeTypes); }
CstaDeviceType str2CstaDeviceType(const std::string& text)
{
    return text == "address" ? CstaDeviceTypeAddress : CstaDeviceTypeDevice;
}
