#include "session/calllogrecord.h"

#include "csta/events/calllogevents.h"

#include <QDateTime>

namespace {

QString text(const std::string &value)
{
    return QString::fromStdString(value);
}

qint64 seconds(const std::string &value)
{
    bool ok = false;
    const qint64 number = QString::fromStdString(value).toLongLong(&ok);
    return ok ? number : 0;
}

} // namespace

CallLogRecord CallLogRecord::fromCsta(const LogRecord &record)
{
    CallLogRecord out;
    out.id = text(record.recordId);
    out.startTime = seconds(record.connectTimestamp);
    const qint64 end = seconds(record.disconnectTimestamp);
    out.duration = end > out.startTime ? qint32(end - out.startTime) : 0;
    out.outgoing = record.direction == CallDirectionOutgoing;
    out.missed = record.missed;
    out.globalCallId = text(record.gcid);
    out.fromLeg = record.legFrom;
    out.toLeg = record.legTo;
    out.recordingId = record.crid;
    out.recordingKivId = record.crNodeId;
    out.recordingFlags = int(record.recordingFlags & 3u);
    out.sentiment = int(record.sentiment);
    out.mailFaxGlobalId = text(record.gmId);
    out.mailFaxType = int(record.gmType);
    out.partyNumber = text(out.outgoing ? record.originalCalledPartyNo : record.callingPartyNo);
    if (out.partyNumber.isEmpty())
        out.partyNumber = text(record.extension);
    const QString fullName = (text(record.firstName) + QLatin1Char(' ') + text(record.lastName)).trimmed();
    out.partyName = fullName.isEmpty() ? text(record.callerName) : fullName;
    out.partyId = text(record.partyId);
    out.partyType = out.partyId.isEmpty() ? PartyType::Unknown : PartyType::User;
    if (out.partyId.isEmpty())
        out.partyId = out.partyNumber;
    out.serviceName = text(record.serviceName);
    out.serviceExtension = text(record.serviceExtension);
    return out;
}

QString CallLogRecord::description() const
{
    return QStringLiteral("id(") + id + QStringLiteral(") start(")
           + QDateTime::fromSecsSinceEpoch(startTime).toString(Qt::ISODate) + QStringLiteral(") duration(")
           + QString::number(duration) + QStringLiteral(") number(") + partyNumber + QLatin1Char(')');
}

bool operator==(const CallLogRecord &a, const CallLogRecord &b)
{
    return a.id == b.id && a.startTime == b.startTime && a.duration == b.duration && a.outgoing == b.outgoing
           && a.missed == b.missed && a.globalCallId == b.globalCallId && a.fromLeg == b.fromLeg
           && a.toLeg == b.toLeg && a.recordingId == b.recordingId && a.recordingKivId == b.recordingKivId
           && a.recordingFlags == b.recordingFlags && a.sentiment == b.sentiment
           && a.mailFaxGlobalId == b.mailFaxGlobalId && a.mailFaxType == b.mailFaxType
           && a.partyName == b.partyName && a.partyNumber == b.partyNumber && a.partyId == b.partyId
           && a.partyType == b.partyType && a.serviceName == b.serviceName
           && a.serviceExtension == b.serviceExtension;
}
