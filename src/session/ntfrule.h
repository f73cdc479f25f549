#pragma once

#include "session/callhandlingrule.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <boost/shared_ptr.hpp>

class RuleDataInfo;

// One voicemail-notification rule as the PBX keeps it: its id, number,
// name and enabled flag, and the protocol form of its conditions and
// actions (which the rules pages read and edit).
class NtfRule : public Rule
{
public:
    NtfRule *clone() const override { return new NtfRule(*this); }
    // A name and a rule document.
    bool isValid() const override;
    // Name, enabled, number and the written conditions and actions.
    bool isEqual(const Rule &other) const override;

    // An empty rule for a node that is not a notification rule.
    static NtfRule fromCsta(const boost::shared_ptr<RuleDataInfo> &node);
    // The rule's document with its own number, name and switch; the PBX
    // gives the ids: the document carries none.
    boost::shared_ptr<RuleDataInfo> toCsta() const;
    // The written form of the conditions and actions.
    std::string partsText() const;

    boost::shared_ptr<RuleDataInfo> rule;
};

using NtfRules = QList<NtfRule>;

Q_DECLARE_METATYPE(NtfRule)
Q_DECLARE_METATYPE(NtfRules)
