// Address book, call log, history and buddy operations of the Connector, and
// the chunked file send.

#include "csta/connector/connector.h"

#include "csta/messages/addressbook.h"
#include "csta/messages/buddyrequests.h"
#include "csta/messages/cstageneralresponse.h"
#include "csta/messages/datarequests.h"
#include "csta/messages/historyrequests.h"
#include "csta/support/logger.h"
#include "csta/xml/textconversion.h"

#include <filesystem>
#include <fstream>
#include <mutex>

namespace {

// Bytes of one chunk of a file send.
constexpr std::size_t kFileChunkSize = 32768;
// The most entries one address-book download collects: the PBX drives the
// paging, so a directory that never ends must not exhaust memory.
constexpr std::size_t kMaxAddressBookEntries = 500000;

} // namespace

// The address-book download; guarded by its own lock. The callback is called
// with the lock released.
struct Connector::AddressBookState
{
    std::mutex mutex;
    eAddrBookSort sort = AddrBookSortFirst;
    std::vector<AbEntry> users;
    boost::function<void(const std::vector<AbEntry> &)> callback;
    boost::function<void(int, int)> nextRequest;
    int lastFirst = -1; // first entry of the page requested last
};

Connector::AddressBookState &Connector::addressBook()
{
    std::call_once(m_abOnce, [this] { m_ab = std::make_shared<AddressBookState>(); });
    return *m_ab;
}

// ---- Address book ----

int Connector::GetAddressBook(int sort, int pageSize, const boost::function<void(const std::vector<AbEntry> &)> &callback)
{
    AddressBookState &ab = addressBook();
    {
        std::lock_guard<std::mutex> lock(ab.mutex);
        ab.sort = static_cast<eAddrBookSort>(sort);
        ab.nextRequest = [this](int first, int count) { AddressBookRequest(first, count); };
        ab.callback = callback;
        ab.lastFirst = -1;
    }
    AbNextRequest(0, pageSize);
    return 1;
}

void Connector::AddressBookRequest(int first, int count)
{
    AddressBookState &ab = addressBook();
    eAddrBookSort sort;
    {
        std::lock_guard<std::mutex> lock(ab.mutex);
        if (first == 0)
            ab.users.clear();
        sort = ab.sort;
    }
    // Page requests are a few numbers long: they always fit a frame.
    sendWithoutAnswer(GetAddressBookRequest().toXml(sort, first, count));
}

// Worker thread.
void Connector::AddAbUser(const AbEntry &entry)
{
    AddressBookState &ab = addressBook();
    std::lock_guard<std::mutex> lock(ab.mutex);
    if (ab.users.size() < kMaxAddressBookEntries)
        ab.users.push_back(entry);
}

// Worker thread (and the caller of GetAddressBook for the first page).
void Connector::AbNextRequest(int first, int count)
{
    AddressBookState &ab = addressBook();
    boost::function<void(int, int)> next;
    bool stalled = false;
    {
        std::lock_guard<std::mutex> lock(ab.mutex);
        if (ab.nextRequest.empty())
            return; // no download was started on this connector
        // A page that does not move on, or a directory past the cap, ends
        // the download with what was collected.
        // GetAddressBook resets lastFirst, so only its own first page may
        // start at 0; a later page that leads back to 0 would loop forever.
        stalled = first < 0 || count <= 0 || first <= ab.lastFirst || ab.users.size() >= kMaxAddressBookEntries;
        if (!stalled) {
            ab.lastFirst = first;
            next = ab.nextRequest;
        }
    }
    if (stalled) {
        MsgBuilder(LOG_WARNING) << "Address book paging stopped at index " << first << ", count " << count;
        AbReady();
        return;
    }
    next(first, count);
}

// Worker thread.
void Connector::AbReady()
{
    AddressBookState &ab = addressBook();
    boost::function<void(const std::vector<AbEntry> &)> callback;
    std::vector<AbEntry> users;
    {
        std::lock_guard<std::mutex> lock(ab.mutex);
        if (ab.callback.empty()) {
            MsgBuilder(LOG_INFO) << "Skip AbReady after logout";
            return;
        }
        callback.swap(ab.callback);
        users.swap(ab.users);
        ab.lastFirst = -1;
    }
    callback(users);
}

std::vector<AbEntry> Connector::AbGetUsers()
{
    AddressBookState &ab = addressBook();
    std::lock_guard<std::mutex> lock(ab.mutex);
    return ab.users;
}

void Connector::AbClearCallback()
{
    AddressBookState &ab = addressBook();
    std::lock_guard<std::mutex> lock(ab.mutex);
    ab.callback.clear();
}

// ---- Requests answered by events ----

int Connector::GetCallLog(long timestamp, CSTAGeneralResponse *)
{
    return sendWithoutAnswer(GetCallLogRequest(timestamp).toXml());
}

int Connector::GetImHistory(long timestamp, const std::wstring &peerId, int peerType, CSTAGeneralResponse *)
{
    return sendWithoutAnswer(GetImHistoryRequest(timestamp, peerId, static_cast<ImMsgRecipType>(peerType)).toXml());
}

int Connector::GetImHistoryByChunks(long timestamp, unsigned int first, unsigned int count, const std::wstring &peerId,
                                    int peerType, CSTAGeneralResponse *)
{
    return sendWithoutAnswer(
        GetImHistoryChunksRequest(timestamp, first, count, peerId, static_cast<ImMsgRecipType>(peerType)).toXml());
}

int Connector::SetBuddy(const std::string &buddyId, bool add)
{
    return sendWithoutAnswer(SetBuddyRequest(buddyId, add).toXml());
}

int Connector::RequestBuddies()
{
    return sendWithoutAnswer(BuddiesRequest().toXml());
}

// ---- Chunked file send ----

int Connector::FileSend(const std::wstring &path, const std::wstring &name, CSTAGeneralResponse *response)
{
    if (!response)
        return -1;
    const std::string localPath = toString(path);
    std::error_code statError;
    // A folder opens like a file but reads as nothing: it must not reach the
    // PBX as an empty file.
    const bool isFolder = std::filesystem::is_directory(localPath, statError);
    std::ifstream file;
    if (!isFolder)
        file.open(localPath, std::ios::binary);
    // Nothing (more) is sent: a failure the caller can see in the structure too.
    const auto unreadable = [response] {
        response->isValid = true;
        response->isError = true;
        response->errorText = "File cannot be read";
        return 0;
    };
    if (!file.is_open())
        return unreadable();

    CSTAGeneralResponse answer;
    int result = 0;
    int chunkNumber = 1;
    bool last = false;
    do {
        const int invokeId = GetNextInvokeId();
        std::vector<char> chunk(kFileChunkSize);
        file.read(chunk.data(), std::streamsize(chunk.size()));
        // A read error is no end of the file: flagging this chunk the last
        // would leave the PBX a cut-off file taken for the whole one.
        if (file.bad())
            return unreadable();
        chunk.resize(std::size_t(file.gcount()));
        // A read that reached the end of the file makes this the last chunk;
        // a file of whole chunks ends with an empty one.
        last = !file.good();
        FileSendRequest request(chunk, name, chunkNumber, last);
        WritePacket(request.toXml(), invokeId, false, false);
        answer = CSTAGeneralResponse();
        result = ProcessResponse(invokeId, request, &answer);
        if (result == 1 && answer.isValid && !answer.isError)
            ++chunkNumber;
        else
            break;
    } while (!last);

    response->isError = answer.isError;
    response->isValid = answer.isValid;
    response->errorText = answer.errorText;
    return result;
}
