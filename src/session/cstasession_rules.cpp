// The user's call-handling rules: the list loaded from the PBX, the add,
// update and delete requests of the rule editor, the PBX's rule events that
// change the list, and the conversion between a rule and its document.

#include "session/cstasession.h"

#include "csta/api/cstawrapper.h"
#include "csta/events/ruleevents.h"
#include "csta/messages/rulerequests.h"
#include "csta/rules/chrbuilders.h"
#include "csta/rules/chrtraverse.h"

#include <QMutexLocker>

#include <boost/bind/bind.hpp>

namespace {

void logRule(const char *prefix, const CallHandlingRule &rule)
{
    qDebug("%s id(%s) name(%s) enabled(%i) number(%i) displayCallId(%i); triggers(%i) conditions(%i) action(%s)",
           prefix, qPrintable(rule.id), qPrintable(rule.name), int(rule.enabled), int(rule.number),
           int(rule.displayCallerId), int(rule.triggers.size()), int(rule.conditions.size()),
           qPrintable(chrActionTypeToStr(rule.action.type)));
}

std::string utf8(const QString &text)
{
    return text.toStdString();
}

RuleNodePtr createChrTriggerData(const ChrTrigger &trigger)
{
    switch (trigger.type) {
    case ChrTriggerType::Busy: return createTrBusyData();
    case ChrTriggerType::NoAnswer: return createTrNoAnswerData(trigger.seconds);
    case ChrTriggerType::AnyCall: return createTrAnyCallData();
    }
    return RuleNodePtr();
}

RuleNodePtr createChrTriggersData(const QList<ChrTrigger> &triggers)
{
    RuleNodeList parts;
    for (const ChrTrigger &trigger : triggers)
        if (RuleNodePtr part = createChrTriggerData(trigger))
            parts.push_back(part);
    return createTriggers(parts);
}

RuleNodePtr createChrConditionData(const ChrCondition &condition)
{
    switch (condition.type) {
    case ChrConditionType::Presence:
        return createCndPresenceData(std::vector<eChrPresence>(condition.presences.cbegin(), condition.presences.cend()));
    case ChrConditionType::CallFrom:
        return createCndCallFromData(std::vector<CallFromType>(condition.callFrom.cbegin(), condition.callFrom.cend()));
    case ChrConditionType::DateRange:
        return createCndDateRangeData(utf8(condition.dateRange.first.toString(ChrDateFormat)),
                                      utf8(condition.dateRange.second.toString(ChrDateFormat)));
    case ChrConditionType::TimeRanges: {
        std::vector<std::pair<std::string, std::string>> spans;
        for (const auto &range : condition.timeRanges)
            spans.emplace_back(utf8(range.first.toString(ChrTimeFormat)), utf8(range.second.toString(ChrTimeFormat)));
        return createCndTimeDayData(spans);
    }
    case ChrConditionType::WeekDays:
        return createCndDaysWeekData(std::vector<eWeekDays>(condition.weekDays.cbegin(), condition.weekDays.cend()));
    case ChrConditionType::Holidays: return createCndHolidaysData();
    case ChrConditionType::Location: return createCndLocationData(condition.location);
    }
    return RuleNodePtr();
}

RuleNodePtr createChrConditionsData(const QList<ChrCondition> &conditions)
{
    RuleNodeList parts;
    for (const ChrCondition &condition : conditions)
        if (RuleNodePtr part = createChrConditionData(condition))
            parts.push_back(part);
    return createConditions(parts);
}

RuleNodePtr createChrFindMeDestination(const ChrFindMeDestination &destination)
{
    switch (destination.type) {
    case eChrFindExt::Number: return createActFindExt(utf8(destination.number));
    case eChrFindExt::PhoneId: return createActFindId(utf8(destination.phoneId));
    case eChrFindExt::Predefined: return createActFindAssigned(destination.predefined);
    case eChrFindExt::All: return createActFindAll(true);
    }
    return RuleNodePtr();
}

RuleNodeList createChrFindMeDestinations(const QList<ChrFindMeDestination> &destinations)
{
    RuleNodeList parts;
    for (const ChrFindMeDestination &destination : destinations)
        if (RuleNodePtr part = createChrFindMeDestination(destination))
            parts.push_back(part);
    return parts;
}

RuleNodePtr createChrFindMeTryData(const ChrFindMeTryParams &attempt)
{
    return createActFindTryCnt(createActFindTo(createChrFindMeDestinations(attempt.destinations)),
                               createActFindFor(attempt.seconds), createActFindAsk(attempt.connectType));
}

RuleNodeList createChrFindMeTryDatas(const QList<ChrFindMeTryParams> &tries)
{
    RuleNodeList parts;
    for (const ChrFindMeTryParams &attempt : tries)
        parts.push_back(createChrFindMeTryData(attempt));
    return parts;
}

// A find-me fallback has no plan of its own: it gives no part.
RuleNodePtr createChrActionData(const ChrActionBase &action)
{
    switch (action.type) {
    case ChrActionType::ForwardTo: return createActFwdToData(utf8(action.phone));
    case ChrActionType::ForwardToVm:
        return createActFwdVmData(action.greeting, action.afterForwardToVm == ChrAfterForwardToVmAction::Disconnect);
    case ChrActionType::Reject: return createActFindMeRejected();
    case ChrActionType::FindMe: break;
    }
    return RuleNodePtr();
}

RuleNodePtr createChrFindMeActionData(const ChrAction &action)
{
    return createActFindMeData(createChrFindMeTryDatas(action.findMe.tries),
                               createActFindMeBadData(createChrActionData(action.findMe.ifFailed)),
                               action.findMe.provideUpdates);
}

RuleNodePtr createChrActionsData(const ChrAction &action)
{
    const RuleNodePtr part =
        action.type == ChrActionType::FindMe ? createChrFindMeActionData(action) : createChrActionData(action);
    return createActions(part ? RuleNodeList {part} : RuleNodeList());
}

} // namespace

// ---- Conversion (any thread) ----

CallHandlingRule CstaSession::callHandlingRuleFromCsta(const boost::shared_ptr<RuleDataInfo> &document)
{
    using namespace boost::placeholders;
    CallHandlingRule rule;
    CallHandlingRule *r = &rule;
    const ChrTraverse visitor(
        boost::bind(&Rule::setId, r, _1), boost::bind(&Rule::setName, r, _1), boost::bind(&Rule::setEnabled, r, _1),
        [r](unsigned int number) { r->setNumber(static_cast<unsigned short>(number)); },
        boost::bind(&CallHandlingRule::setDisplayCallerId, r, _1), boost::bind(&CallHandlingRule::setTriggerBusy, r),
        boost::bind(&CallHandlingRule::setTriggerNoAnswer, r, _1),
        boost::bind(&CallHandlingRule::setTriggerAnyCall, r),
        boost::bind(&CallHandlingRule::setConditionPresence, r, _1),
        boost::bind(&CallHandlingRule::setConditionCallFrom, r, _1),
        boost::bind(&CallHandlingRule::setConditionDateRange, r, _1, _2),
        boost::bind(&CallHandlingRule::setConditionTimeRange, r, _1),
        boost::bind(&CallHandlingRule::setConditionWeekDays, r, _1),
        boost::bind(&CallHandlingRule::setConditionHolidays, r),
        boost::bind(&CallHandlingRule::setConditionLocation, r, _1),
        boost::bind(&CallHandlingRule::setActionForwardTo, r, _1),
        boost::bind(&CallHandlingRule::setActionForwardToVm, r, _1, _2),
        boost::bind(&CallHandlingRule::setActionFindMe, r, _1, _2, _3), boost::bind(&CallHandlingRule::setActionReject, r));
    traverseChr(document, visitor);
    return rule;
}

boost::shared_ptr<RuleDataInfo> CstaSession::createChrData(const CallHandlingRule &rule)
{
    // The PBX gives the ids: the document carries none.
    return createChr(std::string(), rule.enabled, static_cast<unsigned short>(rule.number), utf8(rule.name),
                     rule.displayCallerId, createChrTriggersData(rule.triggers),
                     createChrConditionsData(rule.conditions), createChrActionsData(rule.action));
}

// ---- The list ----

CallHandlingRules CstaSession::callHandlingRules() const
{
    QMutexLocker locker(&m_mutex);
    return m_callHandlingRules;
}

int CstaSession::callHandlingRuleIndex(const QString &id) const
{
    QMutexLocker locker(&m_mutex);
    for (int i = 0; i < m_callHandlingRules.size(); ++i)
        if (m_callHandlingRules.at(i).id == id)
            return i;
    return -1;
}

void CstaSession::loadCallHandlingRules()
{
    qDebug("loadCallHandlingRules()");
    AsyncResponseCallback callback = answerTo(&CstaSession::loadCallHandlingRulesAsync);
    m_csta->CstaAsyncGetChrList(callback);
}

// Worker thread.
void CstaSession::loadCallHandlingRulesAsync(_AsyncResponseParams &answer)
{
    if (!answer.response)
        return;
    if (answer.response->isError) {
        handleError(CategoryErrorType::CallHandlingRules, QString::fromStdString(answer.response->errorText));
        return;
    }
    const auto *response = dynamic_cast<const GetRuleListResponse *>(answer.response);
    if (!response)
        return;
    qDebug("loadCallHandlingRulesAsync() rules - %zu", response->rules.size());
    {
        QMutexLocker locker(&m_mutex);
        for (const RuleNodePtr &document : response->rules) {
            const CallHandlingRule rule = callHandlingRuleFromCsta(document);
            logRule("loadCallHandlingRulesAsync()", rule);
            if (!rule.isValid()) {
                qWarning("\trule is not valid!");
                continue;
            }
            if (callHandlingRuleIndex(rule.id) >= 0) {
                qWarning("\trule with id(%s) exists!", qPrintable(rule.id));
                continue;
            }
            m_callHandlingRules.append(rule);
        }
        notifyCallHandlingRules(true);
    }
    // The readiness check runs where the load runs.
    QMetaObject::invokeMethod(this, [this] { checkDataReceived(); }, Qt::QueuedConnection);
}

// ---- Requests (GUI thread; results on the worker thread) ----

void CstaSession::addRule(const Rule *rule, RuleType type)
{
    if (type == RuleType::CallHandling)
        addCallHandlingRuleImpl(rule);
    else if (type == RuleType::Notification)
        addNotificationRuleImpl(rule);
}

void CstaSession::updateRule(const Rule *rule, RuleType type)
{
    if (type == RuleType::CallHandling)
        updateCallHandlingRuleImpl(rule);
    else if (type == RuleType::Notification)
        updateNotificationRuleImpl(rule);
}

void CstaSession::deleteRule(const QString &id, RuleType type)
{
    if (type == RuleType::CallHandling)
        deleteCallHandlingRuleImpl(id);
    else if (type == RuleType::Notification)
        deleteNotificationRuleImpl(id);
}

void CstaSession::addCallHandlingRuleImpl(const Rule *rule)
{
    const auto *chr = dynamic_cast<const CallHandlingRule *>(rule);
    if (!chr || !chr->isValid()) {
        qWarning("addCallHandlingRule() rule is invalid!");
        return;
    }
    qDebug("addCallHandlingRule() name(%s) enabled(%i) number(%i); triggers(%i) conditions(%i) action(%s)",
           qPrintable(chr->name), int(chr->enabled), int(chr->number), int(chr->triggers.size()),
           int(chr->conditions.size()), qPrintable(chrActionTypeToStr(chr->action.type)));
    AsyncResponseCallback callback = answerTo(&CstaSession::addCallHandlingRuleAsync);
    m_csta->CstaAsyncAddChr(createChrData(*chr), callback);
}

void CstaSession::updateCallHandlingRuleImpl(const Rule *rule)
{
    const auto *chr = dynamic_cast<const CallHandlingRule *>(rule);
    if (!chr) {
        qWarning("updateCallHandlingRule() rule is invalid!");
        return;
    }
    if (callHandlingRuleIndex(chr->id) < 0) {
        qWarning("updateCallHandlingRule() no rule with id(%s)!", qPrintable(chr->id));
        return;
    }
    qDebug("updateCallHandlingRule() id(%s) name(%s) enabled(%i) number(%i); triggers(%i) conditions(%i) action(%s)",
           qPrintable(chr->id), qPrintable(chr->name), int(chr->enabled), int(chr->number),
           int(chr->triggers.size()), int(chr->conditions.size()), qPrintable(chrActionTypeToStr(chr->action.type)));
    AsyncResponseCallback callback = answerTo(&CstaSession::updateCallHandlingRuleAsync);
    m_csta->CstaAsyncUpdateChr(chr->id.toStdWString(), createChrData(*chr), callback);
}

void CstaSession::deleteCallHandlingRuleImpl(const QString &id)
{
    if (callHandlingRuleIndex(id) < 0) {
        qWarning("deleteCallHandlingRule() no rule with id(%s)!", qPrintable(id));
        return;
    }
    qDebug("deleteCallHandlingRule(%s)", qPrintable(id));
    AsyncResponseCallback callback = answerTo(&CstaSession::deleteCallHandlingRuleAsync);
    m_csta->CstaAsyncDeleteChr(id.toStdWString(), callback);
}

// Worker thread.
void CstaSession::addCallHandlingRuleAsync(_AsyncResponseParams &answer)
{
    if (handleGeneralResponseError(CategoryErrorType::CallHandlingRules, answer)) {
        emit callHandlingRuleError();
        return;
    }
    const auto *response = dynamic_cast<const AddRuleResponse *>(answer.response);
    const QString id = response ? QString::fromStdWString(response->ruleId) : QString();
    qDebug("%s(%s)", "addCallHandlingRuleAsync", qPrintable(id));
    if (callHandlingRuleIndex(id) >= 0)
        qWarning("%s()) rule with id(%s) already exists!", "addCallHandlingRuleAsync", qPrintable(id));
}

// Worker thread.
void CstaSession::updateCallHandlingRuleAsync(_AsyncResponseParams &answer)
{
    if (handleGeneralResponseError(CategoryErrorType::CallHandlingRules, answer))
        emit callHandlingRuleError();
}

// Worker thread.
void CstaSession::deleteCallHandlingRuleAsync(_AsyncResponseParams &answer)
{
    if (handleGeneralResponseError(CategoryErrorType::CallHandlingRules, answer))
        emit callHandlingRuleError();
}

// ---- Voicemail-notification rules ----

int CstaSession::notificationRuleIndex(const QString &id) const
{
    QMutexLocker locker(&m_mutex);
    for (int i = 0; i < m_notificationRules.size(); ++i)
        if (m_notificationRules.at(i).id == id)
            return i;
    return -1;
}

void CstaSession::addNotificationRuleImpl(const Rule *rule)
{
    const auto *ntf = dynamic_cast<const NtfRule *>(rule);
    if (!ntf || !ntf->isValid()) {
        qWarning("addNotificationRule() rule is invalid!");
        return;
    }
    qDebug("addNotificationRule() name(%s) enabled(%i) number(%i)", qPrintable(ntf->name), int(ntf->enabled),
           int(ntf->number));
    AsyncResponseCallback callback = answerTo(&CstaSession::addNotificationRuleAsync);
    m_csta->CstaAsyncAddVmNtf(ntf->toCsta(), callback);
}

void CstaSession::updateNotificationRuleImpl(const Rule *rule)
{
    const auto *ntf = dynamic_cast<const NtfRule *>(rule);
    if (!ntf) {
        qWarning("updateNotificationRule() rule is invalid!");
        return;
    }
    if (notificationRuleIndex(ntf->id) < 0) {
        qWarning("updateNotificationRule() no rule with id(%s)!", qPrintable(ntf->id));
        return;
    }
    qDebug("updateNotificationRule() id(%s) name(%s) enabled(%i) number(%i)", qPrintable(ntf->id),
           qPrintable(ntf->name), int(ntf->enabled), int(ntf->number));
    AsyncResponseCallback callback = answerTo(&CstaSession::updateNotificationRuleAsync);
    m_csta->CstaAsyncUpdateVmNtf(ntf->id.toStdWString(), ntf->toCsta(), callback);
}

void CstaSession::deleteNotificationRuleImpl(const QString &id)
{
    if (notificationRuleIndex(id) < 0) {
        qWarning("deleteNotificationRule() no rule with id(%s)!", qPrintable(id));
        return;
    }
    qDebug("deleteNotificationRule(%s)", qPrintable(id));
    AsyncResponseCallback callback = answerTo(&CstaSession::deleteNotificationRuleAsync);
    m_csta->CstaAsyncDeleteVmNtf(id.toStdWString(), callback);
}

// Worker thread.
void CstaSession::addNotificationRuleAsync(_AsyncResponseParams &answer)
{
    if (handleGeneralResponseError(CategoryErrorType::VoiceMailNotificationRules, answer)) {
        emit notificationRuleError();
        return;
    }
    const auto *response = dynamic_cast<const AddRuleResponse *>(answer.response);
    const QString id = response ? QString::fromStdWString(response->ruleId) : QString();
    qDebug("%s(%s)", "addNotificationRuleAsync", qPrintable(id));
    if (notificationRuleIndex(id) >= 0)
        qWarning("%s() rule with id(%s) already exists!", "addNotificationRuleAsync", qPrintable(id));
}

// Worker thread.
void CstaSession::updateNotificationRuleAsync(_AsyncResponseParams &answer)
{
    if (handleGeneralResponseError(CategoryErrorType::VoiceMailNotificationRules, answer))
        emit notificationRuleError();
}

// Worker thread.
void CstaSession::deleteNotificationRuleAsync(_AsyncResponseParams &answer)
{
    if (handleGeneralResponseError(CategoryErrorType::VoiceMailNotificationRules, answer))
        emit notificationRuleError();
}

// ---- Rule events (worker thread) ----

void CstaSession::callHandlingRuleUpdatedAsync(const RuleChangedParams &params)
{
    const CallHandlingRule rule = callHandlingRuleFromCsta(params.rule);
    logRule("callHandlingRuleUpdatedAsync()", rule);
    if (!rule.isValid()) {
        qWarning("\trule is not valid!");
        return;
    }
    QMutexLocker locker(&m_mutex);
    const int index = callHandlingRuleIndex(rule.id);
    if (index < 0) {
        qDebug("\tnew rule");
        m_callHandlingRules.append(rule);
        emit callHandlingRuleAdded(rule.id, rule);
        return;
    }
    qDebug("\trule update:");
    CallHandlingRule &stored = m_callHandlingRules[index];
    if (stored.name != rule.name) {
        qDebug("\tname changed");
        stored.name = rule.name;
        emit callHandlingRuleNameChanged(rule.id, rule.name);
    }
    if (stored.enabled != rule.enabled) {
        qDebug("\tenabled changed");
        stored.enabled = rule.enabled;
        emit callHandlingRuleEnableChanged(rule.id, rule.enabled);
    }
    if (stored.number != rule.number) {
        qDebug("\tnumber changed");
        stored.number = rule.number;
        emit callHandlingRulesNumbersChanged({{rule.id, unsigned(rule.number)}});
    }
    if (!stored.isEqual(rule)) {
        qDebug("\tproperties changed");
        stored = rule;
        emit callHandlingRuleChanged(rule.id, stored);
    }
}

void CstaSession::callHandlingRuleDeletedAsync(const RuleDeletedParams &params)
{
    const QString id = QString::fromStdString(params.ruleId);
    QMutexLocker locker(&m_mutex);
    const int index = callHandlingRuleIndex(id);
    if (index < 0) {
        qWarning("callHandlingRuleDeletedAsync() no rule with id(%s)!!", qPrintable(id));
        return;
    }
    qDebug("callHandlingRuleDeletedAsync(%s)", qPrintable(id));
    m_callHandlingRules.removeAt(index);
    emit callHandlingRuleDeleted(id);
}
