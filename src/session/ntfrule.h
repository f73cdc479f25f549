#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

#include <boost/shared_ptr.hpp>

class RuleDataInfo;

// One voicemail-notification rule as the PBX keeps it: its id, number,
// name and enabled flag, and the protocol form of its conditions and
// actions (which the rules pages read and edit).
struct NtfRule
{
    QString id;
    int number = 0;
    QString name;
    bool enabled = false;
    boost::shared_ptr<RuleDataInfo> rule;

    // An empty rule for a node that is not a notification rule.
    static NtfRule fromCsta(const boost::shared_ptr<RuleDataInfo> &node);
    bool isValid() const { return !id.isEmpty(); }
};

using NtfRules = QList<NtfRule>;

Q_DECLARE_METATYPE(NtfRule)
Q_DECLARE_METATYPE(NtfRules)
