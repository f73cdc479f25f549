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

// The stored names: "Undefined" for 0, "FileUploadRequested" ...
// "FileDownloadDeclined" for 1 to 8. Reading compares exactly; any other
// text gives 0.
template<>
struct StringConverter<FileDelivery>
{
    static QString toString(FileDelivery delivery);
    static FileDelivery fromString(const QString &text);
};

// "FileImported", "FileDeleted"; exact texts only, 0 for any other.
template<>
struct StringConverter<FileStateFlag>
{
    static QString toString(FileStateFlag flag);
    static FileStateFlag fromString(const QString &text);
};

// The names of the set flags joined by "|" (an empty text for none);
// reading splits at "|", unknown pieces add nothing.
template<>
struct StringConverter<FileStateFlags>
{
    static QString toString(FileStateFlags flags);
    static FileStateFlags fromString(const QString &text);
};

// The transfer state's text, "&", the flags' text. An empty text reads as
// the zero state; a text without "&" is the older single-value form: a
// transfer state name, or else a set of flags.
template<>
struct StringConverter<FileState>
{
    static QString toString(const FileState &state);
    static FileState fromString(const QString &text);
};

Q_DECLARE_METATYPE(CallLogRecordingFlags)
Q_DECLARE_METATYPE(FileDelivery)
Q_DECLARE_METATYPE(FileStateFlag)
Q_DECLARE_METATYPE(FileState)
