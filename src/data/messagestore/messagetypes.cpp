#include "data/messagestore/messagetypes.h"

#include <QStringList>

int recordingFlagToCsta(CallLogRecordingFlag flag)
{
    switch (flag) {
    case CallLogRecordingFlag::VoiceRecording:
        return 1;
    case CallLogRecordingFlag::Transcript:
        return 2;
    }
    return 0;
}

QString StringConverter<CallLogRecordingFlags>::toString(CallLogRecordingFlags flags)
{
    QStringList names;
    if (flags.testFlag(CallLogRecordingFlag::VoiceRecording))
        names.append(QStringLiteral("VoiceRecording"));
    if (flags.testFlag(CallLogRecordingFlag::Transcript))
        names.append(QStringLiteral("Transcript"));
    return names.isEmpty() ? QString() : names.join(QLatin1Char('&'));
}

CallLogRecordingFlags StringConverter<CallLogRecordingFlags>::fromString(const QString &text)
{
    CallLogRecordingFlags flags;
    if (text.isEmpty())
        return flags;
    for (const QString &piece : text.split(QLatin1Char('&'))) {
        if (piece == QLatin1String("VoiceRecording"))
            flags |= CallLogRecordingFlag::VoiceRecording;
        else if (piece == QLatin1String("Transcript"))
            flags |= CallLogRecordingFlag::Transcript;
    }
    return flags;
}
