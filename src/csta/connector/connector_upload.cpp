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

// The chunk size grows with the file so that up to 1024000 bytes travel in
// about ten chunks; the integer quotient decides (files of 102401 to 112639
// bytes travel in eleven chunks of 10240 bytes).
bool readUploadChunk(const std::string &path, int offset, std::vector<char> *data, int *totalChunks, int *chunkSize,
                     bool *readable)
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

// Reads the record's next chunk (the chunk size and count follow the file's
// size at this moment). False when the file can no longer be read.
bool readNextChunk(DataInfo &record, std::vector<char> *data)
{
    if (record.chunkSize == 0)
        record.chunkSize = UploadDefaultChunkSize;
    bool readable = false;
    record.lastChunk = readUploadChunk(record.path, record.chunkSize * record.chunksSent, data, &record.totalChunks,
                                       &record.chunkSize, &readable);
    return readable;
}

// The kinds whose uploads run side by side (faxes, message files).
template <typename Record>
struct ConcurrentKind
{
    UploadList<Record> &list;
    int progressType;
    const char *noRecordText;
};

// Files a new upload of a concurrent kind and queues its first chunk. The
// kind lock is taken only to append. The transfer id goes through
// `transferId` (when not null) before anything is queued.
template <typename Record, typename MakeHandler>
void startConcurrentUpload(Connector *connector, std::recursive_mutex &mutex, UploadList<Record> &list,
                           Record record, const std::string &firstChunk, const AsyncResponseCallback &callback,
                           int *transferId, MakeHandler makeHandler)
{
    const int id = connector->GetNextInvokeId();
    record.transferId = id;
    if (transferId)
        *transferId = id;
    {
        std::lock_guard<std::recursive_mutex> lock(mutex);
        list.emplace_back(id, record);
    }
    // Registered before the frame is queued, so the answer always finds it.
    connector->registerAsyncPacket(id, connector->buildAsyncPacket(callback, makeHandler(id)));
    connector->WritePacket(firstChunk, id, true, false);
}

// One answer to a chunk of a concurrent kind (worker thread, kind lock
// held). `accepted`: the parsing request took the answer. `progressData`
// gives the progress report's text for an acknowledged chunk,
// `acknowledge` lets the record take what the answer says, `nextChunk`
// writes the request of the following chunk.
template <typename Record, typename ProgressData, typename Acknowledge, typename NextChunk>
void answerConcurrentChunk(Connector *connector, const ConcurrentKind<Record> &kind, AsyncPacketInfo &info,
                           const std::string &xml, int transferId, bool accepted, CSTAGeneralResponse *response,
                           ProgressData progressData, Acknowledge acknowledge, NextChunk nextChunk)
{
    const std::string idText = std::to_string(transferId);
    auto it = findUpload(kind.list, transferId);
    if (!accepted) {
        connector->processErrorParsing(xml, info);
        if (it != kind.list.end()) {
            reportUpload(it->second, kind.progressType, &idText, 0, 0);
            eraseUploads(kind.list, transferId);
        }
        return;
    }
    if (it == kind.list.end() || it->second.cancelled) {
        MsgBuilder(LOG_INFO) << kind.noRecordText << "=: " << transferId;
        markFailed(response, transferId, kind.noRecordText, ReasonOperNotFound);
        if (it != kind.list.end())
            kind.list.erase(it);
        deliverUpload(info, response, 0);
        return;
    }
    if (it->second.lastChunk) {
        const Record done = it->second;
        const std::string data = progressData(done);
        reportUpload(done, kind.progressType, &data, done.totalChunks, done.totalChunks);
        eraseUploads(kind.list, transferId);
        response->invokeId = transferId;
        deliverUpload(info, response, 0);
        return;
    }
    std::vector<char> data;
    if (!readNextChunk(it->second, &data)) {
        const Record failed = it->second;
        kind.list.erase(it);
        markFailed(response, transferId, UnreadableFileText, ReasonOperError);
        deliverUpload(info, response, 0);
        reportUpload(failed, kind.progressType, &idText, 0, 0);
        return;
    }
    acknowledge(it->second);
    const std::string text = progressData(it->second);
    reportUpload(it->second, kind.progressType, &text, it->second.chunksSent, it->second.totalChunks);
    // The progress callback may have cancelled or started uploads: look again.
    it = findUpload(kind.list, transferId);
    if (it == kind.list.end())
        return;
    ++it->second.chunksSent;
    connector->registerAsyncPacket(transferId, info);
    connector->WritePacket(nextChunk(it->second, data), transferId, true, false);
}

// Sends the front upload's next chunk of a queued kind (voicemail,
// greetings; kind lock held). An upload whose file can no longer be read
// leaves the queue through `failFront` and the next one starts.
template <typename Record, typename MakeChunk, typename FailFront>
void sendNextQueuedChunk(Connector *connector, UploadList<Record> &queue, bool front, MakeChunk makeChunk,
                         FailFront failFront)
{
    while (!queue.empty()) {
        Record &record = queue.front().second;
        const int id = queue.front().first;
        std::vector<char> data;
        if (readNextChunk(record, &data)) {
            if (record.totalChunks != 0)
                ++record.chunksSent;
            connector->WritePacket(makeChunk(record, data), id, true, front);
            return;
        }
        const Record failed = record;
        queue.pop_front();
        failFront(id, failed);
    }
}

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

// ---- Shared steps ----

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
    const std::string xml =
        FaxSendRequest(data, docName, sender, recipients, sendTime, 1, record.totalChunks).toXml();
    if (!sendableDocument(xml))
        return -1;
    record.path = path;
    record.chunksSent = 1;
    record.progress = progress;
    record.sender = sender;
    record.docName = docName;
    record.recipients = recipients;
    record.sendTime = sendTime;
    UploadLists &lists = uploads();
    startConcurrentUpload(this, lists.faxMutex, lists.fax, record, xml, callback, transferId, [this](int id) {
        const boost::shared_ptr<Request> parser = boost::make_shared<FaxSendRequest>(
            std::vector<char>(), std::string(), std::string(), std::vector<std::string>(), 0, 0, 0);
        return [this, id, parser](AsyncPacketInfo &info, const std::string &answer) {
            processAsyncFaxSendResponse(info, answer, id, parser);
        };
    });
    return 1;
}

// Worker thread.
void Connector::processAsyncFaxSendResponse(AsyncPacketInfo &info, const std::string &xml, int transferId,
                                            boost::shared_ptr<Request> request)
{
    UploadLists &lists = uploads();
    std::lock_guard<std::recursive_mutex> lock(lists.faxMutex);
    auto *parser = dynamic_cast<FaxSendRequest *>(request.get());
    const bool accepted = parser && parser->parse(xml);
    const std::string idText = std::to_string(transferId);
    answerConcurrentChunk(
        this, ConcurrentKind<FaxInfo> {lists.fax, ProgressFaxSend, NoFaxRecordText}, info, xml, transferId, accepted,
        parser ? parser->sendResponse() : nullptr, [&idText](const FaxInfo &) { return idText; },
        [](FaxInfo &) {},
        [](const FaxInfo &record, const std::vector<char> &data) {
            return FaxSendRequest(data, record.docName, record.sender, record.recipients, record.sendTime,
                                  record.chunksSent, record.totalChunks)
                .toXml();
        });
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
    const std::string xml = MsgFileSendRequest(data, docName, recipients, fileId, 1, record.totalChunks).toXml();
    if (!sendableDocument(xml))
        return -1;
    record.path = path;
    record.chunksSent = 1;
    record.progress = progress;
    record.docName = docName;
    record.fileId = fileId;
    record.recipients = recipients;
    UploadLists &lists = uploads();
    startConcurrentUpload(this, lists.msgFileMutex, lists.msgFiles, record, xml, callback, nullptr, [this](int id) {
        const boost::shared_ptr<Request> parser = boost::make_shared<MsgFileSendRequest>(
            std::vector<char>(), std::string(), std::vector<std::string>(), std::string(), 0, 0);
        return [this, id, parser](AsyncPacketInfo &info, const std::string &answer) {
            processAsyncMsgFileSendResponse(info, answer, id, parser);
        };
    });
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
    const bool accepted = parser && parser->parse(xml);
    MsgFileSendResponse *response = parser ? parser->sendResponse() : nullptr;
    answerConcurrentChunk(
        this, ConcurrentKind<MsgFileInfo> {lists.msgFiles, ProgressMsgFileSend, NoMsgFileRecordText}, info, xml,
        transferId, accepted, response, [response](const MsgFileInfo &) { return response->fileId; },
        [response](MsgFileInfo &record) { record.fileId = response->fileId; },
        [](const MsgFileInfo &record, const std::vector<char> &data) {
            return MsgFileSendRequest(data, record.docName, record.recipients, record.fileId, record.chunksSent,
                                      record.totalChunks)
                .toXml();
        });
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
    std::vector<char> data;
    if (!readNextChunk(slot, &data)) {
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
    registerAsyncPacket(transferId, info);
    WritePacket(next.toXml(), transferId, true, false);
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
    sendNextQueuedChunk(
        this, uploads().voicemail, true,
        [](const VmSendInfo &record, const std::vector<char> &data) {
            return VmDataRequest(data, record.chunksSent, record.totalChunks, record.mailId, record.mediaType,
                                 record.groupId, record.recipients, record.note, record.isPrivate, record.urgent,
                                 record.duration,
                                 record.kind == ProgressVmSend ? DataOperationSend : DataOperationForward)
                .toXml();
        },
        [this](int id, const VmSendInfo &failed) {
            AsyncPacketInfo info;
            if (takeAsyncPacket(id, &info)) {
                CSTAGeneralResponse response;
                markFailed(&response, id, UnreadableFileText, ReasonOperError);
                deliverUpload(info, &response, 0);
            }
            const TransferText idText(id);
            reportUpload(failed, failed.kind, &idText.text, 0, 0);
        });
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
    sendNextQueuedChunk(
        this, uploads().greetings, false,
        [](const GreetDataInfo &record, const std::vector<char> &data) {
            return GreetDataRequest(data, record.chunksSent, record.totalChunks, record.greeting).toXml();
        },
        [this](int id, const GreetDataInfo &failed) {
            AsyncPacketInfo info;
            if (takeAsyncPacket(id, &info)) {
                GreetSendResponse response;
                response.greeting = failed.greeting;
                markFailed(&response, -1, UnreadableFileText, ReasonOperError);
                deliverUpload(info, &response, 0);
            }
            const GreetDetails details(failed.greeting);
            reportUpload(failed, ProgressGreetSend, &details, 0, 0);
        });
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
