#include "data/calls/callvalues.h"

#include "app/base/api/apiinfohandler.h"
#include "models/search/phonenumbertools.h"

#include <QDateTime>
#include <QStringList>

bool PhoneNumberTools::isSmsToNumberEnabled(const QString &text)
{
    return ApiFeatureTest::isEnabled(ApiFeature(43)) ? isPhoneNumber(text) : isExternalPhoneNumber(text);
}

bool MakeCall::isValid() const
{
    return PhoneNumberTools::isPhoneNumber(number);
}

bool MakeCall::hasNumber(const QString &other) const
{
    return PhoneNumberTools::isPhoneNumberEqual(number, other);
}

QString MakeCall::toString() const
{
    if (number.isEmpty())
        return QString();
    return number + QLatin1Char('&') + groupId;
}

QString callPartyBaseName(const CallInfo &call)
{
    switch (call.partyType) {
    case PartyType::ChatGroup:
    case PartyType::ConferenceChatGroup:
        return call.partyName;
    case PartyType::Agent:
        if (!call.partyName.isEmpty() && call.partyName != call.partyNumber)
            return QStringLiteral("%1 (%2)").arg(call.partyName, call.partyNumber);
        return call.partyNumber;
    default:
        break;
    }
    if (isConferenceCall(call.flags)) {
        if (call.partyNumber.startsWith(QLatin1String(CallAliases::ConferenceAlias))
            || call.partyNumber.startsWith(QLatin1String(CallAliases::ConferenceShortAlias)))
            return call.partyName;
        return QString::fromLatin1(CallAliases::ConferenceAlias);
    }
    return call.partyName;
}

void setCallState(CallInfo &call, CallState state, CallStateFlags flags)
{
    if (call.state == state && call.stateFlags == flags)
        return;
    if (state == CallState::Started || state == CallState::Waiting || state == CallState::Ringing) {
        call.startTime = call.connectionTime = QDateTime::currentSecsSinceEpoch();
    } else if (state == CallState::Connected && call.state != CallState::Connected
               && call.state != CallState::Retrieved) {
        call.connectionTime = QDateTime::currentSecsSinceEpoch();
    }
    call.state = state;
    call.stateFlags = flags;
}

void setCallFlags(CallInfo &call, quint64 flags)
{
    call.flags = (unsigned long)flags;
    call.specialType = specialCallTypeFromFlags(flags, call.specialType);
}

QList<int> ItemColumnsDifference<CallInfo>::operator()(const CallInfo &old, const CallInfo &now) const
{
    QList<int> columns;
    const auto add = [&columns](int column) {
        if (!columns.contains(column))
            columns.append(column);
    };
    const bool sameGlobalId = old.globalCallId == now.globalCallId;
    if (old.id != now.id)
        add(0);
    if (!sameGlobalId) {
        add(1);
        add(8);
        add(9);
    }
    if (old.direction != now.direction)
        add(2);
    if (old.state != now.state)
        add(3);
    if (old.stateFlags != now.stateFlags)
        add(4);
    if (old.audioState != now.audioState)
        add(5);
    if (old.recordingId != now.recordingId)
        add(6);
    if (old.recordingState != now.recordingState)
        add(7);
    if (old.specialType != now.specialType)
        add(10);
    if (old.availableActions != now.availableActions)
        add(11);
    if (old.partyId != now.partyId || old.partyType != now.partyType) {
        add(12);
        if (old.partyId != now.partyId)
            add(13);
        if (old.partyType != now.partyType)
            add(14);
        if (sameGlobalId) {
            add(8);
            add(9);
        }
    }
    if (old.partyNumber != now.partyNumber)
        add(15);
    if (callPartyBaseName(old) != callPartyBaseName(now))
        add(16);
    if (isConferenceCall(old.flags) != isConferenceCall(now.flags) || old.conferenceId != now.conferenceId)
        add(17);
    if (old.conferenceMute != now.conferenceMute)
        add(18);
    if (old.startTime != now.startTime || old.connectionTime != now.connectionTime)
        add(19);
    if (old.groupId != now.groupId)
        add(20);
    if (old.groupName != now.groupName)
        add(21);
    if (old.cad.accessId != now.cad.accessId)
        add(22);
    if (old.cad.templateId != now.cad.templateId)
        add(23);
    if (old.onMyDevice != now.onMyDevice)
        add(24);
    return columns;
}

QString partyFullName(const QString &name, const QString &number, const QString &extra,
                      PartyType type)
{
    QString result;
    if (type == PartyType::Agent)
        result = name;
    else if (!name.isEmpty() && name != number)
        result = QStringLiteral("%1 (%2)").arg(name, number); // One pass: "%2" in a name stays.
    else
        result = number;
    if (!extra.isEmpty())
        result += QStringLiteral(" [%1]").arg(extra);
    return result;
}

QString partyDisplayNameWithoutNumber(const QString &name, const QString &number,
                                      const QString &extra, PartyType type)
{
    if (type != PartyType::Agent && name == number)
        return extra;
    if (extra.isEmpty())
        return name;
    if (name.isEmpty())
        return extra;
    return QStringLiteral("%1 [%2]").arg(name, extra);
}
