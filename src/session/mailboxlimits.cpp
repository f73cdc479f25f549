#include "session/mailboxlimits.h"

#include "csta/events/mailboxevents.h"

QString BasicMailLimits::toString() const
{
    return QStringLiteral("count(%1)").arg(count);
}

QString VoiceMailLimits::toString() const
{
    return QStringLiteral("mailBoxSize(%1) %2 %3")
        .arg(QString::number(mailBoxSize), QStringLiteral("length(%1)").arg(length), BasicMailLimits::toString());
}

QString FaxLimits::toString() const
{
    return QStringLiteral("maxPagesPerFax(%1) maxPagesTotal(%2) %3")
        .arg(QString::number(maxPagesPerFax), QString::number(maxPagesTotal), BasicMailLimits::toString());
}

QString GreetingLimits::toString() const
{
    return QStringLiteral("length(%1)").arg(length);
}

QString MailboxLimits::toString() const
{
    return QStringLiteral("fax(%1) voicemail(%2) greeting(%3) ownerId(%4)")
        .arg(fax.toString(), voicemail.toString(), greeting.toString(), ownerId);
}

MailboxLimits MailboxLimits::fromCsta(const MailboxLimitsParams &params)
{
    MailboxLimits limits;
    limits.voicemail.count = params.limitMsgCount;
    limits.voicemail.length = params.limitMsgLen;
    limits.voicemail.mailBoxSize = params.limitMailBoxSize;
    limits.greeting.length = params.limitGreetingLen;
    limits.fax.count = params.faxLimit;
    limits.fax.maxPagesPerFax = params.maxPagesPerFax;
    limits.fax.maxPagesTotal = params.maxPagesTotal;
    limits.ownerId = QString::fromStdString(params.ownerId);
    return limits;
}
