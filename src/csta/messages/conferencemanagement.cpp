#include "csta/messages/conferencemanagement.h"

#include "csta/messages/messagelimits.h"
#include "csta/messages/requesttemplate.h"
#include "csta/xml/xmlcharbuffer.h"
#include "csta/xml/xmldocument.h"
#include "csta/xml/xmltools.h"
#include "csta/xml/xmlwriting.h"

#include <algorithm>

namespace {

std::string confIdElement(const std::wstring& confId)
{
    return "<confId>" + escapeSymbols(confId) + "</confId>";
}

}  // namespace

AllocConfIdRequest::AllocConfIdRequest()
    : Request(new AllocConfIdResponse)
{
}

std::string AllocConfIdRequest::toXml() const
{
    return RequestTemplate::document("AllocConfId", std::string());
}

bool AllocConfIdRequest::parse(const std::string& answer)
{
    XmlDocument doc;
    if (!openAnswer(doc, answer))
        return false;
    allocResponse()->result = toCmgrResult(doc.value("/AllocConfIdResponse/res"));
    allocResponse()->accessId = doc.value("/AllocConfIdResponse/accessId");
    return true;
}

RegisterConfIdRequest::RegisterConfIdRequest(const std::wstring& confId)
    : Request(new ConferenceResponse)
    , confId(confId)
{
}

std::string RegisterConfIdRequest::toXml() const
{
    return RequestTemplate::document("RegisterConfId", confIdElement(confId));
}

bool RegisterConfIdRequest::parse(const std::string& answer)
{
    XmlDocument doc;
    if (!openAnswer(doc, answer))
        return false;
    conferenceResponse()->result = toCmgrResult(doc.value("/RegisterConfIdResponse/res"));
    return true;
}

ReleaseConfIdRequest::ReleaseConfIdRequest(const std::wstring& confId)
    : Request(new CSTAGeneralResponse)
    , confId(confId)
{
}

std::string ReleaseConfIdRequest::toXml() const
{
    return RequestTemplate::document("ReleaseConfId", confIdElement(confId));
}

bool ReleaseConfIdRequest::parse(const std::string& answer)
{
    return checkResponseExist(answer, "/ReleaseConfIdResponse");
}

ConfAddRequest::ConfAddRequest(const ConferenceInfo& info)
    : ConfAddRequest(info, "CreateConference")
{
}

ConfAddRequest::ConfAddRequest(const ConferenceInfo& info, const char* root)
    : Request(new ConferenceResponse)
    , info(info)
    , m_root(root)
{
}

std::string ConfAddRequest::toXml() const
{
    return RequestTemplate::document(m_root, info.serialize());
}

bool ConfAddRequest::parse(const std::string& answer)
{
    XmlDocument doc;
    if (!openAnswer(doc, answer))
        return false;
    conferenceResponse()->result = toCmgrResult(doc.value("/" + std::string(m_root) + "Response/res"));
    return true;
}

ConfGetListRequest::ConfGetListRequest(const std::wstring& ownerId)
    : Request(new GetConfListResponse)
    , ownerId(ownerId)
{
}

std::string ConfGetListRequest::toXml() const
{
    return std::string();
}

std::string ConfGetListRequest::toXml(int iter) const
{
    return RequestTemplate::document("GetConfList",
                    "<ownerId>" + escapeSymbols(ownerId) + "</ownerId><iter>" + std::to_string(iter) + "</iter>");
}

bool ConfGetListRequest::parse(const std::string& answer)
{
    XmlDocument doc;
    if (!openAnswer(doc, answer) || !doc.context())
        return false;
    GetConfListResponse* r = listResponse();
    const int totalCount = CstaNumbers::toInt(doc.attribute("/GetConfListResponse/conferences", "totalCount"));
    r->iter = CstaNumbers::toLongLong(doc.value("/GetConfListResponse/iter"));
    r->result = toCmgrResult(doc.value("/GetConfListResponse/res"));
    r->lastChunk = doc.attribute("/GetConfListResponse/conferences", "lastChunk") == "Y";
    const XmlNodeSelection conferences = doc.select("/GetConfListResponse/conferences/conf");
    const int records = std::min(totalCount, conferences.count() + kMaxPaddedRecords);
    for (int i = 0; i < records; ++i)
        r->conferences.push_back(i < conferences.count() ? parseConf(conferences.at(i)) : ConferenceInfo());
    return true;
}
