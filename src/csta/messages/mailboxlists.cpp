#include "csta/messages/mailboxlists.h"

#include "csta/events/mailboxevents.h"
#include "csta/xml/xmlcharbuffer.h"
#include "csta/xml/xmldocument.h"
#include "csta/xml/xmltools.h"
#include "csta/xml/xmlwriting.h"

#include <libxml/tree.h>

#include <cstring>

namespace {

// The list answers: a root with a non-empty "rowCount" and at least one item.
template <typename Reader>
bool parseList(const std::string& answer, const std::string& root, const char* item,
               std::vector<MailIncoming>& list, Reader read, bool (*open)(XmlDocument&, const std::string&))
{
    XmlDocument doc;
    if (!open(doc, answer) || !doc.context())
        return false;
    if (doc.attribute("/" + root, "rowCount").empty())
        return false;
    const XmlNodeSelection items = doc.select("/" + root + "/" + item);
    if (items.empty())
        return false;
    for (int i = 0; i < items.count(); ++i)
        list.push_back(read(items.at(i)));
    return true;
}

}  // namespace

FaxGetListIncomingRequest::FaxGetListIncomingRequest(const std::string& userId)
    : StandardRequest(new MailGetListIncomingResponse)
    , userId(userId)
{
}

std::string FaxGetListIncomingRequest::contentXml() const
{
    std::string out;
    AddTag(out, "userId", userId);
    return out;
}

MailIncoming FaxGetListIncomingRequest::parseFaxIncoming(_xmlNode* node)
{
    MailIncoming fax;
    fax.kind = 2;
    if (!node)
        return fax;
    fax.ownerId = getNodeProp(node, "ownerId");
    fax.ownerType = strToOwnerType(getNodeProp(node, "ownerType"));
    for (xmlNode* child = node->children; child; child = child->next) {
        if (isElementNamed(child, "faxSessionID"))
            fax.mailId = getNodeContent(child);
        else if (isElementNamed(child, "receiveTime"))
            fax.received = CstaNumbers::toInt(getNodeContent(child));
        else if (isElementNamed(child, "fromNumber"))
            fax.from = getNodeContent(child);
        else if (isElementNamed(child, "fromName"))
            fax.fromName = getNodeContent(child);
    }
    return fax;
}

bool FaxGetListIncomingRequest::parse(const std::string& answer)
{
    return parseList(answer, responseBaseName() + "Response", "fax", listResponse()->incomingList, parseFaxIncoming,
                     openAnswer);
}

MailIncoming MailIncomingparse::parseMailIncoming(_xmlNode* node)
{
    MailIncoming mail;
    mail.kind = 1;
    if (!node)
        return mail;
    mail.from = getNodeProp(node, "from");
    mail.fromName = getNodeProp(node, "fromName");
    mail.callerName = getNodeProp(node, "callerName");
    mail.to = getNodeProp(node, "to");
    mail.ownerId = getNodeProp(node, "ownerId");
    mail.ownerType = strToOwnerType(getNodeProp(node, "ownerType"));
    for (xmlNode* child = node->children; child; child = child->next) {
        if (isElementNamed(child, "mailId"))
            mail.mailId = getNodeContent(child);
        else if (isElementNamed(child, "duration"))
            mail.duration = getNodeContent(child);
        else if (isElementNamed(child, "read"))
            mail.read = getNodeContent(child);
        else if (isElementNamed(child, "note"))
            mail.note = getNodeContent(child);
        else if (isElementNamed(child, "noteMadeBy"))
            mail.noteMadeBy = getNodeContent(child);
        else if (isElementNamed(child, "received"))
            mail.received = CstaNumbers::toInt(getNodeContent(child));
        else if (isElementNamed(child, "noteTS"))
            mail.noteTS = CstaNumbers::toInt(getNodeContent(child));
        else if (isElementNamed(child, "transcription"))
            mail.transcription = getNodeContent(child) == "true";
    }
    return mail;
}

MailGetListIncomingRequest::MailGetListIncomingRequest(const std::string& userId)
    : MailIncomingparse(new MailGetListIncomingResponse)
    , userId(userId)
{
}

std::string MailGetListIncomingRequest::contentXml() const
{
    std::string out;
    AddTag(out, "userId", userId);
    AddTag(out, "mediaType", "VoiceMail");
    return out;
}

bool MailGetListIncomingRequest::parse(const std::string& answer)
{
    return parseList(answer, responseBaseName() + "Response", "mail", listResponse()->incomingList, parseMailIncoming,
                     openAnswer);
}

MailGetHistoryRequest::MailGetHistoryRequest(const std::string& userId, const std::string& serviceId,
                                             std::int64_t startTime, std::int64_t endTime)
    : MailIncomingparse(new MailGetHistoryResponse)
    , userId(userId)
    , serviceId(serviceId)
    , startTime(startTime)
    , endTime(endTime)
{
}

std::string MailGetHistoryRequest::contentXml() const
{
    std::string out;
    AddTag(out, "userId", userId);
    AddTag(out, "serviceId", serviceId);
    AddTag(out, "startTime", std::to_string(startTime));
    AddTag(out, "endTime", std::to_string(endTime));
    return out;
}

bool MailGetHistoryRequest::parse(const std::string& answer)
{
    XmlDocument doc;
    if (!openAnswer(doc, answer) || !doc.context())
        return false;
    MailGetHistoryResponse* r = historyResponse();
    r->userId = doc.value("//userId");
    r->serviceId = doc.value("//serviceId");
    r->startTime = doc.value("//startTime");
    r->endTime = doc.value("//endTime");
    const struct
    {
        const char* path;
        std::vector<MailIncoming>* list;
    } sections[] = {{"//DeletedMail", &r->deletedMail}, {"//NewMail", &r->newMail}, {"//SavedMail", &r->savedMail}};
    bool found = false;
    for (const auto& section : sections) {
        if (doc.attribute(section.path, "rowCount").empty())
            continue;
        const XmlNodeSelection mails = doc.select(std::string(section.path) + "/mail");
        for (int i = 0; i < mails.count(); ++i) {
            section.list->push_back(parseMailIncoming(mails.at(i)));
            found = true;
        }
    }
    return found;
}

FaxReceiveRequest::FaxReceiveRequest(const std::string& id, eMailBox box)
    : DataReceiveRequestBase(new MailReceiveIncomingResponse)
    , id(id)
    , box(box)
{
}

std::string FaxReceiveRequest::contentXml() const
{
    std::string out;
    AddTag(out, "faxSessionID", id);
    AddTag(out, "box", mailBox2Str(box));
    return out;
}
