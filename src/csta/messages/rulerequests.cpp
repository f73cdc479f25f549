#include "csta/messages/rulerequests.h"

#include "csta/messages/requesttemplate.h"
#include "csta/rules/chrreader.h"
#include "csta/rules/vmntfreader.h"
#include "csta/xml/textconversion.h"
#include "csta/xml/xmlcharbuffer.h"
#include "csta/xml/xmldocument.h"
#include "csta/xml/xmltools.h"
#include "csta/xml/xmlwriting.h"

#include <boost/pointer_cast.hpp>

#include <cstdint>

namespace {

std::string ruleIdElement(const std::wstring& ruleId)
{
    return "<ruleId>" + escapeSymbols(ruleId) + "</ruleId>";
}

// The rule's own document; a request without a rule carries none.
std::string ruleText(const boost::shared_ptr<RuleDataInfo>& rule)
{
    return rule ? rule->serialize() : std::string();
}

// "number", "name" and the document of a notification rule; nothing for
// any other rule.
std::string ntfRuleText(const boost::shared_ptr<RuleDataInfo>& rule)
{
    const auto ntf = boost::dynamic_pointer_cast<VmNtfRule>(rule);
    if (!ntf)
        return std::string();
    return "<number>" + std::to_string(ntf->number) + "</number><name>" + escapeSymbols(ntf->ruleName) + "</name>" +
           ntf->serialize();
}

}  // namespace

ChrAddRequest::ChrAddRequest(const boost::shared_ptr<RuleDataInfo>& rule)
    : Request(new AddRuleResponse)
    , rule(rule)
{
}

std::string ChrAddRequest::toXml() const
{
    return RequestTemplate::document("ChrAdd", ruleText(rule));
}

bool ChrAddRequest::parse(const std::string& answer)
{
    XmlDocument doc;
    if (!openAnswer(doc, answer))
        return false;
    addResponse()->ruleId = toWstring(doc.value("/ChrAddResponse/ruleId"));
    return !addResponse()->ruleId.empty();
}

ChrUpdateRequest::ChrUpdateRequest(const std::wstring& ruleId, const boost::shared_ptr<RuleDataInfo>& rule)
    : Request(new CSTAGeneralResponse)
    , ruleId(ruleId)
    , rule(rule)
{
}

std::string ChrUpdateRequest::toXml() const
{
    return RequestTemplate::document("ChrUpdate", ruleIdElement(ruleId) + ruleText(rule));
}

bool ChrUpdateRequest::parse(const std::string& answer)
{
    return checkResponseExist(answer, "/ChrUpdateResponse");
}

ChrDeleteRequest::ChrDeleteRequest(const std::wstring& ruleId)
    : Request(new CSTAGeneralResponse)
    , ruleId(ruleId)
{
}

std::string ChrDeleteRequest::toXml() const
{
    return RequestTemplate::document("ChrDelete", ruleIdElement(ruleId));
}

bool ChrDeleteRequest::parse(const std::string& answer)
{
    return checkResponseExist(answer, "/ChrDeleteResponse");
}

ChrGetListRequest::ChrGetListRequest()
    : Request(new GetRuleListResponse)
{
}

std::string ChrGetListRequest::toXml() const
{
    return RequestTemplate::document("ChrGetList", std::string());
}

boost::shared_ptr<RuleDataInfo> ChrGetListRequest::parseChr(const XmlNodeSelection& selection, int index)
{
    _xmlNode* element = selection.at(index);
    return element ? createChr(element) : boost::shared_ptr<RuleDataInfo>();
}

bool ChrGetListRequest::parse(const std::string& answer)
{
    XmlDocument doc;
    if (!openAnswer(doc, answer))
        return false;
    const std::uint32_t count =
        static_cast<std::uint32_t>(CstaNumbers::toLongLong(doc.attribute("/ChrGetListResponse", "totalCount")));
    if (count == 0)
        return true;
    const XmlNodeSelection selection = doc.select("/ChrGetListResponse/chrInfo");
    for (std::uint32_t i = 0; i < count && static_cast<int>(i) < selection.count(); ++i) {
        const auto rule = boost::dynamic_pointer_cast<Chr>(parseChr(selection, static_cast<int>(i)));
        if (rule && rule->number != -10)
            listResponse()->rules.push_back(rule);
    }
    return true;
}

VmNtfAddRequest::VmNtfAddRequest(const boost::shared_ptr<RuleDataInfo>& rule)
    : Request(new AddRuleResponse)
    , rule(rule)
{
}

std::string VmNtfAddRequest::toXml() const
{
    return RequestTemplate::document("VmNtfAdd", ntfRuleText(rule));
}

bool VmNtfAddRequest::parse(const std::string& answer)
{
    XmlDocument doc;
    if (!openAnswer(doc, answer))
        return false;
    addResponse()->ruleId = toWstring(doc.value("/VmNtfAddResponse/ruleId"));
    return !addResponse()->ruleId.empty();
}

VmNtfUpdateRequest::VmNtfUpdateRequest(const std::wstring& ruleId, const boost::shared_ptr<RuleDataInfo>& rule)
    : Request(new CSTAGeneralResponse)
    , ruleId(ruleId)
    , rule(rule)
{
}

std::string VmNtfUpdateRequest::toXml() const
{
    return RequestTemplate::document("VmNtfUpdate", ruleIdElement(ruleId) + ntfRuleText(rule));
}

bool VmNtfUpdateRequest::parse(const std::string& answer)
{
    return checkResponseExist(answer, "/VmNtfUpdateResponse");
}

VmNtfGetListRequest::VmNtfGetListRequest()
    : Request(new GetRuleListResponse)
{
}

std::string VmNtfGetListRequest::toXml() const
{
    return RequestTemplate::document("VmNtfGetList", std::string());
}

boost::shared_ptr<RuleDataInfo> VmNtfGetListRequest::parseVmNtf(const XmlNodeSelection& selection, int index)
{
    _xmlNode* element = selection.at(index);
    return element ? createNtfRule(element) : boost::shared_ptr<RuleDataInfo>();
}

bool VmNtfGetListRequest::parse(const std::string& answer)
{
    XmlDocument doc;
    if (!openAnswer(doc, answer))
        return false;
    const std::uint32_t count =
        static_cast<std::uint32_t>(CstaNumbers::toLongLong(doc.attribute("/VmNtfGetListResponse", "totalCount")));
    const XmlNodeSelection selection = doc.select("/VmNtfGetListResponse/VmNtfRule");
    for (std::uint32_t i = 0; i < count && static_cast<int>(i) < selection.count(); ++i)
        listResponse()->rules.push_back(parseVmNtf(selection, static_cast<int>(i)));
    return true;
}

VmNtfDeleteRequest::VmNtfDeleteRequest(const std::wstring& ruleId)
    : Request(new CSTAGeneralResponse)
    , ruleId(ruleId)
{
}

std::string VmNtfDeleteRequest::toXml() const
{
    return RequestTemplate::document("VmNtfDelete", ruleIdElement(ruleId));
}

bool VmNtfDeleteRequest::parse(const std::string& answer)
{
    return checkResponseExist(answer, "/VmNtfDeleteResponse");
}
