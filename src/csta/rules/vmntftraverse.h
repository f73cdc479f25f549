#pragma once

// Turns a voicemail-notification rule tree back into plain values: the four
// rule values, then one callback per part in the order of the rule's parts.
// Runs on the caller's thread.

#include "csta/rules/vmntfparts.h"

#include <boost/function.hpp>

#include <cstdint>
#include <string>
#include <vector>

struct VmNtfTraverse
{
    using Text = boost::function<void(const std::string&)>;
    using Flag = boost::function<void(bool)>;
    using Number16 = boost::function<void(std::uint16_t)>;
    using Classes = boost::function<void(const std::vector<eMsgClass>&)>;
    using Media = boost::function<void(eMsgMedia)>;
    using Texts = boost::function<void(const std::vector<std::string>&)>;
    using Age = boost::function<void(unsigned int)>;
    using TimeOfDay = boost::function<void(const std::string&, const std::string&)>;
    using Days = boost::function<void(const std::vector<eWeekDays>&)>;
    using Unread = boost::function<void(eNtfUnread)>;
    using Interval = boost::function<void(std::uint16_t, const std::string&)>;
    using Notify = boost::function<void(const std::vector<boost::shared_ptr<VmNtfTransport>>&)>;

    VmNtfTraverse(Text onRuleId, Text onName, Flag onEnabled, Number16 onNumber, Classes onMessageClass,
                  Media onMessageMedia, Texts onMessageFrom, Age onMessageOlderThan, TimeOfDay onTimeOfDay,
                  Days onDaysOfWeek, Unread onIfUnread, Interval onInterval, Notify onNotify);

    Text onRuleId;
    Text onName;
    Flag onEnabled;
    Number16 onNumber;
    Classes onMessageClass;
    Media onMessageMedia;
    Texts onMessageFrom;
    Age onMessageOlderThan;
    TimeOfDay onTimeOfDay;
    Days onDaysOfWeek;
    Unread onIfUnread;
    Interval onInterval;
    Notify onNotify;
};

// Callbacks are called without a check: one that is needed but unset throws
// boost::bad_function_call. A root that is not a notification rule calls
// nothing; a part that is not what its name says is passed over.
void traverseVmNtf(const boost::shared_ptr<RuleDataInfo>& rule, const VmNtfTraverse& visitor);
