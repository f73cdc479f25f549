#include "session/ntfrule.h"

#include "csta/rules/vmntfparts.h"

NtfRule NtfRule::fromCsta(const boost::shared_ptr<RuleDataInfo> &node)
{
    NtfRule out;
    const auto *rule = dynamic_cast<const VmNtfRule *>(node.get());
    if (!rule)
        return out;
    out.id = QString::fromStdString(rule->ruleId);
    out.number = rule->number;
    out.name = QString::fromStdString(rule->ruleName);
    out.enabled = rule->enabled;
    out.rule = node;
    return out;
}
