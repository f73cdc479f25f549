#pragma once

// The records of downloads in parts (voicemail, greeting, chat file) that a
// Connector keeps while parts arrive: the invoke id of the part request in
// flight, the temporary file that receives the content, the caller's
// progress callback and what is being downloaded.

#include "csta/messages/receivemessages.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <fstream>
#include <string>

// The most parts one download accepts, and the most bytes it writes. The
// PBX sends parts of 10 to 100 KiB; what goes beyond is not a real download.
constexpr int MaxReceiveParts = 100000;
constexpr std::uint64_t MaxReceiveBytes = std::uint64_t(4) << 30;

struct ReceiveFileState
{
    int invokeId = -1;
    std::string tmpPath;
    boost::shared_ptr<std::ofstream> file;
    // Parts taken so far, and the most this download may take: the number of
    // parts its first answer announced (at least 1).
    int partsReceived = 0;
    int partLimit = 0;
    std::uint64_t bytesWritten = 0;
    // The number of the part received last.
    int lastChunkNumber = 0;
    // Set when the download was stopped on this side (more parts or bytes
    // than it may take); the download is over then.
    std::string failure;
};

// The common part of the three records: the state and the progress callback.
struct DataRcvInfo : ReceiveFileState
{
    boost::function<void(const ProgressParams&)> progress;
};

// A voicemail (or another mailbox item) download.
struct MailInfo : DataRcvInfo
{
    std::string itemId;
    eMailBox mailbox = MailBoxInbox;
    MediaType mediaType = MediaUndefined;
};

// A greeting download.
struct GreetRcvInfo : DataRcvInfo
{
    GreetInfo greeting;
};

// A chat-file download: the file id and the size of the parts asked for.
struct FileRcvInfo : DataRcvInfo
{
    std::string fileId;
    int chunkSize = 0;
};
