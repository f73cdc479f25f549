// Downloads in parts (voicemail, greetings, chat files): the temporary file
// that receives the parts, the step of one received part, the part requests,
// the answer handlers and the error responses of failed downloads.

#include "csta/connector/connector.h"

#include "csta/connector/packet.h"
#include "csta/connector/receivestate.h"
#include "csta/messages/datarequests.h"
#include "csta/messages/errormessage.h"
#include "csta/messages/greetingrequests.h"
#include "csta/messages/mailboxlists.h"
#include "csta/messages/mailboxrequests.h"
#include "csta/messages/receivemessages.h"
#include "csta/support/logger.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <list>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The longest extension taken over from a name the PBX gives.
constexpr std::size_t MaxExtension = 8;

const char *const NoMailRecordText = "Unable to find corresponding mailInfo for provided ID";
const char *const NoGreetRecordText = "Unable to find corresponding greetInfo for provided ID";
const char *const NoFileRecordText = "Unable to find corresponding FileRcvInfo for provided ID";

// The extension of a name from outside, or empty: only a short run of ASCII
// letters and digits after the last dot counts, so the name can never steer
// the path.
std::string safeExtension(const std::string &name)
{
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return std::string();
    const std::string extension = name.substr(dot + 1);
    if (extension.empty() || extension.size() > MaxExtension)
        return std::string();
    for (const char c : extension) {
        if (!std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) > 0x7f)
            return std::string();
    }
    return extension;
}

std::string temporaryFolder()
{
    const char *tmp = std::getenv("TMPDIR");
    std::string folder = tmp && *tmp ? tmp : "/tmp";
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

// Closes the file of a download and removes it from the disk: nobody will
// ever be given its path.
void discardFile(ReceiveFileState &state)
{
    if (state.file && state.file->is_open())
        state.file->close();
    if (!state.tmpPath.empty())
        ::unlink(state.tmpPath.c_str());
    state.tmpPath.clear();
}

// The download is over on this side; the file stays for the handler to drop.
void stopReceiving(ReceiveFileState &state, const std::string &why)
{
    MsgBuilder(LOG_ERROR) << "Download stopped: " << why;
    state.failure = why;
    if (state.file && state.file->is_open())
        state.file->close();
}

// Why a download whose last part came cannot be delivered; empty when its
// file is whole.
std::string downloadFailure(const ReceiveFileState &state)
{
    if (!state.failure.empty())
        return state.failure;
    if (!state.file || state.tmpPath.empty())
        return "The download did not begin with its first part";
    if (state.file->fail())
        return "The received file could not be written";
    return std::string();
}

template <typename Record>
typename std::list<std::pair<int, Record>>::iterator findEntry(std::list<std::pair<int, Record>> &list, int invokeId)
{
    return std::find_if(list.begin(), list.end(),
                        [invokeId](const std::pair<int, Record> &entry) { return entry.first == invokeId; });
}

void reportProgress(const DataRcvInfo &record, int type, const void *data, int current, int total)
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

typedef void (Connector::*AnswerHandler)(AsyncPacketInfo &, const std::string &, int, boost::shared_ptr<Request>);

// Files one part request under `invokeId` and queues it. Any thread.
bool queuePartRequest(Connector *connector, const DataReceiveRequestBase &request,
                      const boost::shared_ptr<Request> &parser, int invokeId, const AsyncPacketInfo &info,
                      bool nextChunk, AnswerHandler handler)
{
    const std::string xml = nextChunk ? request.NextChunktoXml() : request.toXml();
    if (xml.size() > CstaFrame::MaxDocumentSize) {
        MsgBuilder(LOG_ERROR) << "Request too long for a frame, size(" << xml.size() << ")";
        return false;
    }
    AsyncPacketInfo packet = connector->buildAsyncPacket(
        info.callback, [connector, invokeId, parser, handler](AsyncPacketInfo &answered, const std::string &document) {
            (connector->*handler)(answered, document, invokeId, parser);
        });
    packet.name = info.name;
    // Filed before the frame is queued, so the answer always finds it; the
    // registry is released before the write queue is taken.
    connector->registerAsyncPacket(invokeId, packet);
    connector->WritePacket(xml, invokeId, true, nextChunk);
    // A next part is asked for from the worker thread that handled the
    // last one: written from here, it goes out without waiting for the
    // connector thread to wake.
    if (nextChunk)
        connector->sendAvailablePackages();
    return true;
}

} // namespace

// The download lists. New downloads are appended; entries keep their place
// while callbacks run (a callback may start another download of the same
// kind on the worker thread: the locks are recursive).
struct Connector::DownloadLists
{
    std::recursive_mutex faxMutex;
    std::list<std::pair<int, MailInfo>> fax;
    std::recursive_mutex mailMutex;
    std::list<std::pair<int, MailInfo>> mail;
    std::recursive_mutex greetMutex;
    std::list<std::pair<int, GreetRcvInfo>> greetings;
    std::recursive_mutex fileMutex;
    std::list<std::pair<int, FileRcvInfo>> files;

    ~DownloadLists()
    {
        // Unfinished downloads: their partial files would be left to nobody.
        for (auto &entry : fax)
            discardFile(entry.second);
        for (auto &entry : mail)
            discardFile(entry.second);
        for (auto &entry : greetings)
            discardFile(entry.second);
        for (auto &entry : files)
            discardFile(entry.second);
    }
};

Connector::DownloadLists &Connector::downloads() const
{
    std::call_once(m_downloadsOnce, [this] { m_downloads = std::make_shared<DownloadLists>(); });
    return *m_downloads;
}

std::size_t Connector::pendingDownloadCount() const
{
    DownloadLists &lists = downloads();
    std::size_t count = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(lists.faxMutex);
        count += lists.fax.size();
    }
    {
        std::lock_guard<std::recursive_mutex> lock(lists.mailMutex);
        count += lists.mail.size();
    }
    {
        std::lock_guard<std::recursive_mutex> lock(lists.greetMutex);
        count += lists.greetings.size();
    }
    std::lock_guard<std::recursive_mutex> lock(lists.fileMutex);
    return count + lists.files.size();
}

// ---- The temporary file and one received part ----

std::string Connector::generateTmpContentName(const std::string &name)
{
    const std::string extension = safeExtension(name);
    const std::string suffix = extension.empty() ? std::string() : "." + extension;
    std::string pattern = temporaryFolder() + "/csta-content-XXXXXX" + suffix;
    std::vector<char> path(pattern.begin(), pattern.end());
    path.push_back('\0');
    const mode_t oldMask = ::umask(077);
    const int fd = ::mkstemps(path.data(), int(suffix.size())); // O_EXCL, 0600
    ::umask(oldMask);
    if (fd < 0) {
        MsgBuilder(LOG_ERROR) << "Cannot create a temporary content file (" << errno << ")";
        return std::string();
    }
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    ::close(fd);
    return std::string(path.data());
}

// Worker thread, with the download record's lock held. The PBX's counts are
// never trusted to end the download: a part whose number reaches or passes
// the number of parts, or either count at zero or below, is the last one; a
// download takes no more parts than its first answer announced and no more
// than MaxReceiveParts parts or MaxReceiveBytes bytes.
bool Connector::receivePart(ReceiveFileState &state, const DataReceiveResponseBase &response,
                            const boost::function<void(int invokeId)> &requestNextPart)
{
    ++state.partsReceived;
    if (state.partsReceived == 1) {
        if (response.totalChunks > MaxReceiveParts) {
            stopReceiving(state, "The PBX announced " + std::to_string(response.totalChunks) + " parts");
            return true;
        }
        state.partLimit = std::max(1, response.totalChunks);
    }
    if (state.partsReceived > state.partLimit) {
        stopReceiving(state, "More parts than the " + std::to_string(state.partLimit) + " announced");
        return true;
    }
    // Every part must come after the one before: a PBX that repeats or goes
    // back would otherwise keep the download running or rewrite its file.
    if (state.partsReceived > 1 && response.chunkNumber <= state.lastChunkNumber) {
        stopReceiving(state, "Part " + std::to_string(response.chunkNumber) + " does not advance the download");
        return true;
    }
    state.lastChunkNumber = response.chunkNumber;
    if (response.chunkNumber == 1) {
        // The content starts (again): a file begun earlier is of no use.
        discardFile(state);
        state.bytesWritten = 0;
        state.tmpPath = generateTmpContentName(response.documentName);
        state.file.reset(new std::ofstream);
        if (!state.tmpPath.empty())
            state.file->open(state.tmpPath, std::ios::out | std::ios::binary | std::ios::trunc);
        else
            state.file->setstate(std::ios::failbit); // later writes do nothing
    }
    const bool write = state.file && !response.data.empty();
    if (write && state.bytesWritten + response.data.size() > MaxReceiveBytes) {
        stopReceiving(state, "The content is larger than a download may be");
        return true;
    }
    const bool last = response.lastChunk || response.totalChunks <= 0 || response.chunkNumber <= 0
                      || response.chunkNumber >= response.totalChunks;
    if (!last) {
        // The next part is asked for before this one is written: the PBX
        // prepares it while the file grows.
        state.invokeId = GetNextInvokeId();
        if (requestNextPart)
            requestNextPart(state.invokeId);
    }
    if (write) {
        state.file->write(response.data.data(), std::streamsize(response.data.size()));
        state.bytesWritten += response.data.size();
    }
    if (last && state.file && state.file->is_open())
        state.file->close();
    return last;
}

// ---- The steps of the three kinds (worker thread, kind's list locked) ----

bool Connector::processNextReceiveRequest(std::pair<int, MailInfo> &entry, MailReceiveIncomingResponse *response,
                                          AsyncPacketInfo &info)
{
    MailInfo &record = entry.second;
    MailDetails details;
    details.itemId = record.itemId;
    details.mailbox = record.mailbox;
    details.mediaType = record.mediaType;
    reportProgress(record, ProgressVmReceive, &details, response->chunkNumber, response->totalChunks);
    return receivePart(record, *response, [this, &entry, &info](int invokeId) {
        entry.first = invokeId;
        if (!buildMailReceiveAsync(invokeId, entry.second.itemId, entry.second.mediaType, info, true))
            stopReceiving(entry.second, "The next part cannot be asked for");
    }) || !entry.second.failure.empty();
}

bool Connector::processGreetNextReceiveRequest(std::pair<int, GreetRcvInfo> &entry, GreetReceiveResponse *response,
                                               AsyncPacketInfo &info)
{
    GreetRcvInfo &record = entry.second;
    const GreetDetails details(record.greeting);
    reportProgress(record, ProgressGreetReceive, &details, response->chunkNumber, response->totalChunks);
    return receivePart(record, *response, [this, &entry, &info](int invokeId) {
        entry.first = invokeId;
        if (!buildGreetReceiveAsync(invokeId, entry.second.greeting, info, true))
            stopReceiving(entry.second, "The next part cannot be asked for");
    }) || !entry.second.failure.empty();
}

bool Connector::processNextMsgFileReceiveRequest(std::pair<int, FileRcvInfo> &entry, MsgFileReceiveResponse *response,
                                                 AsyncPacketInfo &info)
{
    FileRcvInfo &record = entry.second;
    const std::string fileId = record.fileId;
    reportProgress(record, ProgressMsgFileReceive, &fileId, response->chunkNumber, response->totalChunks);
    const bool done = receivePart(record, *response, [this, &entry, &info](int invokeId) {
        entry.first = invokeId;
        if (!buildMsgFileReceiveAsync(invokeId, entry.second.fileId, entry.second.chunkSize, info, true))
            stopReceiving(entry.second, "The next part cannot be asked for");
    }) || !record.failure.empty();
    if (done) {
        // The final result shows where the file is.
        response->documentName = record.tmpPath;
        response->fileId = record.fileId;
    }
    return done;
}

// ---- Error responses (worker thread) ----

namespace {

void fillErrorResponse(DataReceiveResponseBase &response, int invokeId, const std::string &text, int reason)
{
    response.isError = true;
    response.isValid = true;
    response.errorSource = reason;
    response.errorText = text;
    response.invokeId = invokeId;
    response.chunkNumber = 1;
    response.totalChunks = 1;
    response.lastChunk = true;
    response.data.clear();
}

void deliver(AsyncPacketInfo &info, CSTAGeneralResponse *response, int result)
{
    if (!info.callback)
        return;
    _AsyncResponseParams params;
    params.result = result;
    params.response = response;
    info.callback(params);
}

} // namespace

void Connector::sendErrorResponse(int invokeId, const std::string &itemId, int mediaType, int mailbox,
                                  AsyncPacketInfo &info, const std::string &text, int reason)
{
    MailReceiveIncomingResponse response;
    fillErrorResponse(response, invokeId, text, reason);
    response.itemId = itemId;
    response.mediaType = MediaType(mediaType);
    response.mailbox = eMailBox(mailbox);
    deliver(info, &response, 0);
}

void Connector::sendFileErrorResponse(int invokeId, const std::string &fileId, AsyncPacketInfo &info,
                                      const std::string &text, int reason)
{
    MsgFileReceiveResponse response;
    fillErrorResponse(response, invokeId, text, reason);
    response.fileId = fileId;
    deliver(info, &response, 0);
}

// The greeting's report carries the invoke id too, like the others: the
// caller can tell which request failed.
void Connector::sendGreetErrorResponse(int invokeId, const GreetInfo &greeting, AsyncPacketInfo &info,
                                       const std::string &text, int reason)
{
    GreetReceiveResponse response;
    fillErrorResponse(response, invokeId, text, reason);
    response.name = greeting.name;
    response.type = greeting.type;
    response.index = greeting.index;
    response.ownerId = greeting.ownerId;
    response.ownerType = greeting.ownerType;
    deliver(info, &response, 0);
}

// ---- Part requests (any thread) ----

bool Connector::buildMailReceiveAsync(int invokeId, const std::string &itemId, int mediaType,
                                      const AsyncPacketInfo &info, bool nextChunk)
{
    const MailReceiveIncomingRequest request(itemId, MediaType(mediaType));
    return queuePartRequest(this, request, boost::make_shared<MailReceiveIncomingRequest>(), invokeId, info,
                            nextChunk, &Connector::processAsyncMailReceiveResponse);
}

bool Connector::buildGreetReceiveAsync(int invokeId, const GreetInfo &greeting, const AsyncPacketInfo &info,
                                       bool nextChunk)
{
    const GreetReceiveRequest request(greeting);
    return queuePartRequest(this, request, boost::make_shared<GreetReceiveRequest>(), invokeId, info, nextChunk,
                            &Connector::processAsyncGreetReceiveResponse);
}

bool Connector::buildMsgFileReceiveAsync(int invokeId, const std::string &fileId, int chunkSize,
                                         const AsyncPacketInfo &info, bool nextChunk)
{
    const MsgFileReceiveRequest request(fileId, chunkSize);
    return queuePartRequest(this, request, boost::make_shared<MsgFileReceiveRequest>(), invokeId, info, nextChunk,
                            &Connector::processAsyncMsgFileReceiveResponse);
}

// ---- Start operations (any thread) ----

int Connector::AsyncMailReceiveIncoming(const std::string &itemId, int mediaType,
                                        const boost::function<void(const ProgressParams &)> &progress,
                                        AsyncResponseCallback &callback)
{
    if (!callback)
        return -1; // its answers would never be handled and the record never freed
    const int invokeId = GetNextInvokeId();
    DownloadLists &lists = downloads();
    {
        std::lock_guard<std::recursive_mutex> lock(lists.mailMutex);
        if (findEntry(lists.mail, invokeId) == lists.mail.end()) {
            MailInfo record;
            record.invokeId = invokeId;
            record.progress = progress;
            record.itemId = itemId;
            record.mediaType = MediaType(mediaType);
            lists.mail.emplace_back(invokeId, record);
        }
    }
    AsyncPacketInfo info;
    info.callback = callback;
    if (buildMailReceiveAsync(invokeId, itemId, mediaType, info, false))
        return 1;
    std::lock_guard<std::recursive_mutex> lock(lists.mailMutex);
    const auto it = findEntry(lists.mail, invokeId);
    if (it != lists.mail.end())
        lists.mail.erase(it);
    return -1;
}

int Connector::AsyncReceiveGreeting(int type, int index, const std::string &ownerId, int ownerType,
                                    const boost::function<void(const ProgressParams &)> &progress,
                                    AsyncResponseCallback &callback)
{
    if (!callback)
        return -1;
    const int invokeId = GetNextInvokeId();
    GreetInfo greeting;
    greeting.type = eGreetType(type);
    greeting.index = index;
    greeting.ownerId = ownerId;
    greeting.ownerType = eOwnerType(ownerType);
    DownloadLists &lists = downloads();
    {
        std::lock_guard<std::recursive_mutex> lock(lists.greetMutex);
        if (findEntry(lists.greetings, invokeId) == lists.greetings.end()) {
            GreetRcvInfo record;
            record.invokeId = invokeId;
            record.progress = progress;
            record.greeting = greeting;
            lists.greetings.emplace_back(invokeId, record);
        }
    }
    AsyncPacketInfo info;
    info.callback = callback;
    if (buildGreetReceiveAsync(invokeId, greeting, info, false))
        return 1;
    std::lock_guard<std::recursive_mutex> lock(lists.greetMutex);
    const auto it = findEntry(lists.greetings, invokeId);
    if (it != lists.greetings.end())
        lists.greetings.erase(it);
    return -1;
}

int Connector::AsyncMsgFileReceive(const std::string &fileId, int fileSize,
                                   const boost::function<void(const ProgressParams &)> &progress,
                                   AsyncResponseCallback &callback)
{
    if (!callback)
        return -1;
    const int invokeId = GetNextInvokeId();
    // Parts of the default size; a large file in about ten parts, none
    // larger than the largest part size.
    int chunkSize = m_minChunkSize;
    if (fileSize > 0 && fileSize / m_minChunkSize > m_maxChunkCount)
        chunkSize = std::min(fileSize / m_maxChunkCount, m_maxChunkSize.load());
    DownloadLists &lists = downloads();
    {
        std::lock_guard<std::recursive_mutex> lock(lists.fileMutex);
        if (findEntry(lists.files, invokeId) == lists.files.end()) {
            FileRcvInfo record;
            record.invokeId = invokeId;
            record.progress = progress;
            record.fileId = fileId;
            record.chunkSize = chunkSize;
            lists.files.emplace_back(invokeId, record);
        }
    }
    AsyncPacketInfo info;
    info.callback = callback;
    if (buildMsgFileReceiveAsync(invokeId, fileId, chunkSize, info, false))
        return 1;
    std::lock_guard<std::recursive_mutex> lock(lists.fileMutex);
    const auto it = findEntry(lists.files, invokeId);
    if (it != lists.files.end())
        lists.files.erase(it);
    return -1;
}

// ---- Answer handlers (worker thread; the kind's list stays locked while
// the callbacks run) ----

void Connector::processAsyncMailReceiveResponse(AsyncPacketInfo &info, const std::string &xml, int invokeId,
                                                boost::shared_ptr<Request> request)
{
    DownloadLists &lists = downloads();
    std::lock_guard<std::recursive_mutex> lock(lists.mailMutex);
    auto *parser = dynamic_cast<MailReceiveIncomingRequest *>(request.get());
    auto it = findEntry(lists.mail, invokeId);
    if (parser && parser->parse(xml)) {
        MailReceiveIncomingResponse *response = parser->response();
        if (it == lists.mail.end()) {
            sendErrorResponse(invokeId, std::string(), MediaUndefined, MailBoxInbox, info, NoMailRecordText,
                              ReasonOperNotFound);
            return;
        }
        if (!processNextReceiveRequest(*it, response, info))
            return;
        MailInfo record = it->second;
        lists.mail.erase(it);
        const std::string failure = downloadFailure(record);
        if (failure.empty()) {
            response->isError = false;
            response->documentName = record.tmpPath;
            response->itemId = record.itemId;
            response->mediaType = record.mediaType;
            deliver(info, response, 0);
            return;
        }
        discardFile(record);
        sendErrorResponse(invokeId, record.itemId, record.mediaType, record.mailbox, info, failure, ReasonOperError);
        MailDetails details {record.itemId, record.mailbox, record.mediaType};
        reportProgress(record, ProgressVmReceive, &details, 0, 0);
        return;
    }
    // Not the expected answer: an error answer, or nothing readable.
    const bool known = it != lists.mail.end();
    MailInfo record;
    if (known) {
        record = it->second;
        lists.mail.erase(it);
        discardFile(record);
    }
    ErrorMessage errorMessage;
    if (errorMessage.parse(xml)) {
        sendErrorResponse(invokeId, record.itemId, record.mediaType, record.mailbox, info,
                          errorMessage.getResponse()->errorText, ReasonOperError);
    } else {
        MsgBuilder(LOG_ERROR) << "bad error message";
        deliver(info, nullptr, CSTA_INVALID_PACKET);
    }
    if (known) {
        MailDetails details {record.itemId, record.mailbox, record.mediaType};
        reportProgress(record, ProgressVmReceive, &details, 0, 0);
    }
}

void Connector::processAsyncGreetReceiveResponse(AsyncPacketInfo &info, const std::string &xml, int invokeId,
                                                 boost::shared_ptr<Request> request)
{
    DownloadLists &lists = downloads();
    std::lock_guard<std::recursive_mutex> lock(lists.greetMutex);
    auto *parser = dynamic_cast<GreetReceiveRequest *>(request.get());
    auto it = findEntry(lists.greetings, invokeId);
    if (parser && parser->parse(xml)) {
        GreetReceiveResponse *response = parser->response();
        if (it == lists.greetings.end()) {
            sendGreetErrorResponse(invokeId, GreetInfo(), info, NoGreetRecordText, ReasonOperNotFound);
            return;
        }
        if (!processGreetNextReceiveRequest(*it, response, info))
            return;
        GreetRcvInfo record = it->second;
        lists.greetings.erase(it);
        const std::string failure = downloadFailure(record);
        if (failure.empty()) {
            response->documentName = record.tmpPath;
            response->name = record.greeting.name;
            response->type = record.greeting.type;
            response->index = record.greeting.index;
            response->ownerId = record.greeting.ownerId;
            response->ownerType = record.greeting.ownerType;
            deliver(info, response, 0);
            return;
        }
        discardFile(record);
        sendGreetErrorResponse(invokeId, record.greeting, info, failure, ReasonOperError);
        const GreetDetails details(record.greeting);
        reportProgress(record, ProgressGreetReceive, &details, 0, 0);
        return;
    }
    MsgBuilder(LOG_WARNING) << "Error parsing greeting receive incoming response";
    const bool known = it != lists.greetings.end();
    GreetRcvInfo record;
    if (known) {
        record = it->second;
        lists.greetings.erase(it);
        discardFile(record);
    }
    ErrorMessage errorMessage;
    if (errorMessage.parse(xml)) {
        sendGreetErrorResponse(invokeId, record.greeting, info, errorMessage.getResponse()->errorText,
                               ReasonOperError);
    } else {
        MsgBuilder(LOG_ERROR) << "bad error message";
        deliver(info, nullptr, CSTA_INVALID_PACKET);
    }
    if (known) {
        const GreetDetails details(record.greeting);
        reportProgress(record, ProgressGreetReceive, &details, 0, 0);
    }
}

void Connector::processAsyncMsgFileReceiveResponse(AsyncPacketInfo &info, const std::string &xml, int invokeId,
                                                   boost::shared_ptr<Request> request)
{
    DownloadLists &lists = downloads();
    std::lock_guard<std::recursive_mutex> lock(lists.fileMutex);
    auto *parser = dynamic_cast<MsgFileReceiveRequest *>(request.get());
    auto it = findEntry(lists.files, invokeId);
    if (parser && parser->parse(xml)) {
        MsgFileReceiveResponse *response = parser->response();
        if (it == lists.files.end()) {
            sendFileErrorResponse(invokeId, std::string(), info, NoFileRecordText, ReasonOperNotFound);
            return;
        }
        if (!processNextMsgFileReceiveRequest(*it, response, info))
            return;
        FileRcvInfo record = it->second;
        lists.files.erase(it);
        const std::string failure = downloadFailure(record);
        if (failure.empty()) {
            response->isError = false;
            response->documentName = record.tmpPath;
            response->fileId = record.fileId;
            deliver(info, response, 0);
            return;
        }
        discardFile(record);
        sendFileErrorResponse(invokeId, record.fileId, info, failure, ReasonOperError);
        return;
    }
    // A failed chat-file download reports no progress.
    FileRcvInfo record;
    if (it != lists.files.end()) {
        record = it->second;
        lists.files.erase(it);
        discardFile(record);
    }
    ErrorMessage errorMessage;
    if (errorMessage.parse(xml))
        sendFileErrorResponse(invokeId, record.fileId, info, errorMessage.getResponse()->errorText, ReasonOperError);
    else
        deliver(info, nullptr, CSTA_INVALID_PACKET);
}

// ---- Fax downloads (any thread to start, worker thread for answers) ----

bool Connector::buildFaxReceiveAsync(int invokeId, const std::string &itemId, int mailbox,
                                     const AsyncPacketInfo &info, bool nextChunk)
{
    const FaxReceiveRequest request(itemId, eMailBox(mailbox));
    return queuePartRequest(this, request, boost::make_shared<FaxReceiveRequest>(), invokeId, info, nextChunk,
                            &Connector::processAsyncFaxReceiveResponse);
}

int Connector::AsyncFaxReceiveIncoming(const std::string &itemId, int mailbox,
                                       const boost::function<void(const ProgressParams &)> &progress,
                                       AsyncResponseCallback &callback)
{
    if (!callback)
        return -1;
    const int invokeId = GetNextInvokeId();
    DownloadLists &lists = downloads();
    {
        std::lock_guard<std::recursive_mutex> lock(lists.faxMutex);
        if (findEntry(lists.fax, invokeId) == lists.fax.end()) {
            MailInfo record;
            record.invokeId = invokeId;
            record.progress = progress;
            record.itemId = itemId;
            record.mailbox = eMailBox(mailbox);
            record.mediaType = MediaUndefined;
            lists.fax.emplace_back(invokeId, record);
        }
    }
    AsyncPacketInfo info;
    info.callback = callback;
    if (buildFaxReceiveAsync(invokeId, itemId, mailbox, info, false))
        return 1;
    std::lock_guard<std::recursive_mutex> lock(lists.faxMutex);
    const auto it = findEntry(lists.fax, invokeId);
    if (it != lists.fax.end())
        lists.fax.erase(it);
    return -1;
}

// The temporary file takes the fax's format as its extension.
bool Connector::processNextFaxReceiveRequest(std::pair<int, MailInfo> &entry, MailReceiveIncomingResponse *response,
                                             AsyncPacketInfo &info)
{
    MailInfo &record = entry.second;
    const MailDetails details {record.itemId, record.mailbox, MediaFax};
    reportProgress(record, ProgressFaxReceive, &details, response->chunkNumber, response->totalChunks);
    if (response->chunkNumber == 1)
        response->documentName += "." + response->fileFormat;
    const bool done = receivePart(record, *response, [this, &entry, &info](int invokeId) {
        entry.first = invokeId;
        if (!buildFaxReceiveAsync(invokeId, entry.second.itemId, entry.second.mailbox, info, true))
            stopReceiving(entry.second, "The next part cannot be asked for");
    }) || !record.failure.empty();
    if (done) {
        response->documentName = record.tmpPath;
        response->itemId = record.itemId;
        response->mailbox = record.mailbox;
    }
    return done;
}

void Connector::processAsyncFaxReceiveResponse(AsyncPacketInfo &info, const std::string &xml, int invokeId,
                                               boost::shared_ptr<Request> request)
{
    DownloadLists &lists = downloads();
    std::lock_guard<std::recursive_mutex> lock(lists.faxMutex);
    auto *parser = dynamic_cast<FaxReceiveRequest *>(request.get());
    auto it = findEntry(lists.fax, invokeId);
    if (parser && parser->parse(xml)) {
        MailReceiveIncomingResponse *response = parser->response();
        if (it == lists.fax.end()) {
            sendErrorResponse(invokeId, std::string(), MediaUndefined, MailBoxInbox, info, NoMailRecordText,
                              ReasonOperNotFound);
            return;
        }
        if (!processNextFaxReceiveRequest(*it, response, info))
            return;
        MailInfo record = it->second;
        lists.fax.erase(it);
        const std::string failure = downloadFailure(record);
        if (failure.empty()) {
            response->isError = false;
            response->documentName = record.tmpPath;
            response->itemId = record.itemId;
            response->mailbox = record.mailbox;
            deliver(info, response, 0);
            return;
        }
        discardFile(record);
        sendErrorResponse(invokeId, record.itemId, MediaUndefined, record.mailbox, info, failure, ReasonOperError);
        const MailDetails details {record.itemId, record.mailbox, MediaFax};
        reportProgress(record, ProgressFaxReceive, &details, 0, 0);
        return;
    }
    const bool known = it != lists.fax.end();
    MailInfo record;
    if (known) {
        record = it->second;
        lists.fax.erase(it);
        discardFile(record);
    }
    ErrorMessage errorMessage;
    if (errorMessage.parse(xml))
        sendErrorResponse(invokeId, record.itemId, MediaUndefined, record.mailbox, info,
                          errorMessage.getResponse()->errorText, ReasonOperError);
    else
        deliver(info, nullptr, CSTA_INVALID_PACKET);
    if (known) {
        const MailDetails details {record.itemId, record.mailbox, MediaFax};
        reportProgress(record, ProgressFaxReceive, &details, 0, 0);
    }
}

// ---- Synchronous downloads (calling thread; never the connector thread) ----

// Asks for the parts one after the other, each under a fresh invoke id, and
// writes them into a new temporary file. The caller's response gets the
// error flag, readable flag and error text of the last exchange and the
// temporary path; a download that did not complete leaves no file.
int Connector::receiveSynchronously(DataReceiveRequestBase &request, bool nameWithFormat,
                                    DataReceiveResponseBase *out)
{
    if (!out)
        return -1;
    const std::string xml = request.toXml();
    if (!sendableDocument(xml))
        return -1;
    CSTAGeneralResponse local;
    ReceiveFileState state;
    int invokeId = GetNextInvokeId();
    WritePacket(xml, invokeId, false, false);
    int result = 0;
    for (;;) {
        local = CSTAGeneralResponse();
        result = ProcessResponse(invokeId, request, &local);
        if (result != 1 || !local.isValid || local.isError)
            break;
        DataReceiveResponseBase *part = request.receiveResponse();
        if (nameWithFormat && part->chunkNumber == 1)
            part->documentName += "." + part->fileFormat;
        const bool done = receivePart(state, *part, [this, &request, &invokeId](int nextId) {
            invokeId = nextId;
            WritePacket(request.NextChunktoXml(), nextId, false, false);
        });
        if (done || !state.failure.empty())
            break;
    }
    if (state.file && state.file->is_open())
        state.file->close();
    out->isError = local.isError;
    out->isValid = local.isValid;
    out->errorText = local.errorText;
    std::string failure;
    if (result == 1 && local.isValid && !local.isError) {
        failure = downloadFailure(state);
        if (!failure.empty()) {
            out->isError = true;
            out->errorText = failure;
        }
    } else {
        failure = "The download did not complete";
    }
    if (failure.empty()) {
        out->documentName = state.tmpPath;
    } else {
        discardFile(state);
        out->documentName.clear();
    }
    return result;
}

int Connector::FaxReceiveIncoming(const std::string &itemId, int mailbox, MailReceiveIncomingResponse *response)
{
    FaxReceiveRequest request(itemId, eMailBox(mailbox));
    return receiveSynchronously(request, true, response);
}

int Connector::MailReceiveIncoming(const std::string &itemId, int mediaType, MailReceiveIncomingResponse *response)
{
    MailReceiveIncomingRequest request(itemId, MediaType(mediaType));
    return receiveSynchronously(request, false, response);
}

// ---- Cancels (calling thread): the PBX's answer first, then the record ----

namespace {

// Forgets the first download of the item: its partial file is removed.
template <typename Record, typename Match>
bool forgetFirst(std::list<std::pair<int, Record>> &list, Match match)
{
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (match(it->second)) {
            discardFile(it->second);
            list.erase(it);
            return true;
        }
    }
    return false;
}

} // namespace

int Connector::FaxCancelReceive(const std::string &itemId, int mailbox, CSTAGeneralResponse *response)
{
    if (!response)
        return -1;
    MailCancelRequest request(itemId, MediaFax, eMailBox(mailbox));
    const int result = SendSyncRequest(request, response);
    DownloadLists &lists = downloads();
    std::lock_guard<std::recursive_mutex> lock(lists.faxMutex);
    forgetFirst(lists.fax, [&itemId](const MailInfo &record) { return record.itemId == itemId; });
    return result;
}

int Connector::VmCancelReceive(const std::string &itemId, int mediaType, CSTAGeneralResponse *response)
{
    if (!response)
        return -1;
    MailCancelRequest request(itemId, MediaType(mediaType), MailBoxInbox);
    const int result = SendSyncRequest(request, response);
    DownloadLists &lists = downloads();
    std::lock_guard<std::recursive_mutex> lock(lists.mailMutex);
    forgetFirst(lists.mail, [&itemId](const MailInfo &record) { return record.itemId == itemId; });
    return result;
}

// Only the index decides which download is cancelled.
int Connector::GreetingCancelReceive(int type, int index, const std::string &ownerId, int ownerType,
                                     CSTAGeneralResponse *response)
{
    if (!response)
        return -1;
    GreetCancelRequest request(eGreetType(type), index, ownerId, eOwnerType(ownerType));
    const int result = SendSyncRequest(request, response);
    DownloadLists &lists = downloads();
    std::lock_guard<std::recursive_mutex> lock(lists.greetMutex);
    forgetFirst(lists.greetings, [index](const GreetRcvInfo &record) {
        if (record.greeting.index != index) {
            MsgBuilder(LOG_ERROR) << "greeting not found and erased";
            return false;
        }
        MsgBuilder(LOG_ERROR) << "greeting found and erased";
        return true;
    });
    return result;
}

int Connector::MsgFileCancelReceive(const std::string &fileId, CSTAGeneralResponse *response)
{
    if (!response)
        return -1;
    MsgFileSyncRequest request("CancelMsgFileReceive", fileId);
    const int result = SendSyncRequest(request, response);
    clearMsgFileData(fileId);
    return result;
}

void Connector::clearMsgFileData(const std::string &fileId)
{
    DownloadLists &lists = downloads();
    std::lock_guard<std::recursive_mutex> lock(lists.fileMutex);
    forgetFirst(lists.files, [&fileId](const FileRcvInfo &record) { return record.fileId == fileId; });
}
