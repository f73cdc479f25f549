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

namespace {

const char *const fileDeliveryNames[] = {
    "Undefined",          "FileUploadRequested",   "FileUploadProgress",   "FileUploaded",
    "FileUploadCanceled", "FileDownloadRequested", "FileDownloadProgress", "FileDownloaded",
    "FileDownloadDeclined",
};
constexpr int fileDeliveryCount = int(sizeof(fileDeliveryNames) / sizeof(fileDeliveryNames[0]));

} // namespace

QString StringConverter<FileDelivery>::toString(FileDelivery delivery)
{
    const int value = int(delivery);
    return QString::fromLatin1(fileDeliveryNames[value > 0 && value < fileDeliveryCount ? value : 0]);
}

FileDelivery StringConverter<FileDelivery>::fromString(const QString &text)
{
    for (int value = 1; value < fileDeliveryCount; ++value) {
        if (text == QLatin1String(fileDeliveryNames[value]))
            return FileDelivery(value);
    }
    return FileDelivery::None;
}

QString StringConverter<FileStateFlag>::toString(FileStateFlag flag)
{
    switch (flag) {
    case FileStateFlag::Imported:
        return QStringLiteral("FileImported");
    case FileStateFlag::Deleted:
        return QStringLiteral("FileDeleted");
    }
    return QString();
}

FileStateFlag StringConverter<FileStateFlag>::fromString(const QString &text)
{
    if (text == QLatin1String("FileImported"))
        return FileStateFlag::Imported;
    if (text == QLatin1String("FileDeleted"))
        return FileStateFlag::Deleted;
    return FileStateFlag(0);
}

QString StringConverter<FileStateFlags>::toString(FileStateFlags flags)
{
    QStringList names;
    for (FileStateFlag flag : {FileStateFlag::Imported, FileStateFlag::Deleted}) {
        if (flags.testFlag(flag))
            names.append(StringConverter<FileStateFlag>::toString(flag));
    }
    return names.join(QLatin1Char('|'));
}

FileStateFlags StringConverter<FileStateFlags>::fromString(const QString &text)
{
    FileStateFlags flags;
    if (text.isEmpty())
        return flags;
    for (const QString &piece : text.split(QLatin1Char('|')))
        flags |= StringConverter<FileStateFlag>::fromString(piece);
    return flags;
}

QString StringConverter<FileState>::toString(const FileState &state)
{
    return StringConverter<FileDelivery>::toString(state.delivery) + QLatin1Char('&')
           + StringConverter<FileStateFlags>::toString(state.flags);
}

FileState StringConverter<FileState>::fromString(const QString &text)
{
    FileState state;
    if (text.isEmpty())
        return state;
    const int split = text.indexOf(QLatin1Char('&'));
    if (split < 0) {
        state.delivery = StringConverter<FileDelivery>::fromString(text);
        if (state.delivery == FileDelivery::None)
            state.flags = StringConverter<FileStateFlags>::fromString(text);
        return state;
    }
    state.delivery = StringConverter<FileDelivery>::fromString(text.left(split));
    state.flags = StringConverter<FileStateFlags>::fromString(text.mid(split + 1));
    return state;
}
