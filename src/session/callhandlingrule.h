#pragma once

#include "csta/rules/chrparts.h"

#include <QDate>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QTime>
#include <QVector>

#include <boost/shared_ptr.hpp>

#include <string>
#include <utility>
#include <vector>

class ChrFindMeBad;
class ChrFindTryContact;

// Which rules a rule request or signal is about.
enum class RuleType : qint32 {
    CallHandling = 0,
    Notification = 1,
};

// What the user's rules share: the PBX's id, the switch, the order number
// and the name. Records are plain values; clone() copies the dynamic type.
class Rule
{
public:
    virtual ~Rule() = default;
    virtual Rule *clone() const = 0;
    // The name is not empty.
    virtual bool isValid() const;
    // Name, enabled and number; the id is never compared.
    virtual bool isEqual(const Rule &other) const;

    void setId(const std::string &id) { this->id = QString::fromStdString(id); }
    void setName(const std::string &name) { this->name = QString::fromStdString(name); }
    void setEnabled(bool enabled) { this->enabled = enabled; }
    // The PBX's numbers are 16 bits wide.
    void setNumber(unsigned short number) { this->number = number; }

    QString id;
    bool enabled = false;
    quint32 number = 0;
    QString name;
};

enum ChrSecondsType : qint32 {
    ChrSeconds7 = 0,
    ChrSeconds15 = 1,
    ChrSeconds20 = 2,
    ChrSeconds30 = 3,
    ChrSecondsCustom = 4,
};
constexpr unsigned ChrSecondsDefault = 7;

enum class ChrTriggerType : qint32 { Busy = 0, NoAnswer = 1, AnyCall = 2 };
enum class ChrConditionType : qint32 {
    Presence = 0,
    CallFrom = 1,
    DateRange = 2,
    TimeRanges = 3,
    WeekDays = 4,
    Holidays = 5,
    Location = 6,
};
enum class ChrActionType : qint32 { ForwardTo = 0, ForwardToVm = 1, FindMe = 2, Reject = 3 };
enum class ChrAfterForwardToVmAction : qint32 { Record = 0, Disconnect = 1 };

// 7, 15, 20 and 30 are their own choices; any other number is custom.
ChrSecondsType chrSecondsToType(unsigned seconds);
// "ForwardTo", "ForwardToVm", "FindMe", "Reject"; empty for another value.
QString chrActionTypeToStr(ChrActionType type);
// Forward-to, voicemail, reject; every other kind counts as voicemail.
ChrActionType actionTypeFromBadType(eBadType type);

struct ChrTrigger
{
    ChrTriggerType type = ChrTriggerType::AnyCall;
    ChrSecondsType secondsType = ChrSecondsCustom;
    quint32 seconds = 0;
};

struct ChrCondition
{
    ChrCondition() = default;
    explicit ChrCondition(ChrConditionType type) : type(type) {}

    bool isValid() const;
    bool equal(const ChrCondition &other) const;
    // Lists find a condition by its type.
    bool operator==(const ChrCondition &other) const { return type == other.type; }

    quint32 location = 0;
    ChrConditionType type = ChrConditionType::Presence;
    QVector<eChrPresence> presences;
    QVector<CallFromType> callFrom;
    QPair<QDate, QDate> dateRange;
    QVector<QPair<QTime, QTime>> timeRanges;
    QVector<eWeekDays> weekDays;
};

struct ChrActionBase
{
    bool isValid() const;
    bool equal(const ChrActionBase &other) const;

    ChrActionType type = ChrActionType::ForwardToVm;
    QString phone;
    eFwdGreeting greeting = ActiveGreeting;
    ChrAfterForwardToVmAction afterForwardToVm = ChrAfterForwardToVmAction::Record;
};

struct ChrFindMeDestination
{
    bool isValid() const;
    bool equal(const ChrFindMeDestination &other) const;

    eChrFindExt type = eChrFindExt::Number;
    QString number;
    QString phoneId;
    eChrPredefPhone predefined = BoundPhone;
};

struct ChrFindMeTryParams
{
    bool isValid() const;
    bool equal(const ChrFindMeTryParams &other) const;

    QList<ChrFindMeDestination> destinations;
    ChrSecondsType secondsType = ChrSeconds7;
    quint32 seconds = 7;
    eChrConnectType connectType = Immediately;
};

struct ChrFindMeParams
{
    bool isValid() const;
    bool equal(const ChrFindMeParams &other) const;

    QList<ChrFindMeTryParams> tries;
    ChrActionBase ifFailed;
    bool provideUpdates = false;
};

struct ChrAction : ChrActionBase
{
    bool isValid() const;

    ChrFindMeParams findMe;
};

// One call-handling rule: when it applies (triggers and conditions) and
// what the PBX then does with the call. Built from the PBX's rule
// document through the setters, one call per element, each appending or
// overwriting.
class CallHandlingRule : public Rule
{
public:
    CallHandlingRule *clone() const override { return new CallHandlingRule(*this); }
    bool isValid() const override;
    bool isEqual(const Rule &other) const override;

    // One or two triggers, and never AnyCall beside another.
    bool isTriggersValid() const;
    bool isConditionsValid() const;
    bool equalTriggers(const QList<ChrTrigger> &other) const;
    bool equalConditions(const QList<ChrCondition> &other) const;
    bool equalAction(const ChrAction &other) const;

    void setDisplayCallerId(bool on) { displayCallerId = on; }
    void setTriggerBusy();
    void setTriggerNoAnswer(unsigned seconds);
    void setTriggerAnyCall();
    void setConditionPresence(const std::vector<eChrPresence> &presences);
    void setConditionCallFrom(const std::vector<CallFromType> &sources);
    // "M/d/yyyy"; a text that does not parse is an open end.
    void setConditionDateRange(const std::string &from, const std::string &to);
    // "HH:mm"; a text that does not parse is an invalid time.
    void setConditionTimeRange(const std::vector<std::pair<std::string, std::string>> &ranges);
    void setConditionWeekDays(const std::vector<eWeekDays> &days);
    void setConditionHolidays();
    void setConditionLocation(unsigned id);
    void setActionForwardTo(const std::string &phone);
    void setActionForwardToVm(eFwdGreeting greeting, bool disconnect);
    void setActionReject();
    void setActionFindMe(const std::vector<boost::shared_ptr<ChrFindTryContact>> &tries,
                         const boost::shared_ptr<ChrFindMeBad> &failure, bool provideUpdates);

    bool displayCallerId = false;
    QList<ChrTrigger> triggers;
    QList<ChrCondition> conditions;
    ChrAction action;
};

using CallHandlingRules = QList<CallHandlingRule>;

extern const QString ChrTimeFormat; // "HH:mm"
extern const QString ChrDateFormat; // "M/d/yyyy"

Q_DECLARE_METATYPE(RuleType)
Q_DECLARE_METATYPE(CallHandlingRule)
Q_DECLARE_METATYPE(CallHandlingRules)
