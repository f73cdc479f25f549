// Files through the chunked operations: chat files uploaded in chunks
// ("MsgFileSend") and handed to their recipients as file messages, read back
// in chunks ("MsgFileReceive"), the older single-file upload ("FileSend"),
// deletion and cancellation. Files are kept in memory while the PBX runs.

#include "pbxcore.h"

#include "framelog.h"
#include "requestdocument.h"

#include "csta/xml/textconversion.h"
#include "csta/xml/xmlwriting.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The largest file the login answer announces (100 MB), and what all files
// together may take.
constexpr std::size_t kMaxFileBytes = 100u * 1024 * 1024;
constexpr std::size_t kMaxAllFileBytes = 512u * 1024 * 1024;
constexpr int kMaxChunks = 100000;
constexpr int kDefaultChunk = 32768;
constexpr int kMaxChunk = 1024 * 1024;

// The bytes of a Base64 text; false when it is not Base64.
bool decoded(const std::string &text, std::string &out)
{
    if (text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=\r\n ")
        != std::string::npos)
        return false;
    int length = 0;
    char *bytes = from_base64(text.data(), int(text.size()), &length);
    if (!bytes)
        return text.empty();
    out.assign(bytes, std::size_t(std::max(0, length)));
    std::free(bytes);
    return true;
}

int number(const std::string &text, int fallback)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 9)
        return fallback;
    return std::atoi(text.c_str());
}

} // namespace

bool PbxCore::mayRead(const StoredFile &file, const std::string &userId) const
{
    if (file.owner == userId)
        return true;
    for (const std::string &recipient : file.recipients) {
        if (recipient == userId)
            return true;
        auto group = m_groups.find(recipient);
        if (group != m_groups.end() && isMember(group->second, userId))
            return true;
    }
    return false;
}

void PbxCore::msgFileSend(Session &s, int invokeId, const RequestDocument &request)
{
    const int chunk = number(request.attribute("", "chunkNumber"), 0);
    const int total = number(request.attribute("", "totalChunks"), 0);
    std::string data;
    if (chunk < 1 || total < 1 || total > kMaxChunks || chunk > total || !decoded(request.text("data"), data)) {
        answerError(s.client, invokeId, "Invalid file chunk");
        return;
    }
    std::string fileId = request.text("fileId");
    StoredFile *file = nullptr;
    if (fileId.empty()) {
        if (chunk != 1) {
            answerError(s.client, invokeId, "A file starts with its first chunk");
            return;
        }
        StoredFile fresh;
        fresh.id = newToken();
        fresh.owner = s.userId;
        fresh.docName = request.text("docName");
        fresh.totalChunks = total;
        for (const std::string &recipient : request.texts("recipient")) {
            ChatGroup *group = findGroup(recipient);
            if (!m_directory->userById(recipient) && !(group && isMember(*group, s.userId))) {
                answerError(s.client, invokeId, "Unknown recipient");
                return;
            }
            fresh.recipients.push_back(recipient);
        }
        const std::size_t slash = fresh.docName.find_last_of("/\\");
        if (slash != std::string::npos)
            fresh.docName = fresh.docName.substr(slash + 1);
        if (fresh.docName.empty() || fresh.recipients.empty()) {
            answerError(s.client, invokeId, "A file needs a name and a recipient");
            return;
        }
        fileId = fresh.id;
        file = &(m_files[fileId] = fresh);
    } else {
        auto it = m_files.find(fileId);
        file = it == m_files.end() ? nullptr : &it->second;
        if (!file || file->owner != s.userId || file->complete || chunk != file->chunksReceived + 1
            || total != file->totalChunks) {
            answerError(s.client, invokeId, "Unexpected file chunk");
            return;
        }
    }
    if (file->data.size() + data.size() > kMaxFileBytes || m_fileBytes + data.size() > kMaxAllFileBytes) {
        m_fileBytes -= file->data.size();
        m_files.erase(fileId);
        answerError(s.client, invokeId, "The file is too large");
        return;
    }
    file->data += data;
    m_fileBytes += data.size();
    ++file->chunksReceived;
    send(s.client, invokeId, "<MsgFileSendResponse><fileId>" + escapeSymbols(fileId) + "</fileId></MsgFileSendResponse>");
    if (file->chunksReceived == file->totalChunks) {
        file->complete = true;
        deliverFile(s, *file);
    }
}

// Each recipient gets a file message; the sender the saved acknowledgement.
void PbxCore::deliverFile(Session &s, StoredFile &file)
{
    m_log->note("client " + std::to_string(s.client) + ": file " + file.docName + " complete, "
                + std::to_string(file.data.size()) + " bytes");
    for (const std::string &recipient : file.recipients) {
        Message m;
        m.persistId = std::to_string(m_nextId++);
        m.from = s.userId;
        m.to = recipient;
        m.toGroup = m_groups.count(recipient) > 0;
        m.text = file.docName;
        m.timestamp = nowMs();
        m.fileId = file.id;
        m.fileSize = std::int64_t(file.data.size());
        m_messages.push_back(m);
        stateChanged();
        std::string saved;
        AddAttribute(saved, "code", "IMS_SAVED");
        AddAttribute(saved, "persistId", m.persistId);
        AddAttribute(saved, "userId", recipient);
        AddAttribute(saved, "ackType", m.toGroup ? "Group" : "User");
        AddAttribute(saved, "packetType", "PTC_FILE");
        AddAttribute(saved, "timestamp", std::to_string(m.timestamp / 1000)); // seconds
        event(s.client, "<messageAck" + saved + "/>");
        const std::string document = messageXml("message", m);
        std::set<std::string> readers;
        if (ChatGroup *group = m.toGroup ? findGroup(recipient) : nullptr)
            readers.insert(group->members.begin(), group->members.end());
        else
            readers.insert(recipient);
        readers.erase(s.userId);
        for (const std::string &reader : readers)
            for (Session *other : sessionsOf(reader))
                event(other->client, document);
    }
}

void PbxCore::msgFileReceive(Session &s, int invokeId, const RequestDocument &request)
{
    const std::string fileId = request.text("fileId");
    auto it = m_files.find(fileId);
    if (it == m_files.end() || !it->second.complete || !mayRead(it->second, s.userId)) {
        answerError(s.client, invokeId, "Unknown file");
        return;
    }
    const StoredFile &file = it->second;
    const int chunkSize = std::min(std::max(number(request.attribute("", "chunkSize"), kDefaultChunk), 1024), kMaxChunk);
    const int total = std::max<int>(1, int((file.data.size() + std::size_t(chunkSize) - 1) / std::size_t(chunkSize)));
    int &next = m_fileReads[s.client][fileId];
    next = request.has("nextChunk") ? next + 1 : 1;
    if (next > total) {
        m_fileReads[s.client].erase(fileId);
        answerError(s.client, invokeId, "No more chunks");
        return;
    }
    const std::string part = file.data.substr(std::size_t(next - 1) * std::size_t(chunkSize), std::size_t(chunkSize));
    std::string attributes;
    AddAttribute(attributes, "chunkNumber", std::to_string(next));
    AddAttribute(attributes, "totalChunks", std::to_string(total));
    send(s.client, invokeId,
         "<MsgFileReceiveResponse" + attributes + "><fileId>" + escapeSymbols(fileId) + "</fileId><data>"
             + to_base64(part.data(), int(part.size())) + "</data></MsgFileReceiveResponse>");
    if (next == total)
        m_fileReads[s.client].erase(fileId);
}

// The older upload: chunks numbered from 1, the last one flagged; kept as a
// file of the user's own.
void PbxCore::fileSend(Session &s, int invokeId, const RequestDocument &request)
{
    const int chunk = number(request.attribute("", "chunkNumber"), 0);
    const bool last = request.attribute("", "last") == "Y";
    std::string data;
    if (chunk < 1 || chunk > kMaxChunks || !decoded(request.text("data"), data)) {
        answerError(s.client, invokeId, "Invalid file chunk");
        return;
    }
    std::string &uploadId = m_plainUploads[s.client];
    if (chunk == 1) {
        if (!uploadId.empty() && m_files.count(uploadId)) {
            m_fileBytes -= m_files[uploadId].data.size();
            m_files.erase(uploadId);
        }
        StoredFile fresh;
        fresh.id = newToken();
        fresh.owner = s.userId;
        fresh.docName = request.text("documentName");
        uploadId = fresh.id;
        m_files[uploadId] = fresh;
    }
    auto it = m_files.find(uploadId);
    if (it == m_files.end() || chunk != it->second.chunksReceived + 1) {
        answerError(s.client, invokeId, "Unexpected file chunk");
        return;
    }
    StoredFile &file = it->second;
    if (file.data.size() + data.size() > kMaxFileBytes || m_fileBytes + data.size() > kMaxAllFileBytes) {
        m_fileBytes -= file.data.size();
        m_files.erase(it);
        uploadId.clear();
        answerError(s.client, invokeId, "The file is too large");
        return;
    }
    file.data += data;
    m_fileBytes += data.size();
    ++file.chunksReceived;
    if (last) {
        file.complete = true;
        file.totalChunks = file.chunksReceived;
        m_log->note("client " + std::to_string(s.client) + ": upload " + file.docName + " complete, "
                    + std::to_string(file.data.size()) + " bytes");
        m_plainUploads.erase(s.client);
    }
    answerEmpty(s.client, invokeId, "FileSendResponse");
}

void PbxCore::msgFileDelete(Session &s, int invokeId, const std::string &root, const RequestDocument &request)
{
    const std::string fileId = request.text("fileId");
    auto it = m_files.find(fileId);
    if (it == m_files.end() || !mayRead(it->second, s.userId)) {
        answerError(s.client, invokeId, "Unknown file");
        return;
    }
    if (root == "CancelMsgFileReceive") {
        m_fileReads[s.client].erase(fileId);
    } else {
        // Deleting or cancelling an upload is the sender's.
        if (it->second.owner != s.userId || (root == "CancelMsgFileSend" && it->second.complete)) {
            answerError(s.client, invokeId, "Only the sender may do that");
            return;
        }
        m_fileBytes -= it->second.data.size();
        m_files.erase(it);
    }
    answerEmpty(s.client, invokeId, root + "Response");
}
