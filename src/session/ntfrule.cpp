#include "session/ntfrule.h"

#include "csta/rules/vmntfparts.h"

bool NtfRule::isValid() const
{
    return Rule::isValid() && dynamic_cast<const VmNtfRule *>(rule.get());
}

bool NtfRule::isEqual(const Rule &other) const
{
    const auto *ntf = dynamic_cast<const NtfRule *>(&other);
    return ntf && Rule::isEqual(other) && partsText() == ntf->partsText();
}

std::string NtfRule::partsText() const
{
    const auto *node = dynamic_cast<const VmNtfRule *>(rule.get());
    std::string out;
    if (node)
        for (const RuleNodePtr &part : node->parts)
            out += part ? part->serialize() : std::string();
    return out;
}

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

boost::shared_ptr<RuleDataInfo> NtfRule::toCsta() const
{
    const auto *node = dynamic_cast<const VmNtfRule *>(rule.get());
    return createNtfRule(std::string(), static_cast<std::uint16_t>(number), enabled, name.toStdString(),
                         node ? node->parts : RuleNodeList());
}
