// The user's call-handling rules ("Chr…") and voicemail-notification rules
// ("VmNtf…"): kept per user as the rule documents the client wrote, each
// with the id the PBX gave it. A user has one session at a time (a second
// login takes over), so changes are answered to that session alone and no
// change event goes out.

#include "pbxcore.h"

#include "framelog.h"
#include "requestdocument.h"

#include "csta/messages/rulerequests.h"
#include "csta/xml/xmlwriting.h"

#include <algorithm>

namespace {

// Rules of one kind a user may keep, and the largest rule document.
constexpr std::size_t kMaxRulesPerKind = 100;
constexpr std::size_t kMaxRuleBytes = 64 * 1024;

const char *listRoot(bool chr) { return chr ? "ChrGetListResponse" : "VmNtfGetListResponse"; }
const char *ruleElement(bool chr) { return chr ? "chrInfo" : "VmNtfRule"; }

} // namespace

std::string PbxCore::ruleXml(const Rule &rule) const
{
    const char *element = ruleElement(rule.chr);
    return std::string("<") + element + "><ruleId>" + escapeSymbols(rule.id) + "</ruleId>" + rule.document + "</"
           + element + ">";
}

// Whether the client library reads `document` back as a rule of its kind:
// what the PBX keeps and hands out again must be a rule.
bool PbxCore::readsAsRule(bool chr, const std::string &document) const
{
    Rule probe;
    probe.chr = chr;
    probe.id = "probe";
    probe.document = document;
    const std::string answer = std::string(XmlHeaderStr) + "<" + listRoot(chr) + " totalCount=\"1\">"
                               + ruleXml(probe) + "</" + listRoot(chr) + ">";
    if (chr) {
        ChrGetListRequest request;
        return request.parse(answer) && request.listResponse()->rules.size() == 1;
    }
    VmNtfGetListRequest request;
    return request.parse(answer) && request.listResponse()->rules.size() == 1 && request.listResponse()->rules[0];
}

PbxCore::Rule *PbxCore::findRule(const std::string &userId, bool chr, const std::string &ruleId)
{
    for (Rule &rule : m_rules)
        if (rule.userId == userId && rule.chr == chr && rule.id == ruleId)
            return &rule;
    return nullptr;
}

void PbxCore::ruleRequest(Session &s, int invokeId, const std::string &root, const RequestDocument &request)
{
    const bool chr = root.compare(0, 3, "Chr") == 0;
    const std::string verb = root.substr(chr ? 3 : 5);

    if (verb == "GetList") {
        std::string content;
        std::size_t count = 0;
        for (const Rule &rule : m_rules)
            if (rule.userId == s.userId && rule.chr == chr) {
                content += ruleXml(rule);
                ++count;
            }
        send(s.client, invokeId,
             std::string("<") + listRoot(chr) + " totalCount=\"" + std::to_string(count) + "\">" + content + "</"
                 + listRoot(chr) + ">");
        return;
    }
    if (verb == "Delete") {
        const std::string ruleId = request.text("ruleId");
        const auto it = std::find_if(m_rules.begin(), m_rules.end(), [&](const Rule &rule) {
            return rule.userId == s.userId && rule.chr == chr && rule.id == ruleId;
        });
        if (it == m_rules.end())
            return answerError(s.client, invokeId, "Unknown rule");
        m_rules.erase(it);
        stateChanged();
        answerEmpty(s.client, invokeId, root + "Response");
        return;
    }
    // Add and update carry the rule document; the PBX gives the id.
    // The library reads leniently: the rule's own element must be there too.
    const std::string document = request.childrenXml("", "ruleId");
    if (document.size() > kMaxRuleBytes)
        return answerError(s.client, invokeId, "The rule is too large");
    if (!request.has(chr ? "Chr" : "VmNtf") || !request.has("name") || !readsAsRule(chr, document)) {
        m_log->note("client " + std::to_string(s.client) + ": " + root + " without a readable rule refused");
        return answerError(s.client, invokeId, "The rule cannot be read");
    }
    Rule *rule = nullptr;
    if (verb == "Add") {
        const auto kept = std::count_if(m_rules.begin(), m_rules.end(),
                                        [&](const Rule &r) { return r.userId == s.userId && r.chr == chr; });
        if (std::size_t(kept) >= kMaxRulesPerKind)
            return answerError(s.client, invokeId, "Too many rules");
        Rule added;
        added.id = std::to_string(m_nextId++);
        added.userId = s.userId;
        added.chr = chr;
        m_rules.push_back(added);
        rule = &m_rules.back();
    } else {
        rule = findRule(s.userId, chr, request.text("ruleId"));
        if (!rule)
            return answerError(s.client, invokeId, "Unknown rule");
    }
    rule->document = document;
    stateChanged();
    if (verb == "Add")
        send(s.client, invokeId,
             "<" + root + "Response><ruleId>" + escapeSymbols(rule->id) + "</ruleId></" + root + "Response>");
    else
        answerEmpty(s.client, invokeId, root + "Response");
}
