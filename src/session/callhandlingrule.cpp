#include "session/callhandlingrule.h"

#include <algorithm>

const QString ChrTimeFormat = QStringLiteral("HH:mm");
const QString ChrDateFormat = QStringLiteral("M/d/yyyy");

bool Rule::isValid() const
{
    return !name.isEmpty();
}

bool Rule::isEqual(const Rule &other) const
{
    return name == other.name && enabled == other.enabled && number == other.number;
}

ChrSecondsType chrSecondsToType(unsigned seconds)
{
    switch (seconds) {
    case 7: return ChrSeconds7;
    case 15: return ChrSeconds15;
    case 20: return ChrSeconds20;
    case 30: return ChrSeconds30;
    default: return ChrSecondsCustom;
    }
}

QString chrActionTypeToStr(ChrActionType type)
{
    switch (type) {
    case ChrActionType::ForwardTo: return QStringLiteral("ForwardTo");
    case ChrActionType::ForwardToVm: return QStringLiteral("ForwardToVm");
    case ChrActionType::FindMe: return QStringLiteral("FindMe");
    case ChrActionType::Reject: return QStringLiteral("Reject");
    }
    return QString();
}

ChrActionType actionTypeFromBadType(eBadType type)
{
    switch (type) {
    case BadForwardTo: return ChrActionType::ForwardTo;
    case BadReject: return ChrActionType::Reject;
    default: return ChrActionType::ForwardToVm;
    }
}

// ---- Conditions ----

bool ChrCondition::isValid() const
{
    switch (type) {
    case ChrConditionType::Presence: return !presences.isEmpty();
    case ChrConditionType::CallFrom: return !callFrom.isEmpty();
    case ChrConditionType::DateRange: {
        const QDate &from = dateRange.first;
        const QDate &to = dateRange.second;
        if (!from.isValid() && !to.isValid())
            return false;
        return !(from.isValid() && to.isValid()) || !(to < from);
    }
    case ChrConditionType::TimeRanges: return !timeRanges.isEmpty();
    case ChrConditionType::WeekDays: return !weekDays.isEmpty();
    case ChrConditionType::Holidays: return true;
    case ChrConditionType::Location: return location != 0;
    }
    return true;
}

bool ChrCondition::equal(const ChrCondition &other) const
{
    if (type != other.type)
        return false;
    switch (type) {
    case ChrConditionType::Presence: return presences == other.presences;
    case ChrConditionType::TimeRanges: return timeRanges == other.timeRanges;
    case ChrConditionType::WeekDays: return weekDays == other.weekDays;
    case ChrConditionType::CallFrom: {
        if (callFrom.size() != other.callFrom.size())
            return false;
        for (const CallFromType &own : callFrom) {
            const bool found = std::any_of(other.callFrom.cbegin(), other.callFrom.cend(), [&own](const CallFromType &c) {
                return c.type == own.type && (own.type != eChrCallType::Number || c.text == own.text);
            });
            if (!found)
                return false;
        }
        return true;
    }
    case ChrConditionType::DateRange: return dateRange == other.dateRange;
    case ChrConditionType::Holidays: return true;
    case ChrConditionType::Location: return location == other.location;
    }
    return true;
}

// ---- Actions ----

bool ChrActionBase::isValid() const
{
    switch (type) {
    case ChrActionType::ForwardTo: return !phone.isEmpty();
    case ChrActionType::ForwardToVm:
    case ChrActionType::Reject: return true;
    default: return false;
    }
}

bool ChrActionBase::equal(const ChrActionBase &other) const
{
    if (type != other.type)
        return false;
    switch (type) {
    case ChrActionType::Reject: return true;
    case ChrActionType::ForwardToVm: return greeting == other.greeting && afterForwardToVm == other.afterForwardToVm;
    case ChrActionType::ForwardTo: return phone == other.phone;
    default: return false;
    }
}

bool ChrFindMeDestination::isValid() const
{
    switch (type) {
    case eChrFindExt::Number: return !number.isEmpty();
    case eChrFindExt::PhoneId: return !phoneId.isEmpty();
    case eChrFindExt::Predefined: return predefined != 0;
    case eChrFindExt::All: return true;
    }
    return false;
}

bool ChrFindMeDestination::equal(const ChrFindMeDestination &other) const
{
    if (type != other.type)
        return false;
    switch (type) {
    case eChrFindExt::Number: return number == other.number;
    case eChrFindExt::PhoneId: return phoneId == other.phoneId;
    case eChrFindExt::Predefined: return predefined == other.predefined;
    case eChrFindExt::All: return true;
    }
    return false;
}

bool ChrFindMeTryParams::isValid() const
{
    if (destinations.isEmpty()) {
        qDebug("destinations empty!");
        return false;
    }
    return std::all_of(destinations.cbegin(), destinations.cend(),
                       [](const ChrFindMeDestination &d) { return d.isValid(); });
}

bool ChrFindMeTryParams::equal(const ChrFindMeTryParams &other) const
{
    if (seconds != other.seconds || destinations.size() != other.destinations.size()
        || connectType != other.connectType)
        return false;
    for (const ChrFindMeDestination &own : destinations) {
        const bool found = std::any_of(other.destinations.cbegin(), other.destinations.cend(),
                                       [&own](const ChrFindMeDestination &d) { return own.equal(d); });
        if (!found)
            return false;
    }
    return true;
}

bool ChrFindMeParams::isValid() const
{
    for (const ChrFindMeTryParams &attempt : tries)
        if (!attempt.isValid())
            return false;
    return ifFailed.isValid();
}

bool ChrFindMeParams::equal(const ChrFindMeParams &other) const
{
    if (provideUpdates != other.provideUpdates || tries.size() != other.tries.size()
        || ifFailed.type != other.ifFailed.type || !ifFailed.equal(other.ifFailed))
        return false;
    for (int i = 0; i < tries.size(); ++i)
        if (!tries.at(i).equal(other.tries.at(i)))
            return false;
    return true;
}

bool ChrAction::isValid() const
{
    switch (type) {
    case ChrActionType::ForwardTo: return !phone.isEmpty();
    case ChrActionType::ForwardToVm:
    case ChrActionType::Reject: return true;
    case ChrActionType::FindMe: return findMe.isValid();
    }
    return false;
}

// ---- The rule ----

bool CallHandlingRule::isValid() const
{
    return Rule::isValid() && isTriggersValid() && isConditionsValid() && action.isValid();
}

bool CallHandlingRule::isTriggersValid() const
{
    if (triggers.isEmpty() || triggers.size() > 2)
        return false;
    if (triggers.size() == 2)
        for (const ChrTrigger &trigger : triggers)
            if (trigger.type == ChrTriggerType::AnyCall)
                return false;
    return true;
}

bool CallHandlingRule::isConditionsValid() const
{
    return std::all_of(conditions.cbegin(), conditions.cend(), [](const ChrCondition &c) { return c.isValid(); });
}

bool CallHandlingRule::isEqual(const Rule &other) const
{
    const auto *rule = dynamic_cast<const CallHandlingRule *>(&other);
    return rule && Rule::isEqual(other) && displayCallerId == rule->displayCallerId
           && equalTriggers(rule->triggers) && equalConditions(rule->conditions) && equalAction(rule->action);
}

bool CallHandlingRule::equalTriggers(const QList<ChrTrigger> &other) const
{
    if (triggers.size() != other.size())
        return false;
    for (const ChrTrigger &own : triggers) {
        auto it = std::find_if(other.cbegin(), other.cend(), [&own](const ChrTrigger &t) { return t.type == own.type; });
        if (it == other.cend() || (own.type == ChrTriggerType::NoAnswer && it->seconds != own.seconds))
            return false;
    }
    return true;
}

bool CallHandlingRule::equalConditions(const QList<ChrCondition> &other) const
{
    if (conditions.size() != other.size())
        return false;
    for (const ChrCondition &own : conditions) {
        const int index = other.indexOf(own);
        if (index < 0 || !own.equal(other.at(index)))
            return false;
    }
    return true;
}

bool CallHandlingRule::equalAction(const ChrAction &other) const
{
    if (action.type != other.type)
        return false;
    switch (action.type) {
    case ChrActionType::ForwardTo: return action.phone == other.phone;
    case ChrActionType::ForwardToVm:
        return action.greeting == other.greeting && action.afterForwardToVm == other.afterForwardToVm;
    case ChrActionType::FindMe: return action.findMe.equal(other.findMe);
    case ChrActionType::Reject: return true;
    }
    return false;
}

void CallHandlingRule::setTriggerBusy()
{
    triggers.append(ChrTrigger {ChrTriggerType::Busy, ChrSecondsCustom, 0});
}

void CallHandlingRule::setTriggerNoAnswer(unsigned seconds)
{
    triggers.append(ChrTrigger {ChrTriggerType::NoAnswer, chrSecondsToType(seconds), seconds});
}

void CallHandlingRule::setTriggerAnyCall()
{
    triggers.append(ChrTrigger {ChrTriggerType::AnyCall, ChrSecondsCustom, 0});
}

void CallHandlingRule::setConditionPresence(const std::vector<eChrPresence> &presences)
{
    ChrCondition condition(ChrConditionType::Presence);
    condition.presences = QVector<eChrPresence>(presences.cbegin(), presences.cend());
    conditions.append(condition);
}

void CallHandlingRule::setConditionCallFrom(const std::vector<CallFromType> &sources)
{
    ChrCondition condition(ChrConditionType::CallFrom);
    condition.callFrom = QVector<CallFromType>(sources.cbegin(), sources.cend());
    conditions.append(condition);
}

void CallHandlingRule::setConditionDateRange(const std::string &from, const std::string &to)
{
    ChrCondition condition(ChrConditionType::DateRange);
    condition.dateRange = {QDate::fromString(QString::fromStdString(from), ChrDateFormat),
                           QDate::fromString(QString::fromStdString(to), ChrDateFormat)};
    conditions.append(condition);
}

void CallHandlingRule::setConditionTimeRange(const std::vector<std::pair<std::string, std::string>> &ranges)
{
    ChrCondition condition(ChrConditionType::TimeRanges);
    for (const auto &range : ranges)
        condition.timeRanges.append({QTime::fromString(QString::fromStdString(range.first), ChrTimeFormat),
                                     QTime::fromString(QString::fromStdString(range.second), ChrTimeFormat)});
    conditions.append(condition);
}

void CallHandlingRule::setConditionWeekDays(const std::vector<eWeekDays> &days)
{
    ChrCondition condition(ChrConditionType::WeekDays);
    condition.weekDays = QVector<eWeekDays>(days.cbegin(), days.cend());
    conditions.append(condition);
}

void CallHandlingRule::setConditionHolidays()
{
    conditions.append(ChrCondition(ChrConditionType::Holidays));
}

void CallHandlingRule::setConditionLocation(unsigned id)
{
    ChrCondition condition(ChrConditionType::Location);
    condition.location = id;
    conditions.append(condition);
}

void CallHandlingRule::setActionForwardTo(const std::string &phone)
{
    action.type = ChrActionType::ForwardTo;
    action.phone = QString::fromStdString(phone);
}

void CallHandlingRule::setActionForwardToVm(eFwdGreeting greeting, bool disconnect)
{
    action.type = ChrActionType::ForwardToVm;
    action.greeting = greeting;
    action.afterForwardToVm = disconnect ? ChrAfterForwardToVmAction::Disconnect : ChrAfterForwardToVmAction::Record;
}

void CallHandlingRule::setActionReject()
{
    action.type = ChrActionType::Reject;
}

void CallHandlingRule::setActionFindMe(const std::vector<boost::shared_ptr<ChrFindTryContact>> &tries,
                                       const boost::shared_ptr<ChrFindMeBad> &failure, bool provideUpdates)
{
    action.type = ChrActionType::FindMe;
    action.findMe.provideUpdates = provideUpdates;
    for (const boost::shared_ptr<ChrFindTryContact> &contact : tries) {
        // An absent try contact or destination part adds nothing.
        if (!contact)
            continue;
        ChrFindMeTryParams attempt;
        attempt.connectType = contact->getFindAsk();
        attempt.seconds = contact->getFindFor();
        attempt.secondsType = chrSecondsToType(attempt.seconds);
        if (const boost::shared_ptr<ChrFindToContact> to = contact->getFindToCnt()) {
            for (const boost::shared_ptr<ChrFindExt> &ext : to->getExts()) {
                if (!ext)
                    continue;
                ChrFindMeDestination destination;
                destination.type = ext->kind;
                if (ext->kind == eChrFindExt::Number)
                    destination.number = QString::fromStdString(ext->text);
                else if (ext->kind == eChrFindExt::PhoneId)
                    destination.phoneId = QString::fromStdString(ext->text);
                else if (ext->kind == eChrFindExt::Predefined)
                    destination.predefined = ext->predefinedPhone;
                attempt.destinations.append(destination);
            }
        }
        action.findMe.tries.append(attempt);
    }
    if (!failure)
        return;
    ChrActionBase &ifFailed = action.findMe.ifFailed;
    ifFailed.type = actionTypeFromBadType(failure->badType);
    if (ifFailed.type == ChrActionType::ForwardTo) {
        if (const auto forward = failure->getFwdTo())
            ifFailed.phone = QString::fromStdString(forward->value);
        else
            qWarning("setActionFindMe() broken ifFailed ForwardTo!");
    } else if (ifFailed.type == ChrActionType::ForwardToVm) {
        if (const auto voicemail = failure->getFwdVm()) {
            ifFailed.greeting = voicemail->greeting;
            ifFailed.afterForwardToVm =
                voicemail->disconnect ? ChrAfterForwardToVmAction::Disconnect : ChrAfterForwardToVmAction::Record;
        } else {
            qWarning("setActionFindMe() broken ifFailed ForwardToVm!");
            ifFailed.greeting = ActiveGreeting;
            ifFailed.afterForwardToVm = ChrAfterForwardToVmAction::Record;
        }
    }
}
