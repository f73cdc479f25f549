// Uploads in chunks: faxes and message files (any number side by side), the
// user's picture (one slot), voicemail sent or forwarded and greetings (one
// queue each, one upload in flight). Every chunk request of an upload carries
// the invoke id of its first chunk (the transfer id); the next chunk is read
// and sent only once the PBX has acknowledged the previous one.
//
// Threads: start and cancel operations run on their caller's thread; the
// answer handlers run on the worker thread. Lock order: the kind's lock, then
// the pending-request lock, then the send-queue lock.

#include "csta/connector/connector.h"

#include "csta/connector/packet.h"
#include "csta/connector/uploadstate.h"
#include "csta/messages/datarequests.h"
#include "csta/messages/errormessage.h"
#include "csta/messages/faxrequests.h"
#include "csta/messages/greetingrequests.h"
#include "csta/messages/mailboxrequests.h"
#include "csta/support/logger.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <list>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char *const NoFaxRecordText = "Unable to find corresponding faxInfo for provided ID";
const char *const NoMsgFileRecordText = "Unable to find corresponding msgFileInfo for provided ID";
const char *const PictureCancelledText = "Upload user image was cancelled";
const char *const NoVmRecordText = "Unable to find corresponding voicemail info for provided ID";
const char *const NoGreetRecordText = "Unable to find corresponding greetInfo for provided ID";
const char *const UnreadableFileText = "The file to upload cannot be read";

template <typename Record>
using UploadList = std::list<std::pair<int, Record>>;

template <typename Record>
typename UploadList<Record>::iterator findUpload(UploadList<Record> &list, int transferId)
{
    return std::find_if(list.begin(), list.end(),
                        [transferId](const std::pair<int, Record> &entry) { return entry.first == transferId; });
}

template <typename Record>
void eraseUploads(UploadList<Record> &list, int transferId)
{
    list.remove_if([transferId](const std::pair<int, Record> &entry) { return entry.first == transferId; });
}

void reportUpload(const DataInfo &record, int type, const void *data, int current, int total)
{
    if (!record.progress)
        return;
    ProgressParams params;
    params.type = type;
    params.data = data;
    params.current = current;
    params.total = total;
    record.progress(params);
}

void deliverUpload(AsyncPacketInfo &info, CSTAGeneralResponse *response, int result)
{
    if (!info.callback)
        return;
    _AsyncResponseParams params;
    params.result = result;
    params.response = response;
    info.callback(params);
}

// The response of an upload that ended on this side: reason 1 for an upload
// that is no longer registered or was cancelled, 0 for a failure.
void markFailed(CSTAGeneralResponse *response, int transferId, const std::string &text, int reason)
{
    response->invokeId = transferId;
    response->errorSource = reason;
    response->isError = true;
    response->isValid = true;
    response->errorText = text;
}

// Opens a file the user named for reading: only a regular file is read (a
// folder, a device or a pipe is not), and the open never waits on a pipe.
// -1 when it cannot be read; the size is that of the open file.
int openUploadFile(const std::string &path, long long *size)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    *size = info.st_size;
    return fd;
}

// The file of an upload can be sent: a regular file the user may read, of
// less than 2 GiB (sizes travel as signed 32-bit numbers).
bool uploadableFile(const std::string &path)
{
    long long size = 0;
    const int fd = openUploadFile(path, &size);
    if (fd < 0)
        return false;
    ::close(fd);
    return size <= INT_MAX;
}

// The transfer id as the progress reports of faxes and voicemail carry it.
struct TransferText
{
    explicit TransferText(int transferId) : text(std::to_string(transferId)) {}
    std::string text;
};

} // namespace

// The upload lists of every kind, each with its own recursive lock.
struct Connector::UploadLists
{
    std::recursive_mutex faxMutex;
    UploadList<FaxInfo> fax;
    std::recursive_mutex msgFileMutex;
    UploadList<MsgFileInfo> msgFiles;
    std::recursive_mutex pictureMutex;
    DataInfo picture;
    std::recursive_mutex vmMutex;
    UploadList<VmSendInfo> voicemail;
    std::recursive_mutex greetMutex;
    UploadList<GreetDataInfo> greetings;
};

Connector::UploadLists &Connector::uploads() const
{
    std::call_once(m_uploadsOnce, [this] { m_uploads = std::make_shared<UploadLists>(); });
    return *m_uploads;
}

std::size_t Connector::pendingUploadCount() const
{
    UploadLists &lists = uploads();
    std::size_t count = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(lists.faxMutex);
        count += lists.fax.size();
    }
    {
        std::lock_guard<std::recursive_mutex> lock(lists.msgFileMutex);
        count += lists.msgFiles.size();
    }
    {
        std::lock_guard<std::recursive_mutex> lock(lists.pictureMutex);
        count += lists.picture.transferId != -1 ? 1 : 0;
    }
    {
        std::lock_guard<std::recursive_mutex> lock(lists.vmMutex);
        count += lists.voicemail.size();
    }
    std::lock_guard<std::recursive_mutex> lock(lists.greetMutex);
    return count + lists.greetings.size();
}

// ---- Reading chunks (any thread) ----

int Connector::getFileSize(std::ifstream &file)
{
    const std::streampos start = file.tellg();
    file.seekg(0, std::ios::end);
    const std::streampos end = file.tellg();
    file.seekg(start);
    if (start < 0 || end < 0 || end - start > std::streamoff(INT_MAX))
        return 0;
    return int(end - start);
}

bool Connector::readFileData(const std::string &path, int offset, std::vector<char> *data, int *totalChunks,
                             int *chunkSize)
{
    return readUploadChunk(path, offset, data, totalChunks, chunkSize, nullptr);
}

// The chunk size grows with the file so that up to 1024000 bytes travel in
// about ten chunks; the integer quotient decides (files of 102401 to 112639
// bytes travel in eleven chunks of 10240 bytes).
bool Connector::readUploadChunk(const std::string &path, int offset, std::vector<char> *data, int *totalChunks,
                                int *chunkSize, bool *readable)
{
    long long fileSize = 0;
    const int fd = openUploadFile(path, &fileSize);
    if (readable)
        *readable = fd >= 0 && fileSize <= INT_MAX;
    if (fd < 0 || fileSize > INT_MAX)
        fileSize = 0;
    const int size = int(fileSize);
    int chosen = UploadDefaultChunkSize;
    if (chunkSize) {
        if (size / UploadDefaultChunkSize > UploadChunkCountTarget)
            chosen = std::min(size / UploadChunkCountTarget, UploadLargestChunkSize);
        *chunkSize = chosen;
    }
    if (totalChunks)
        *totalChunks = size / chosen + (size % chosen ? 1 : 0);
    if (data)
        data->clear();
    std::size_t got = 0;
    bool stoppedEarly = fd < 0;
    if (fd >= 0 && offset >= 0 && offset < size) {
        std::vector<char> buffer(std::size_t(std::min(chosen, size - offset)));
        while (got < buffer.size()) {
            const ssize_t n = ::pread(fd, buffer.data() + got, buffer.size() - got, off_t(offset) + off_t(got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                stoppedEarly = true;
                break;
            }
            got += std::size_t(n);
        }
        buffer.resize(got);
        if (data)
            data->swap(buffer);
        if (got < std::size_t(chosen) && std::size_t(offset) + got < std::size_t(size))
            stoppedEarly = true;
    } else if (fd >= 0) {
        stoppedEarly = true;
    }
    if (fd >= 0)
        ::close(fd);
    return stoppedEarly || (long long)offset + (long long)got >= size;
}

// ---- Shared steps ----

// Files the record being answered again under the transfer id and queues
// the next chunk's document. Kind lock held.
void Connector::queueNextUploadChunk(int transferId, const AsyncPacketInfo &info, const std::string &xml, bool front)
{
    registerAsyncPacket(transferId, info);
    WritePacket(xml, transferId, true, front);
}

// Takes the pending record of a queued upload that never reached the PBX.
bool Connector::takeAsyncPacket(int invokeId, AsyncPacketInfo *info)
{
    std::lock_guard<std::recursive_mutex> lock(m_asyncPacketsMutex);
    auto it = m_asyncPackets.find(invokeId);
    if (it == m_asyncPackets.end())
        return false;
    *info = it->second;
    m_asyncPackets.erase(it);
    return true;
}

// ---- Fax ----

int Connector::AsyncFaxSend(const std::string &path, const std::string &docName, const std::string &sender,
                            const std::vector<std::string> &recipients, long sendTime, int *transferId,
                            const boost::function<void(const ProgressParams &)> &progress,
                            AsyncResponseCallback &callback)
{
    if (transferId)
        *transferId = -1;
    if (!callback || !uploadableFile(path))
        return -1;
    FaxInfo record;
    std::vector<char> data;
    record.lastChunk = readUploadChunk(path, 0, &data, &record.totalChunks, &record.chunkSize, nullptr);
    const FaxSendRequest request(data, docName, sender, recipients, sendTime, 1, record.totalChunks);
    const std::string xml = request.toXml();
    if (!sendableDocument(xml))
        return -1;
    record.path = path;
    record.chunksSent = 1;
    record.progress = progress;
    record.sender = sender;
    record.docName = docName;
    record.recipients = recipients;
    record.sendTime = sendTime;
    const int id = GetNextInvokeId();
    record.transferId = id;
    if (transferId)
        *transferId = id;
    UploadLists &lists = uploads();
    {
        std::lock_guard<std::recursive_mutex> lock(lists.faxMutex);
        lists.fax.emplace_back(id, record);
    }
    const boost::shared_ptr<Request> parser =
        boost::make_shared<FaxSendRequest>(std::vector<char>(), std::string(), std::string(),
                                           std::vector<std::string>(), 0, 0, 0);
    registerAsyncPacket(id, buildAsyncPacket(callback, [this, id, parser](AsyncPacketInfo &info,
                                                                           const std::string &answer) {
                            processAsyncFaxSendResponse(info, answer, id, parser);
                        }));
    WritePacket(xml, id, true, false);
    return 1;
}

// Worker thread.
void Connector::processAsyncFaxSendResponse(AsyncPacketInfo &info, const std::string &xml, int transferId,
                                            boost::shared_ptr<Request> request)
{
    UploadLists &lists = uploads();
    std::lock_guard<std::recursive_mutex> lock(lists.faxMutex);
    auto *parser = dynamic_cast<FaxSendRequest *>(request.get());
    const TransferText idText(transferId);
    auto it = findUpload(lists.fax, transferId);
    if (!parser || !parser->parse(xml)) {
        processErrorParsing(xml, info);
        if (it != lists.fax.end()) {
            reportUpload(it->second, ProgressFaxSend, &idText.text, 0, 0);
            eraseUploads(lists.fax, transferId);
        }
        return;
    }
    FaxDataSendResponse *response = parser->sendResponse();
    if (it == lists.fax.end() || it->second.cancelled) {
        MsgBuilder(LOG_INFO) << NoFaxRecordText << "=: " << transferId;
        markFailed(response, transferId, NoFaxRecordText, ReasonOperNotFound);
        if (it != lists.fax.end())
            lists.fax.erase(it);
        deliverUpload(info, response, 0);
        return;
    }
    FaxInfo &record = it->second;
    if (record.lastChunk) {
        const FaxInfo done = record;
        reportUpload(done, ProgressFaxSend, &idText.text, done.totalChunks, done.totalChunks);
        lists.fax.erase(findUpload(lists.fax, transferId));
        response->invokeId = transferId;
        deliverUpload(info, response, 0);
        return;
    }
    if (record.chunkSize == 0)
        record.chunkSize = UploadDefaultChunkSize;
    std::vector<char> data;
    bool readable = false;
    record.lastChunk = readUploadChunk(record.path, record.chunkSize * record.chunksSent, &data, &record.totalChunks,
                                       &record.chunkSize, &readable);
    if (!readable) {
        const FaxInfo failed = record;
        lists.fax.erase(it);
        markFailed(response, transferId, UnreadableFileText, ReasonOperError);
        deliverUpload(info, response, 0);
        reportUpload(failed, ProgressFaxSend, &idText.text, 0, 0);
        return;
    }
    reportUpload(record, ProgressFaxSend, &idText.text, record.chunksSent, record.totalChunks);
    // The progress callback may have cancelled or started uploads: look again.
    it = findUpload(lists.fax, transferId);
    if (it == lists.fax.end())
        return;
    FaxInfo &current = it->second;
    ++current.chunksSent;
    const FaxSendRequest next(data, current.docName, current.sender, current.recipients, current.sendTime,
                              current.chunksSent, current.totalChunks);
    queueNextUploadChunk(transferId, info, next.toXml(), false);
}

int Connector::FaxCancelUpload(int transferId, CSTAGeneralResponse *)
{
    UploadLists &lists = uploads();
    std::lock_guard<std::recursive_mutex> lock(lists.faxMutex);
    auto it = findUpload(lists.fax, transferId);
    if (it == lists.fax.end())
        return 0;
    it->second.cancelled = true;
    return 1;
}

// ---- Message files ----

int Connector::AsyncMsgFileSend(const std::string &fileId, const std::string &path, const std::string &docName,
                                const std::vector<std::string> &recipients,
                                const boost::function<void(const ProgressParams &)> &progress,
                                AsyncResponseCallback &callback)
{
    if (!callback || !uploadableFile(path))
        return -1;
    MsgFileInfo record;
    std::vector<char> data;
    record.lastChunk = readUploadChunk(path, 0, &data, &record.totalChunks, &record.chunkSize, nullptr);
    const MsgFileSendRequest request(data, docName, recipients, fileId, 1, record.totalChunks);
    const std::string xml = request.toXml();
    if (!sendableDocument(xml))
        return -1;
    record.path = path;
    record.chunksSent = 1;
    record.progress = progress;
    record.docName = docName;
    record.fileId = fileId;
    record.recipients = recipients;
    const int id = GetNextInvokeId();
    record.transferId = id;
    UploadLists &lists = uploads();
    {
        std::lock_guard<std::recursive_mutex> lock(lists.msgFileMutex);
        lists.msgFiles.emplace_back(id, record);
    }
    const boost::shared_ptr<Request> parser = boost::make_shared<MsgFileSendRequest>(
        std::vector<char>(), std::string(), std::vector<std::string>(), std::string(), 0, 0);
    registerAsyncPacket(id, buildAsyncPacket(callback, [this, id, parser](AsyncPacketInfo &info,
                                                                           const std::string &answer) {
                            processAsyncMsgFileSendResponse(info, answer, id, parser);
                        }));
    WritePacket(xml, id, true, false);
    return 1;
}

// Worker thread. From the second chunk on, every chunk carries the file id
// the PBX returned for the previous one.
void Connector::processAsyncMsgFileSendResponse(AsyncPacketInfo &info, const std::string &xml, int transferId,
                                                boost::shared_ptr<Request> request)
{
    UploadLists &lists = uploads();
    std::lock_guard<std::recursive_mutex> lock(lists.msgFileMutex);
    auto *parser = dynamic_cast<MsgFileSendRequest *>(request.get());
    auto it = findUpload(lists.msgFiles, transferId);
    if (!parser || !parser->parse(xml)) {
        processErrorParsing(xml, info);
        if (it != lists.msgFiles.end()) {
            const TransferText idText(transferId);
            reportUpload(it->second, ProgressMsgFileSend, &idText.text, 0, 0);
            eraseUploads(lists.msgFiles, transferId);
        }
        return;
    }
    MsgFileSendResponse *response = parser->sendResponse();
    if (it == lists.msgFiles.end() || it->second.cancelled) {
        MsgBuilder(LOG_INFO) << NoMsgFileRecordText << "=: " << transferId;
        markFailed(response, transferId, NoMsgFileRecordText, ReasonOperNotFound);
        if (it != lists.msgFiles.end())
            lists.msgFiles.erase(it);
        deliverUpload(info, response, 0);
        return;
    }
    MsgFileInfo &record = it->second;
    if (record.lastChunk) {
        const MsgFileInfo done = record;
        const std::string fileId = response->fileId;
        reportUpload(done, ProgressMsgFileSend, &fileId, done.totalChunks, done.totalChunks);
        lists.msgFiles.erase(findUpload(lists.msgFiles, transferId));
        response->invokeId = transferId;
        deliverUpload(info, response, 0);
        return;
    }
    if (record.chunkSize == 0)
        record.chunkSize = UploadDefaultChunkSize;
    std::vector<char> data;
    bool readable = false;
    record.lastChunk = readUploadChunk(record.path, record.chunkSize * record.chunksSent, &data, &record.totalChunks,
                                       &record.chunkSize, &readable);
    if (!readable) {
        const MsgFileInfo failed = record;
        lists.msgFiles.erase(it);
        markFailed(response, transferId, UnreadableFileText, ReasonOperError);
        deliverUpload(info, response, 0);
        const TransferText idText(transferId);
        reportUpload(failed, ProgressMsgFileSend, &idText.text, 0, 0);
        return;
    }
    record.fileId = response->fileId;
    const std::string fileId = record.fileId;
    reportUpload(record, ProgressMsgFileSend, &fileId, record.chunksSent, record.totalChunks);
    it = findUpload(lists.msgFiles, transferId);
    if (it == lists.msgFiles.end())
        return;
    MsgFileInfo &current = it->second;
    ++current.chunksSent;
    const MsgFileSendRequest next(data, current.docName, current.recipients, current.fileId, current.chunksSent,
                                  current.totalChunks);
    queueNextUploadChunk(transferId, info, next.toXml(), false);
}

// The cancel request is answered before the upload list is locked: the
// worker thread may need that lock meanwhile for an answer of another upload.
int Connector::MsgFileCancelSend(const std::string &fileId, CSTAGeneralResponse *response)
{
    if (!response)
        return -1;
    MsgFileSyncRequest request("CancelMsgFileSend", fileId);
    const int result = SendSyncRequest(request, response);
    if (result != 1 || response->isError)
        return result;
    UploadLists &lists = uploads();
    std::lock_guard<std::recursive_mutex> lock(lists.msgFileMutex);
    for (auto &entry : lists.msgFiles) {
        if (entry.second.fileId == fileId) {
            entry.second.cancelled = true;
            break;
        }
    }
    return result;
}

// ---- The user's picture ----

int Connector::AsyncUserImageFileUpload(const std::string &path,
                                        const boost::function<void(const ProgressParams &)> &progress,
                                        AsyncResponseCallback &callback)
{
    if (!callback || !uploadableFile(path))
        return -1;
    DataInfo record;
    std::vector<char> data;
    record.lastChunk = readUploadChunk(path, 0, &data, &record.totalChunks, &record.chunkSize, nullptr);
    const UserImageFileUploadRequest request(data, 1, record.totalChunks);
    const std::string xml = request.toXml();
    if (!sendableDocument(xml))
        return -1;
    const int id = GetNextInvokeId();
    record.transferId = id;
    record.path = path;
    record.chunksSent = 1;
    record.progress = progress;
    UploadLists &lists = uploads();
    {
        std::lock_guard<std::recursive_mutex> lock(lists.pictureMutex);
        lists.picture = record; // an upload held before is replaced
    }
    const boost::shared_ptr<Request> parser = boost::make_shared<UserImageFileUploadRequest>();
    registerAsyncPacket(id, buildAsyncPacket(callback, [this, id, parser](AsyncPacketInfo &info,
                                                                           const std::string &answer) {
                            processAsyncUserImageFileUploadResponse(info, answer, id, parser);
                        }));
    WritePacket(xml, id, true, false);
    return 1;
}

// Worker thread.
void Connector::processAsyncUserImageFileUploadResponse(AsyncPacketInfo &info, const std::string &xml,
                                                        int transferId, boost::shared_ptr<Request> request)
{
    UploadLists &lists = uploads();
    std::lock_guard<std::recursive_mutex> lock(lists.pictureMutex);
    DataInfo &slot = lists.picture;
    if (!request || !request->parse(xml)) {
        processErrorParsing(xml, info);
        if (slot.transferId == transferId)
            reportUpload(slot, ProgressUserImageUpload, nullptr, 0, 0);
        if (slot.transferId == transferId)
            slot = DataInfo();
        return;
    }
    CSTAGeneralResponse *response = request->getResponse();
    if (slot.transferId != transferId) {
        // An answer of an upload that a newer one replaced: its result is
        // still reported (as not registered), so no caller waits forever.
        MsgBuilder(LOG_ERROR) << "Upload user image. InvokeId: " << slot.transferId << " differs " << transferId;
        markFailed(response, transferId, PictureCancelledText, ReasonOperNotFound);
        deliverUpload(info, response, 0);
        return;
    }
    if (slot.cancelled) {
        MsgBuilder(LOG_INFO) << "Upload user image was cancelled: " << transferId;
        markFailed(response, transferId, PictureCancelledText, ReasonOperNotFound);
        slot = DataInfo();
        deliverUpload(info, response, 0);
        return;
    }
    if (slot.lastChunk) {
        const DataInfo done = slot;
        reportUpload(done, ProgressUserImageUpload, nullptr, done.totalChunks, done.totalChunks);
        if (lists.picture.transferId == transferId)
            lists.picture = DataInfo();
        response->invokeId = transferId;
        deliverUpload(info, response, 0);
        return;
    }
    if (slot.chunkSize == 0)
        slot.chunkSize = UploadDefaultChunkSize;
    std::vector<char> data;
    bool readable = false;
    slot.lastChunk = readUploadChunk(slot.path, slot.chunkSize * slot.chunksSent, &data, &slot.totalChunks,
                                     &slot.chunkSize, &readable);
    if (!readable) {
        const DataInfo failed = slot;
        slot = DataInfo();
        markFailed(response, transferId, UnreadableFileText, ReasonOperError);
        deliverUpload(info, response, 0);
        reportUpload(failed, ProgressUserImageUpload, nullptr, 0, 0);
        return;
    }
    reportUpload(slot, ProgressUserImageUpload, nullptr, slot.chunksSent, slot.totalChunks);
    if (lists.picture.transferId != transferId)
        return;
    ++lists.picture.chunksSent;
    const UserImageFileUploadRequest next(data, lists.picture.chunksSent, lists.picture.totalChunks);
    queueNextUploadChunk(transferId, info, next.toXml(), false);
}

int Connector::UserImageFileCancelUpload()
{
    UploadLists &lists = uploads();
    std::lock_guard<std::recursive_mutex> lock(lists.pictureMutex);
    if (lists.picture.transferId == -1) {
        MsgBuilder(LOG_ERROR) << "No user image upload to cancel";
        return 0;
    }
    lists.picture.cancelled = true;
    return 1;
}

// ---- Voicemail send and forward (one queue) ----

int Connector::AsyncVmSend(const std::string &path, const std::string &groupId,
                           const std::vector<MailFaxRecipient> &recipients, const std::string &note, bool isPrivate,
                           bool urgent, int duration, int *transferId,
                           const boost::function<void(const ProgressParams &)> &progress,
                           AsyncResponseCallback &callback)
{
    return VmSendPrivate(path, std::string(), MediaVoiceMail, groupId, recipients, note, isPrivate, urgent, duration,
                         transferId, progress, callback, ProgressVmSend);
}

int Connector::AsyncVmForward(const std::string &path, const std::string &mailId, int mediaType,
                              const std::vector<MailFaxRecipient> &recipients, const std::string &note,
                              bool isPrivate, bool urgent, int duration, int *transferId,
                              const boost::function<void(const ProgressParams &)> &progress,
                              AsyncResponseCallback &callback)
{
    return VmSendPrivate(path, mailId, mediaType, std::string(), recipients, note, isPrivate, urgent, duration,
                         transferId, progress, callback, ProgressVmForward);
}

int Connector::VmSendPrivate(const std::string &path, const std::string &mailId, int mediaType,
                             const std::string &groupId, const std::vector<MailFaxRecipient> &recipients,
                             const std::string &note, bool isPrivate, bool urgent, int duration, int *transferId,
                             const boost::function<void(const ProgressParams &)> &progress,
                             AsyncResponseCallback &callback, int kind)
{
    if (transferId)
        *transferId = -1;
    if (!callback || !uploadableFile(path))
        return -1;
    const int id = GetNextInvokeId();
    if (transferId)
        *transferId = id;
    VmSendInfo record;
    record.transferId = id;
    record.path = path;
    record.totalChunks = 1;
    record.progress = progress;
    record.groupId = groupId;
    record.recipients = recipients;
    record.isPrivate = isPrivate;
    record.urgent = urgent;
    record.duration = duration;
    record.kind = CSTAProgressTypes(kind);
    record.mailId = kind == ProgressVmSend ? std::to_string(id) : mailId;
    record.mediaType = MediaType(mediaType);
    record.note = note;
    UploadLists &lists = uploads();
    std::lock_guard<std::recursive_mutex> lock(lists.vmMutex);
    const bool wasEmpty = lists.voicemail.empty();
    lists.voicemail.emplace_back(id, record);
    const boost::shared_ptr<Request> parser = boost::make_shared<VmDataRequest>(
        std::vector<char>(), 0, 0, std::string(), MediaUndefined, std::string(), std::vector<MailFaxRecipient>(),
        std::string(), false, false, 0, kind == ProgressVmSend ? DataOperationSend : DataOperationForward);
    registerAsyncPacket(id, buildAsyncPacket(callback, [this, id, parser](AsyncPacketInfo &info,
                                                                           const std::string &answer) {
                            processAsyncVmSendResponse(info, answer, id, parser);
                        }));
    if (wasEmpty)
        SendNextVmChunk(kind);
    return 1;
}

// Voicemail lock held. The front upload's next chunk, or its end when its
// file can no longer be read (then the next upload starts).
void Connector::SendNextVmChunk(int)
{
    UploadLists &lists = uploads();
    while (!lists.voicemail.empty()) {
        VmSendInfo &front = lists.voicemail.front().second;
        const int id = lists.voicemail.front().first;
        if (front.chunkSize == 0)
            front.chunkSize = UploadDefaultChunkSize;
        std::vector<char> data;
        bool readable = false;
        front.lastChunk = readUploadChunk(front.path, front.chunkSize * front.chunksSent, &data, &front.totalChunks,
                                          &front.chunkSize, &readable);
        if (readable) {
            if (front.totalChunks != 0)
                ++front.chunksSent;
            const VmDataRequest request(data, front.chunksSent, front.totalChunks, front.mailId, front.mediaType,
                                        front.groupId, front.recipients, front.note, front.isPrivate, front.urgent,
                                        front.duration,
                                        front.kind == ProgressVmSend ? DataOperationSend : DataOperationForward);
            WritePacket(request.toXml(), id, true, true);
            return;
        }
        const VmSendInfo failed = front;
        lists.voicemail.pop_front();
        AsyncPacketInfo info;
        if (takeAsyncPacket(id, &info)) {
            CSTAGeneralResponse response;
            markFailed(&response, id, UnreadableFileText, ReasonOperError);
            deliverUpload(info, &response, 0);
        }
        const TransferText idText(id);
        reportUpload(failed, failed.kind, &idText.text, 0, 0);
    }
}

// Worker thread.
void Connector::processAsyncVmSendResponse(AsyncPacketInfo &info, const std::string &xml, int transferId,
                                           boost::shared_ptr<Request> request)
{
    UploadLists &lists = uploads();
    std::lock_guard<std::recursive_mutex> lock(lists.vmMutex);
    if (lists.voicemail.empty())
        return;
    auto *parser = dynamic_cast<VmDataRequest *>(request.get());
    const int kind = parser && parser->operation == DataOperationSend ? ProgressVmSend : ProgressVmForward;
    const TransferText idText(transferId);
    const bool atFront = lists.voicemail.front().first == transferId;
    if (!parser || !parser->parse(xml)) {
        processErrorParsing(xml, info);
        if (atFront) {
            const VmSendInfo failed = lists.voicemail.front().second;
            reportUpload(failed, kind, &idText.text, 0, 0);
            if (!lists.voicemail.empty() && lists.voicemail.front().first == transferId)
                lists.voicemail.pop_front();
            SendNextVmChunk(kind);
        }
        return;
    }
    if (!atFront) {
        // Only the front upload has a chunk outstanding: this answer is stale.
        MsgBuilder(LOG_WARNING) << "Voicemail upload answer for " << transferId << " while "
                                << lists.voicemail.front().first << " is in flight";
        return;
    }
    CSTAGeneralResponse *response = parser->getResponse();
    VmSendInfo &front = lists.voicemail.front().second;
    if (front.cancelled) {
        MsgBuilder(LOG_INFO) << "Unable to find corresponding vmSendInfo for provided ID=: " << transferId;
        markFailed(response, transferId, NoVmRecordText, ReasonOperNotFound);
        lists.voicemail.pop_front();
        deliverUpload(info, response, 0);
        // The uploads that waited behind the cancelled one go on.
        if (!lists.voicemail.empty() && lists.voicemail.front().second.chunksSent == 0)
            SendNextVmChunk(lists.voicemail.front().second.kind);
        return;
    }
    if (front.lastChunk) {
        const VmSendInfo done = front;
        reportUpload(done, kind, &idText.text, done.totalChunks, done.totalChunks);
        if (!lists.voicemail.empty() && lists.voicemail.front().first == transferId)
            lists.voicemail.pop_front();
        response->invokeId = transferId;
        deliverUpload(info, response, 0);
        if (!lists.voicemail.empty() && lists.voicemail.front().second.chunksSent == 0)
            SendNextVmChunk(lists.voicemail.front().second.kind);
        return;
    }
    registerAsyncPacket(transferId, info);
    reportUpload(front, kind, &idText.text, front.chunksSent, front.totalChunks);
    if (!lists.voicemail.empty() && lists.voicemail.front().first == transferId)
        SendNextVmChunk(kind);
}

int Connector::VmStopSendFwd(int transferId)
{
    UploadLists &lists = uploads();
    std::lock_guard<std::recursive_mutex> lock(lists.vmMutex);
    auto it = findUpload(lists.voicemail, transferId);
    if (it != lists.voicemail.end())
        it->second.cancelled = true;
    const CancelSendMediaRequest request;
    WritePacket(request.toXml(), GetNextInvokeId(), false, true);
    return 1;
}

int Connector::VmCancelSend(int transferId)
{
    return VmStopSendFwd(transferId);
}

int Connector::VmCancelForward(int transferId)
{
    return VmStopSendFwd(transferId);
}

// ---- Greetings (one queue) ----

int Connector::AsyncSendGreeting(const std::string &path, const std::string &name, int type, int index,
                                 const std::string &ownerId, int ownerType,
                                 const boost::function<void(const ProgressParams &)> &progress,
                                 AsyncResponseCallback &callback)
{
    if (!callback || !uploadableFile(path))
        return -1;
    const int id = GetNextInvokeId();
    GreetDataInfo record;
    record.transferId = id;
    record.path = path;
    record.totalChunks = 1;
    record.progress = progress;
    record.greeting.name = name;
    record.greeting.type = eGreetType(type);
    record.greeting.index = index;
    record.greeting.ownerId = ownerId;
    record.greeting.ownerType = eOwnerType(ownerType);
    UploadLists &lists = uploads();
    std::lock_guard<std::recursive_mutex> lock(lists.greetMutex);
    const bool wasEmpty = lists.greetings.empty();
    lists.greetings.emplace_back(id, record);
    const boost::shared_ptr<Request> parser = boost::make_shared<GreetDataRequest>(std::vector<char>(), 0, 0,
                                                                                  GreetInfo());
    registerAsyncPacket(id, buildAsyncPacket(callback, [this, id, parser](AsyncPacketInfo &info,
                                                                           const std::string &answer) {
                            processAsyncGreetSendResponse(info, answer, id, parser);
                        }));
    if (wasEmpty)
        SendNextGreetChunk();
    return 1;
}

// Greeting lock held.
void Connector::SendNextGreetChunk()
{
    UploadLists &lists = uploads();
    while (!lists.greetings.empty()) {
        GreetDataInfo &front = lists.greetings.front().second;
        const int id = lists.greetings.front().first;
        if (front.chunkSize == 0)
            front.chunkSize = UploadDefaultChunkSize;
        std::vector<char> data;
        bool readable = false;
        front.lastChunk = readUploadChunk(front.path, front.chunkSize * front.chunksSent, &data, &front.totalChunks,
                                          &front.chunkSize, &readable);
        if (readable) {
            if (front.totalChunks != 0)
                ++front.chunksSent;
            const GreetDataRequest request(data, front.chunksSent, front.totalChunks, front.greeting);
            WritePacket(request.toXml(), id, true, false);
            return;
        }
        const GreetDataInfo failed = front;
        lists.greetings.pop_front();
        AsyncPacketInfo info;
        if (takeAsyncPacket(id, &info)) {
            GreetSendResponse response;
            response.greeting = failed.greeting;
            markFailed(&response, -1, UnreadableFileText, ReasonOperError);
            deliverUpload(info, &response, 0);
        }
        const GreetDetails details(failed.greeting);
        reportUpload(failed, ProgressGreetSend, &details, 0, 0);
    }
}

// Worker thread. The response names the greeting; its invoke id stays unset.
void Connector::processAsyncGreetSendResponse(AsyncPacketInfo &info, const std::string &xml, int transferId,
                                              boost::shared_ptr<Request> request)
{
    UploadLists &lists = uploads();
    std::lock_guard<std::recursive_mutex> lock(lists.greetMutex);
    if (lists.greetings.empty())
        return;
    auto *parser = dynamic_cast<GreetDataRequest *>(request.get());
    const bool atFront = lists.greetings.front().first == transferId;
    if (!parser || !parser->parse(xml)) {
        ErrorMessage errorMessage;
        if (parser && errorMessage.parse(xml)) {
            GreetSendResponse *response = parser->sendResponse();
            response->greeting = atFront ? lists.greetings.front().second.greeting : GreetInfo();
            response->isError = true;
            response->errorText = errorMessage.getResponse()->errorText;
            deliverUpload(info, response, 0);
        } else {
            deliverUpload(info, nullptr, CSTA_INVALID_PACKET);
        }
        if (atFront && !lists.greetings.empty() && lists.greetings.front().first == transferId) {
            const GreetDataInfo failed = lists.greetings.front().second;
            const GreetDetails details(failed.greeting);
            reportUpload(failed, ProgressGreetSend, &details, 0, 0);
            if (!lists.greetings.empty() && lists.greetings.front().first == transferId)
                lists.greetings.pop_front();
            SendNextGreetChunk();
        }
        return;
    }
    if (!atFront) {
        MsgBuilder(LOG_WARNING) << "Greeting upload answer for " << transferId << " while "
                                << lists.greetings.front().first << " is in flight";
        return;
    }
    GreetSendResponse *response = parser->sendResponse();
    GreetDataInfo &front = lists.greetings.front().second;
    response->greeting = front.greeting;
    if (front.cancelled) {
        markFailed(response, -1, NoGreetRecordText, ReasonOperNotFound);
        lists.greetings.pop_front();
        deliverUpload(info, response, 0);
        if (!lists.greetings.empty() && lists.greetings.front().second.chunksSent == 0)
            SendNextGreetChunk();
        return;
    }
    const GreetDetails details(front.greeting);
    if (front.lastChunk) {
        const GreetDataInfo done = front;
        reportUpload(done, ProgressGreetSend, &details, done.totalChunks, done.totalChunks);
        if (!lists.greetings.empty() && lists.greetings.front().first == transferId)
            lists.greetings.pop_front();
        deliverUpload(info, response, 0);
        if (!lists.greetings.empty() && lists.greetings.front().second.chunksSent == 0)
            SendNextGreetChunk();
        return;
    }
    reportUpload(front, ProgressGreetSend, &details, front.chunksSent, front.totalChunks);
    registerAsyncPacket(transferId, info);
    if (!lists.greetings.empty() && lists.greetings.front().first == transferId)
        SendNextGreetChunk();
}

// Type 4 or 5: the first queued greeting of that type; type 3: the first of
// type 3 with that index whose owner is unnamed or the one given.
int Connector::GreetingCancelSend(int type, int index, const std::string &ownerId, int ownerType)
{
    UploadLists &lists = uploads();
    std::lock_guard<std::recursive_mutex> lock(lists.greetMutex);
    for (auto &entry : lists.greetings) {
        const GreetInfo &greeting = entry.second.greeting;
        bool match = false;
        if (type == GreetTypeAutoAttendant || type == GreetTypeNameRecorded)
            match = greeting.type == type;
        else if (type == GreetTypeGreeting)
            match = greeting.type == GreetTypeGreeting && greeting.index == index
                    && (greeting.ownerId.empty()
                        || (greeting.ownerId == ownerId && greeting.ownerType == ownerType));
        if (match) {
            entry.second.cancelled = true;
            break;
        }
    }
    const CancelSendMediaRequest request;
    WritePacket(request.toXml(), GetNextInvokeId(), false, true);
    return 1;
}
