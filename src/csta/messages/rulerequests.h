#pragma once

// Envelopes that carry the user's call-handling and voicemail-notification
// rules over the PBX link. The rule documents themselves are node trees
// (csta/rules); these requests put a rule's text into their bodies.

#include "csta/messages/request.h"
#include "csta/rules/ruledatainfo.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

// The answer to an add request: the id the PBX gave the new rule.
struct AddRuleResponse : CSTAGeneralResponse
{
    std::wstring ruleId;
};

// The rules of one kind, in document order.
struct GetRuleListResponse : CSTAGeneralResponse
{
    std::vector<boost::shared_ptr<RuleDataInfo>> rules;
};

// Root "ChrAdd" holding the rule's document.
class ChrAddRequest : public Request
{
public:
    explicit ChrAddRequest(const boost::shared_ptr<RuleDataInfo>& rule = boost::shared_ptr<RuleDataInfo>());
    std::string toXml() const override;
    // True only when the answer names the new rule's id.
    bool parse(const std::string& answer) override;
    AddRuleResponse* addResponse() const { return responseAs<AddRuleResponse>(); }

    boost::shared_ptr<RuleDataInfo> rule;
};

// Root "ChrUpdate": the rule id, then the rule's document.
class ChrUpdateRequest : public Request
{
public:
    ChrUpdateRequest(const std::wstring& ruleId = std::wstring(),
                     const boost::shared_ptr<RuleDataInfo>& rule = boost::shared_ptr<RuleDataInfo>());
    std::string toXml() const override;
    bool parse(const std::string& answer) override;

    std::wstring ruleId;
    boost::shared_ptr<RuleDataInfo> rule;
};

// Root "ChrDelete" holding the rule id.
class ChrDeleteRequest : public Request
{
public:
    explicit ChrDeleteRequest(const std::wstring& ruleId = std::wstring());
    std::string toXml() const override;
    bool parse(const std::string& answer) override;

    std::wstring ruleId;
};

class XmlNodeSelection;

// Root "ChrGetList": the user's call-handling rules.
class ChrGetListRequest : public Request
{
public:
    ChrGetListRequest();
    std::string toXml() const override;
    // False for a text that is not XML and for the CSTA error answer. Reads
    // at most the "totalCount" rules, and never more than the answer holds;
    // rules numbered -10 are left out.
    bool parse(const std::string& answer) override;
    GetRuleListResponse* listResponse() const { return responseAs<GetRuleListResponse>(); }
    // The call-handling rule at index of the selection; empty when there is
    // no element there.
    static boost::shared_ptr<RuleDataInfo> parseChr(const XmlNodeSelection& selection, int index);
};

// Root "VmNtfAdd": the rule's number and name, then its document. A rule
// that is not a voicemail-notification rule writes an empty request.
class VmNtfAddRequest : public Request
{
public:
    explicit VmNtfAddRequest(const boost::shared_ptr<RuleDataInfo>& rule = boost::shared_ptr<RuleDataInfo>());
    std::string toXml() const override;
    // True only when the answer names the new rule's id.
    bool parse(const std::string& answer) override;
    AddRuleResponse* addResponse() const { return responseAs<AddRuleResponse>(); }

    boost::shared_ptr<RuleDataInfo> rule;
};

// Root "VmNtfUpdate": the rule id, the rule's number and name, then its document.
class VmNtfUpdateRequest : public Request
{
public:
    VmNtfUpdateRequest(const std::wstring& ruleId = std::wstring(),
                       const boost::shared_ptr<RuleDataInfo>& rule = boost::shared_ptr<RuleDataInfo>());
    std::string toXml() const override;
    bool parse(const std::string& answer) override;

    std::wstring ruleId;
    boost::shared_ptr<RuleDataInfo> rule;
};

// Root "VmNtfGetList": the user's voicemail-notification rules.
class VmNtfGetListRequest : public Request
{
public:
    VmNtfGetListRequest();
    std::string toXml() const override;
    // False for a text that is not XML and for the CSTA error answer. Reads
    // at most the "totalCount" rules, and never more than the answer holds.
    bool parse(const std::string& answer) override;
    GetRuleListResponse* listResponse() const { return responseAs<GetRuleListResponse>(); }
    static boost::shared_ptr<RuleDataInfo> parseVmNtf(const XmlNodeSelection& selection, int index);
};

// Root "VmNtfDelete" holding the rule id.
class VmNtfDeleteRequest : public Request
{
public:
    explicit VmNtfDeleteRequest(const std::wstring& ruleId = std::wstring());
    std::string toXml() const override;
    bool parse(const std::string& answer) override;

    std::wstring ruleId;
};
