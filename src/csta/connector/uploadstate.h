#pragma once

// The records of chunked uploads (fax, message file, user picture, voicemail
// sent or forwarded, greeting) that a Connector keeps while the PBX
// acknowledges their chunks.

#include "csta/messages/faxrequests.h"
#include "csta/messages/receivemessages.h"

#include <boost/function.hpp>

#include <string>
#include <vector>

// Chunk sizing of uploads and of message-file downloads.
constexpr int UploadDefaultChunkSize = 10240;
constexpr int UploadLargestChunkSize = 102400;
constexpr int UploadChunkCountTarget = 10;

// The common part of every upload record.
struct DataInfo
{
    int transferId = -1;       // invoke id of the first chunk request; -1 for no upload
    std::string path;          // the local file being sent
    int chunksSent = 0;        // number of the chunk most recently sent
    int chunkSize = 0;         // bytes; 0 until the first read chose it
    int totalChunks = 0;
    bool lastChunk = false;    // the chunk most recently read reaches the end of the file
    boost::function<void(const ProgressParams &)> progress;
    bool cancelled = false;
};

struct FaxInfo : DataInfo
{
    std::string sender;
    std::string docName;
    std::vector<std::string> recipients;
    long sendTime = 0;
};

struct MsgFileInfo : DataInfo
{
    std::string docName;
    std::string fileId; // the file id of the latest answer (the caller's before the first)
    std::vector<std::string> recipients;
};

struct VmSendInfo : DataInfo
{
    std::string groupId;
    std::vector<MailFaxRecipient> recipients;
    bool isPrivate = false;
    bool urgent = false;
    int duration = 0;
    std::string mailId;
    MediaType mediaType = MediaVoiceMail;
    std::string note;
    // ProgressVmSend or ProgressVmForward: send or forward, fixed at start.
    CSTAProgressTypes kind = ProgressVmSend;
};

struct GreetDataInfo : DataInfo
{
    GreetInfo greeting;
};
