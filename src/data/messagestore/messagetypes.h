#pragma once

#include "core/stringconverter.h"

#include <QFlags>
#include <QMetaType>
#include <QString>

// The small enumerations a message entry carries from neighbouring areas:
// call recordings and file transfer states.

enum class CallLogRecordingFlag : qint32 {
    VoiceRecording = 1,
    Transcript = 2,
};
Q_DECLARE_FLAGS(CallLogRecordingFlags, CallLogRecordingFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(CallLogRecordingFlags)

// The protocol's bit of a flag: 1 for VoiceRecording, 2 for Transcript, 0
// otherwise.
int recordingFlagToCsta(CallLogRecordingFlag flag);

// "VoiceRecording" and then "Transcript", joined with "&"; no flag gives a
// null text. Reading splits at "&"; unknown pieces add nothing.
template<>
struct StringConverter<CallLogRecordingFlags>
{
    static QString toString(CallLogRecordingFlags flags);
    static CallLogRecordingFlags fromString(const QString &text);
};

enum class FileDelivery : qint32 {
    None = 0,
    UploadRequest = 1,
    UploadProgress = 2,
    Uploaded = 3,
    UploadCanceled = 4,
    DownloadRequested = 5,
    DownloadProgress = 6,
    Downloaded = 7,
    DownloadDeclined = 8,
};

enum class FileStateFlag : qint32 {
    Imported = 256,
    Deleted = 512,
};
Q_DECLARE_FLAGS(FileStateFlags, FileStateFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(FileStateFlags)

// The transfer state and marks of a chat file; zero for a text message.
struct FileState
{
    FileDelivery delivery = FileDelivery::None;
    FileStateFlags flags;

    friend bool operator==(const FileState &a, const FileState &b)
    {
        return a.delivery == b.delivery && a.flags == b.flags;
    }
    friend bool operator!=(const FileState &a, const FileState &b) { return !(a == b); }
};

Q_DECLARE_METATYPE(CallLogRecordingFlags)
Q_DECLARE_METATYPE(FileState)
