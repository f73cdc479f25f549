#include "csta/messages/conferenceinfo.h"

#include "csta/xml/textconversion.h"
#include "csta/xml/xmldocument.h"
#include "csta/xml/xmlwriting.h"

#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <cstring>

namespace {

const char* const kConfTypes[] = {"Once", "Recurring", "AddHoc", "ChatGroup", "SchedChatGroup", "RecurrChatGroup",
                                  "AddHocGroup", "OngoingGroup"};
const char* const kRecurring[] = {"", "WorkDay", "EveryDay", "EveryWeek", "EveryMonth", "EveryYear"};
const char* const kCmgr[] = {"Success",          "AccessNotUnique",  "NotEnoughResorces", "WrongOwnerID",
                             "WrongConferenceID", "WrongIterator",   "Unsupported",       "WrongAccessID",
                             "InconsistentList", "XoDBfailure",      "GenericFailure",    "CallNotFound",
                             "WrongParticipantID", "ConferencePerOwnerLimit", "WrongState"};

void element(std::string& out, const char* name, const std::string& escapedValue)
{
    out += '<';
    out += name;
    out += '>';
    out += escapedValue;
    out += "</";
    out += name;
    out += '>';
}

const char* boolText(bool value)
{
    return value ? "true" : "false";
}

} // namespace

std::string ConferenceInfo::serialize() const
{
    std::string out;
    // Identifiers are escaped like every other text placed in a document.
    element(out, "confId", escapeSymbols(confId));
    element(out, "ownerId", escapeSymbols(ownerId));
    element(out, "name", escapeSymbols(name));
    element(out, "accessId", escapeSymbols(accessId));
    element(out, "description", escapeSymbols(description));
    element(out, "type", type >= Once && type <= OngoingGroup ? kConfTypes[type] : "unknown");
    element(out, "startDate", std::to_string(startDate));
    element(out, "duration", std::to_string(duration));
    element(out, "waitForOwner", boolText(waitForOwner));
    element(out, "delOnOwnerLeave", boolText(delOnOwnerLeave));
    element(out, "ws", webService == KivMeeting ? "KivMeeting" : webService == WebServiceNone ? "None" : "");
    element(out, "wsType", webServiceType == Seminar ? "Seminar"
                           : webServiceType == InteractiveMeeting ? "InteractiveMeeting"
                                                                  : "Undefined");
    return out;
}

ConferenceInfo::ConfType ConferenceInfo::toType(const std::string& text)
{
    static const std::pair<const char*, ConfType> order[] = {
        {"Once", Once},         {"Recurring", Recurring},   {"ChatGroup", InstantChatGroup},
        {"SchedChatGroup", ScheduledChatGroup}, {"RecurrChatGroup", RecurringChatGroup},
        {"AddHoc", AdHoc},      {"AddHocGroup", AdHocGroup}, {"OngoingGroup", OngoingGroup}};
    for (const auto& row : order) {
        if (text == row.first)
            return row.second;
    }
    return AdHoc;
}

int ConferenceInfo::toWebService(const std::string& text)
{
    return text == "KivMeeting" ? KivMeeting : WebServiceNone;
}

int ConferenceInfo::toWebServiceType(const std::string& text)
{
    if (text == "InteractiveMeeting")
        return InteractiveMeeting;
    if (text == "Seminar")
        return Seminar;
    return WebServiceUndefined;
}

ConferenceInfo::RecurringType ConferenceInfo::toRecurringType(const std::string& text)
{
    for (int i = 1; i <= EveryYear; ++i) {
        if (text == kRecurring[i])
            return RecurringType(i);
    }
    return RecurNone;
}

ConferenceInfo parseConf(_xmlNode* conference)
{
    ConferenceInfo info;
    if (!conference)
        return info;
    for (xmlNodePtr c = conference->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        const char* n = reinterpret_cast<const char*>(c->name);
        const std::string text = getNodeContent(c);
        if (std::strcmp(n, "confId") == 0) info.confId = toWstring(text);
        else if (std::strcmp(n, "owner") == 0) info.ownerId = toWstring(text);
        else if (std::strcmp(n, "name") == 0) info.name = toWstring(text);
        else if (std::strcmp(n, "accessId") == 0) info.accessId = toWstring(text);
        else if (std::strcmp(n, "imGroupId") == 0) info.imGroupId = toWstring(text);
        else if (std::strcmp(n, "description") == 0) info.description = toWstring(text);
        else if (std::strcmp(n, "type") == 0) info.type = ConferenceInfo::toType(text);
        else if (std::strcmp(n, "startDate") == 0) info.startDate = CstaNumbers::toInt(text);
        else if (std::strcmp(n, "duration") == 0) info.duration = CstaNumbers::toInt(text);
        else if (std::strcmp(n, "maxUsers") == 0) info.maxUsers = CstaNumbers::toInt(text);
        else if (std::strcmp(n, "past") == 0) info.past = text == "true";
        else if (std::strcmp(n, "waitForOwner") == 0) info.waitForOwner = text == "true";
        else if (std::strcmp(n, "delOnOwnerLeave") == 0) info.delOnOwnerLeave = text == "true";
        else if (std::strcmp(n, "RecordAudio") == 0) { if (text == "true") info.flags |= 1; }
        else if (std::strcmp(n, "TranscribeConference") == 0) { if (text == "true") info.flags |= 2; }
        else if (std::strcmp(n, "AllowClosedCaptions") == 0) { if (text == "true") info.flags |= 4; }
        else if (std::strcmp(n, "ws") == 0) info.webService = ConferenceInfo::toWebService(text);
        else if (std::strcmp(n, "wsType") == 0) info.webServiceType = ConferenceInfo::toWebServiceType(text);
        else if (std::strcmp(n, "url") == 0) info.url = text;
        else if (std::strcmp(n, "recurType") == 0) info.recurringType = ConferenceInfo::toRecurringType(text);
    }
    return info;
}

ConferenceInfo parseConf(_xmlXPathObject* result, int index)
{
    if (!result || !result->nodesetval || index < 0 || index >= result->nodesetval->nodeNr)
        return ConferenceInfo();
    return parseConf(result->nodesetval->nodeTab[index]);
}

std::string MuttingInfo::serialize() const
{
    static const char* const types[] = {"Invalid", "ParticipantId", "GlobalCallId"};
    std::string out;
    element(out, "mute", boolText(mute));
    element(out, "muteOthers", boolText(muteOthers));
    element(out, "muteType", muteType >= Invalid && muteType <= GlobalCallId ? types[muteType] : "");
    element(out, "id", escapeSymbols(id));
    element(out, "groupId", escapeSymbols(groupId));
    return out;
}

std::string ChatGroupCreateConferenceInfo::serialize() const
{
    std::string out;
    element(out, "groupId", escapeSymbols(groupId));
    element(out, "confId", escapeSymbols(confId));
    element(out, "accessId", escapeSymbols(accessId));
    element(out, "isAuto", boolText(isAuto));
    return out;
}

ConfCmgr::CmgrResult toCmgrResult(const std::string& text)
{
    for (int i = 0; i <= ConfCmgr::WrongState; ++i) {
        if (text == kCmgr[i])
            return ConfCmgr::CmgrResult(i);
    }
    return ConfCmgr::GenericFailure;
}

JoinConferenceRequest::JoinConferenceRequest(const std::string& accessId)
    : StandardRequest(new JoinConferenceResponse)
    , accessId(accessId)
{
}

std::string JoinConferenceRequest::contentXml() const
{
    std::string out;
    AddTag(out, "accessId", accessId);
    return out;
}

bool JoinConferenceRequest::parse(const std::string& answer)
{
    if (!StandardRequest::parse(answer))
        return false;
    XmlDocument doc(answer);
    JoinConferenceResponse* r = joinResponse();
    r->accessId = doc.value("/JoinConferenceResponse/accessId");
    r->type = ConferenceInfo::toType(doc.value("/JoinConferenceResponse/type"));
    return true;
}

EndConferenceRequestBase::EndConferenceRequestBase(const std::string& confId, const std::string& accessId,
                                                   const std::string& groupId)
    : StandardRequest(new ConferenceResponse)
    , confId(confId)
    , accessId(accessId)
    , groupId(groupId)
{
}

std::string EndConferenceRequestBase::contentXml() const
{
    std::string out;
    AddTag(out, "confId", confId);
    AddTag(out, "accessId", accessId);
    AddTag(out, "groupId", groupId);
    return out;
}

bool EndConferenceRequestBase::parse(const std::string& answer)
{
    XmlDocument doc;
    if (!openAnswer(doc, answer))
        return false;
    const std::string res = doc.value(responseFieldName(responseBaseName(), "res"));
    if (res.empty())
        return false;
    conferenceResponse()->result = toCmgrResult(res);
    return true;
}

std::string CreateConfFromCallsRequest::contentXml() const
{
    std::string out;
    AddTag(out, "ownerCallId", ownerCallId);
    AddTag(out, "ownerId", ownerId);
    for (const std::string& id : callIds)
        AddTag(out, "callId", id);
    out += group ? "<group>true</group>" : "<group>false</group>";
    return out;
}
