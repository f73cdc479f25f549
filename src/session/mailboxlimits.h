#pragma once

#include <QMetaType>
#include <QString>

struct MailboxLimitsParams;

// The caps the PBX puts on one mailbox, as the PBX gives them (no unit
// conversion): messages, message and greeting lengths, box size, fax pages.
// As much of the mailbox service's value as the session fills.
struct BasicMailLimits
{
    qint32 count = 0;
    QString toString() const; // "count(%1)"
};

struct VoiceMailLimits : BasicMailLimits
{
    qint64 length = 0;
    qint64 mailBoxSize = 0;
    QString toString() const; // "mailBoxSize(%1) length(..) count(..)"
};

struct FaxLimits : BasicMailLimits
{
    qint32 maxPagesPerFax = 0;
    qint32 maxPagesTotal = 0;
    QString toString() const; // "maxPagesPerFax(%1) maxPagesTotal(%2) count(..)"
};

struct GreetingLimits
{
    qint64 length = 0;
    QString toString() const; // "length(%1)"
};

struct MailboxLimits
{
    VoiceMailLimits voicemail;
    GreetingLimits greeting;
    FaxLimits fax;
    QString ownerId;

    bool isEmpty() const { return ownerId.isEmpty(); }
    // "fax(%1) voicemail(%2) greeting(%3) ownerId(%4)"
    QString toString() const;
    static MailboxLimits fromCsta(const MailboxLimitsParams &params);
};

Q_DECLARE_METATYPE(MailboxLimits)
