#include "csta/messages/faxrequests.h"

#include "csta/messages/messagelimits.h"
#include "csta/messages/requesttemplate.h"
#include "csta/xml/xmlcharbuffer.h"
#include "csta/xml/xmldocument.h"
#include "csta/xml/xmltools.h"
#include "csta/xml/xmlwriting.h"

#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <algorithm>
#include <cstring>

std::string recipientXml(const MailFaxRecipient& recipient)
{
    std::string out = "<recipient";
    AddAttributeIfSet(out, "id", recipient.id);
    AddAttributeIfSet(out, "type", ownerTypeToStr(recipient.type));
    out += '>';
    WriteValue(out, recipient.to.c_str());
    out += "</recipient>";
    return out;
}

FaxSentDeleteRequest::FaxSentDeleteRequest(const std::wstring& faxId)
    : Request(new CSTAGeneralResponse)
    , faxId(faxId)
{
}

std::string FaxSentDeleteRequest::toXml() const
{
    return RequestTemplate::document("FaxSentDelete", escapedElement("faxId", faxId));
}

bool FaxSentDeleteRequest::parse(const std::string& answer)
{
    return checkResponseExist(answer, "/FaxSentDeleteResponse");
}

FaxCancelRequest::FaxCancelRequest(const std::wstring& faxId)
    : Request(new CSTAGeneralResponse)
    , faxId(faxId)
{
}

std::string FaxCancelRequest::toXml() const
{
    return RequestTemplate::document("FaxCancel", escapedElement("faxId", faxId));
}

bool FaxCancelRequest::parse(const std::string& answer)
{
    return checkResponseExist(answer, "/FaxCancelSendResponse");
}

FaxGetStatusRequest::FaxGetStatusRequest(const std::wstring& faxSessionId)
    : Request(new FaxGetStatusResponse)
    , faxSessionId(faxSessionId)
{
}

std::string FaxGetStatusRequest::toXml() const
{
    return RequestTemplate::document("FaxGetStatus", escapedElement("faxSessionID", faxSessionId));
}

bool FaxGetStatusRequest::parse(const std::string& answer)
{
    XmlDocument doc;
    if (!openAnswer(doc, answer) || !doc.context())
        return false;
    statusResponse()->status = getValue("/FaxGetStatusResponse/status", doc.context());
    return true;
}

FaxGetQueueStatusRequest::FaxGetQueueStatusRequest(const std::wstring& userId)
    : Request(new FaxGetQueueStatusResponse)
    , userId(userId)
{
}

std::string FaxGetQueueStatusRequest::toXml() const
{
    return RequestTemplate::document("FaxGetQueueStatus", escapedElement("userID", userId));
}

QueueStatus FaxGetQueueStatusRequest::parseQueueStatus(_xmlXPathObject* result, int index)
{
    QueueStatus status;
    if (!result || !result->nodesetval || index < 0 || index >= result->nodesetval->nodeNr)
        return status;
    xmlNode* fax = result->nodesetval->nodeTab[index];
    for (xmlNode* child = fax ? fax->children : nullptr; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        const char* name = reinterpret_cast<const char*>(child->name);
        if (std::strcmp(name, "faxSessionID") == 0)
            status.faxSessionID = getNodeContent(child);
        else if (std::strcmp(name, "startTime") == 0)
            status.startTime = getNodeContent(child);
        else if (std::strcmp(name, "queuePosition") == 0)
            status.queuePosition = getNodeContent(child);
        else if (std::strcmp(name, "status") == 0)
            status.status = getNodeContent(child);
    }
    return status;
}

bool FaxGetQueueStatusRequest::parse(const std::string& answer)
{
    XmlDocument doc;
    if (!openAnswer(doc, answer) || !doc.context())
        return false;
    const std::string rowCount = doc.attribute("/FaxGetQueueStatusResponse", "rowCount");
    if (rowCount.empty())
        return false;
    XmlXPathObjectPtr faxes = doc.selectObject("/FaxGetQueueStatusResponse/fax");
    if (!faxes)
        return false;
    const int present = faxes->nodesetval ? faxes->nodesetval->nodeNr : 0;
    const int records = std::min(CstaNumbers::toInt(rowCount), present + kMaxPaddedRecords);
    for (int i = 0; i < records; ++i)
        queueResponse()->queue.push_back(parseQueueStatus(faxes.get(), i));
    return true;
}

FaxModeRequest::FaxModeRequest(const std::wstring& id, const std::wstring& address)
    : Request(new CSTAGeneralResponse)
    , id(id)
    , address(address)
{
}

std::string FaxModeRequest::toXml() const
{
    return std::string(RequestTemplate::PlainDeclaration) + "<iq type=\"set\" id=\"" + escapeSymbols(id) +
           "\" mode=\"remote\" ringdelay=\"20\" vmdelay=\"10\"><address>" + escapeSymbols(address) + "</address></iq>";
}

bool FaxModeRequest::parse(const std::string& answer)
{
    XmlDocument doc;
    return openAnswer(doc, answer);
}

FaxSendRequest::FaxSendRequest(const std::vector<char>& data, const std::string& docName, const std::string& from,
                               const std::vector<std::string>& recipients, std::int64_t when2Send, int chunkNumber,
                               int totalChunks)
    : DataRequestBase(data, chunkNumber, totalChunks, new FaxDataSendResponse)
    , from(from)
    , docName(docName)
    , recipients(recipients)
    , when2Send(when2Send)
{
}

std::string FaxSendRequest::extraAttributesXml() const
{
    std::string out;
    AddAttributeIfSet(out, "from", from);
    return out;
}

std::string FaxSendRequest::extraContentXml() const
{
    std::string out;
    AddTag(out, "docName", docName);
    AddTag(out, "when2Send", std::to_string(when2Send));
    for (const std::string& number : recipients)
        out += "<recipient>" + escapeSymbols(number) + "</recipient>";
    return out;
}

bool FaxSendRequest::parse(const std::string& answer)
{
    XmlDocument doc;
    if (!openAnswer(doc, answer) || !doc.context())
        return false;
    sendResponse()->faxTmpId = doc.value("/FaxSendResponse/faxTmpId");
    return true;
}

FaxForwardRequest::FaxForwardRequest(const std::string& faxId, const std::string& fileFormat,
                                     const std::vector<MailFaxRecipient>& recipients)
    : StandardRequest(new CSTAGeneralResponse)
    , faxId(faxId)
    , fileFormat(fileFormat)
    , recipients(recipients)
{
}

std::string FaxForwardRequest::contentXml() const
{
    std::string out;
    AddTag(out, "faxId", faxId);
    AddTag(out, "fileFormat", fileFormat);
    for (const MailFaxRecipient& recipient : recipients)
        out += recipientXml(recipient);
    return out;
}

VmDataRequest::VmDataRequest(const std::vector<char>& data, int chunkNumber, int totalChunks,
                             const std::string& mailId, MediaType mediaType, const std::string& fromGroupId,
                             const std::vector<MailFaxRecipient>& recipients, const std::string& note, bool isPrivate,
                             bool urgent, std::int32_t duration, eDataOperation operation)
    : DataRequestBase(data, chunkNumber, totalChunks, new CSTAGeneralResponse)
    , mailId(mailId)
    , mediaType(mediaType)
    , fromGroupId(fromGroupId)
    , recipients(recipients)
    , note(note)
    , isPrivate(isPrivate)
    , urgent(urgent)
    , duration(duration)
    , operation(operation)
{
}

std::string VmDataRequest::extraAttributesXml() const
{
    std::string out;
    if (recipients.size() == 1) {
        AddAttributeIfSet(out, "to", recipients.front().to);
        AddAttributeIfSet(out, "toId", recipients.front().id);
        AddAttributeIfSet(out, "toType", ownerTypeToStr(recipients.front().type));
    }
    out += std::string(" private=\"") + (isPrivate ? "Y" : "N") + "\"";
    out += std::string(" urgent=\"") + (urgent ? "Y" : "N") + "\"";
    out += " duration=\"" + std::to_string(duration) + "\"";
    AddAttributeIfSet(out, "fromGroupId", fromGroupId);
    return out;
}

std::string VmDataRequest::extraContentXml() const
{
    std::string out;
    if (recipients.size() >= 2) {
        for (const MailFaxRecipient& recipient : recipients)
            out += recipientXml(recipient);
    }
    AddTag(out, "mailId", mailId);
    AddTag(out, "mediaType", mediaTypeToStr(mediaType));
    AddTag(out, "note", note);
    return out;
}
