#include "csta/messages/rulerequests.h"

#include "csta/messages/requesttemplate.h"
#include "csta/rules/chrreader.h"
#include "csta/xml/textconversion.h"
#include "csta/xml/xmlcharbuffer.h"
#include "csta/xml/xmldocument.h"
#include "csta/xml/xmltools.h"
#include "csta/xml/xmlwriting.h"

#include <boost/pointer_cast.hpp>

#include <cstdint>

namespace {

std::string document(const char* root, const std::string& content)
{
    std::string out(RequestTemplate::PlainDeclaration);
    out += '<';
    out += root;
    out += '>';
    out += content;
    out += "</";
    out += root;
    out += '>';
    return out;
}

std::string ruleIdElement(const std::wstring& ruleId)
{
    return "<ruleId>" + escapeSymbols(ruleId) + "</ruleId>";
}

// The rule's own document; a request without a rule carries none.
std::string ruleText(const boost::shared_ptr<RuleDataInfo>& rule)
{
    return rule ? rule->serialize() : std::string();
}

}  // namespace

ChrAddRequest::ChrAddRequest(const boost::shared_ptr<RuleDataInfo>& rule)
    : Request(new AddRuleResponse)
    , rule(rule)
{
}

std::string ChrAddRequest::toXml() const
{
    return document("ChrAdd", ruleText(rule));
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
    return document("ChrUpdate", ruleIdElement(ruleId) + ruleText(rule));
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
    return document("ChrDelete", ruleIdElement(ruleId));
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
    return document("ChrGetList", std::string());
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

VmNtfDeleteRequest::VmNtfDeleteRequest(const std::wstring& ruleId)
    : Request(new CSTAGeneralResponse)
    , ruleId(ruleId)
{
}

std::string VmNtfDeleteRequest::toXml() const
{
    return document("VmNtfDelete", ruleIdElement(ruleId));
}

bool VmNtfDeleteRequest::parse(const std::string& answer)
{
    return checkResponseExist(answer, "/VmNtfDeleteResponse");
}
