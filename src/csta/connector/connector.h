#pragma once

// One link to the PBX: the socket and TLS session, the connector thread that
// sends, keeps the link alive and receives, the worker thread that runs
// asynchronous response handlers and event processors, the write queue, the
// store of synchronous responses and the registry of pending asynchronous
// requests. A Connector runs once; a new connection takes a new object.
//
// Threads: request operations are called from any thread (synchronous ones
// block, and never on the connector thread); the connector thread runs the
// connect and network-error callbacks; the worker thread runs every
// asynchronous result callback and every event processor, one at a time in
// arrival order.
//
// Lock order: m_callbacksMutex (held while event processors and the
// network-error callback run) comes before every other lock;
// m_writeQueueMutex may be held while m_asyncPacketsMutex is taken, never the
// reverse. m_waitMutex is taken before the response store's own mutex.

#include "csta/connector/connectortypes.h"
#include "csta/connector/queuewrapper.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <openssl/ossl_typ.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <iosfwd>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct _CSTACallbacks; // the application's callback table (one member per event kind)
class Request;
struct CSTAGeneralResponse;
// Response structures named by the request operations.
struct LoginResponse;
class MakeCallResponse;
class MonitorStartResponse;
struct ChangePasswordResponse;
struct DataReceiveResponseBase;
struct ReceiveFileState;
struct MailInfo;
struct GreetRcvInfo;
struct FileRcvInfo;
struct GreetInfo;
struct ProgressParams;
struct MailReceiveIncomingResponse;
struct GreetReceiveResponse;
struct MsgFileReceiveResponse;

// Synchronous wait time-out in seconds of a new Connector.
extern int GTimeout;

class Connector
{
public:
    class ThreadQueue;
    typedef boost::function<void(std::string)> EventProcessor;

    // serverAddress: "host" or "host:port" (8070 with TLS, 7777 without).
    // The callback table is copied. workerStackSize 0 gives the default.
    // Destroy a Connector from a thread of the application, never from one of
    // its own callbacks: destruction joins the threads that run them.
    Connector(const std::string &serverAddress, bool useSsl, const _CSTACallbacks &callbacks,
              bool windowedSending, unsigned long workerStackSize = 0);
    ~Connector();

    Connector(const Connector &) = delete;
    Connector &operator=(const Connector &) = delete;

    // ---- Link life ----
    // Start the connector thread unless one runs. Return 0.
    int Connect();
    // As Connect; the callback is called once, on the connector thread, with
    // result 0 (connected) or 2 (failed). A call while the thread connects
    // replaces the callback: the newest caller hears the result. Returns 1
    // when no thread could be made.
    int AsyncConnect(AsyncResponseCallback &callback);
    int Disconnect();
    // Sets the stop signal, wakes synchronous waiters and joins the connector
    // thread. On the connector thread or the worker thread (from a callback)
    // it only signals: the connector thread ends within one cycle and a later
    // Stop or the destructor joins it. Several threads may call it at once;
    // each returns once the connector thread has ended.
    void Stop();
    bool isStopping() const { return m_stopSignal.load() != 0; }

    void SetDestinationHost(const std::string &serverAddress, bool useSsl);
    // The synchronous wait time-out (0 or less: GTimeout). It also bounds how
    // long one incoming frame may take to arrive whole.
    void SetTimeout(int seconds);
    int GetTimeout() const;
    void setError(CSTAErrors error);
    CSTAErrors getError() const;
    void setApiVersion(int version);
    int getApiVersion() const;
    int getMaxChunkSize() const;
    const std::string &host() const { return m_host; }
    int port() const { return m_port; }

    // TLS checks of this Connector; set before Connect. New Connectors copy the
    // process-wide default.
    void SetTlsSettings(const CstaTlsSettings &settings);
    CstaTlsSettings tlsSettings() const;
    static void setDefaultTlsSettings(const CstaTlsSettings &settings);
    static CstaTlsSettings defaultTlsSettings();

    // Seconds of UTC time after the connect or the last keepalive at which a
    // keepalive is sent (61; the PBX closes idle links after 120 s). Set
    // before Connect.
    void SetKeepaliveInterval(int seconds);

    // ---- Callbacks and event processors ----
    // Replace the callback table and rebuild the event processors. Swapped
    // under the lock that event dispatch holds, so no old callback runs after
    // this returns (unless called from a callback itself).
    void setCallbacks(const _CSTACallbacks &callbacks);
    // Empty the event processors and every callback; nothing reaches the
    // application after this returns.
    void clearCallbacks();
    void ClearEventProcessors();
    // Fills the registry from the callback table: one processor per event root
    // name (the event dispatch layer's routes).
    void InitEventProcessors();
    // Adds or replaces the processor of one event root name. The processor
    // receives the whole frame, header included.
    void RegisterEventProcessor(const std::string &rootName, const EventProcessor &processor);

    // ---- Frames and invoke ids ----
    // 0, 1, ..., 9998, 0, ...; drops a stale synchronous response stored under
    // the new id. Any thread.
    int GetNextInvokeId();

    // ---- Transport (connector thread, except Send) ----
    void ParseServerURL(const std::string &serverAddress);
    int InternalConnect();
    // Writes all bytes; returns their number, a negative value on failure, 0
    // with TLS on but no session. Called with m_writeQueueMutex held.
    int Send(const std::string &data);
    int Recv(char *buffer, int size);
    int InternalDisconnect();
    void SslCleanUp();

    // ---- Write queue ----
    // Frames the document and queues it (front or back). Any thread.
    void WritePacket(const std::string &xml, int invokeId, bool async, bool front);
    // Send every queued frame / the ready ones from the front. False after a
    // send failure (the failing frame stays queued). Any thread.
    bool sendAllPackages();
    bool sendAvailablePackages();
    // The window step of windowed sending. Worker thread or synchronous callers.
    void prepareNextChunkToSend(long startTime, int invokeId);
    static std::string printWriteQueue(const std::list<_PackageData> &queue);
    std::string writeQueueText() const;
    int chunkSize() const;

    // ---- Synchronous requests (any thread but the connector thread) ----
    // Stores a response frame and wakes the waiters. Connector thread.
    void processSyncResponse(const std::string &frame);
    // Blocks until the response with this id, the stop or the time-out.
    bool waitForResponse(int invokeId, std::string *frame);
    // Waits for the response and lets the request read it into `response`.
    // 1: a response was taken (see valid and error); 0: none or unreadable.
    int ProcessResponse(int invokeId, Request &request, CSTAGeneralResponse *response);
    // The steps of every synchronous request operation: take an id, queue
    // the document, wait and read the answer into `response`. -1 (nothing
    // sent) for a null response or a document too long for a frame.
    int SendSyncRequest(Request &request, CSTAGeneralResponse *response);

    // ---- Asynchronous requests ----
    AsyncPacketInfo buildAsyncPacket(const AsyncResponseCallback &callback,
                                     const boost::function<void(AsyncPacketInfo &, const std::string &)> &handler);
    // The steps of every asynchronous request operation: take an id, register
    // the request with the standard handler, queue its document. The request
    // must have a response object of its own. Returns 1; -1 with nothing
    // registered or sent for a null request or a document too long for a
    // frame. Any thread.
    int SendAsyncRequest(const boost::shared_ptr<Request> &request, const AsyncResponseCallback &callback);
    // Registers an entry under an id (replacing one with the same id).
    void registerAsyncPacket(int invokeId, const AsyncPacketInfo &info);
    std::size_t pendingAsyncCount() const;
    // The standard response handler. Worker thread.
    void processAsyncResp(AsyncPacketInfo &info, const std::string &xml, int invokeId,
                          boost::shared_ptr<Request> request);
    void processErrorParsing(const std::string &xml, AsyncPacketInfo &info);
    // The worker's step for one item and for an event. Worker thread.
    void processAsyncResponse(AsyncPacketInfo &info, const std::string &frame);
    void processAsyncEvent(const std::string &frame);

    // ---- Multi-part downloads (worker thread) ----
    // A new, empty file in the system's temporary folder, created exclusively
    // and readable by the owner only, whose name ends with the extension of
    // `name` when that is 1 to 8 letters or digits. Empty on failure.
    static std::string generateTmpContentName(const std::string &name);
    // One received part of a download: opens the temporary file on part 1,
    // appends the part's bytes, closes the file on the last part (true);
    // otherwise takes a new invoke id into the state and asks for the next
    // part with it (false). The kind-specific steps report progress first.
    bool receivePart(ReceiveFileState &state, const DataReceiveResponseBase &response,
                     const boost::function<void(int invokeId)> &requestNextPart);

    // ---- Connector thread ----
    static void *CSTAConnectorThread(void *connector);
    // True for a synchronous response; false when the frame goes to the
    // worker (an event, or a claimed asynchronous response moved into `info`).
    bool loadSyncInfo(const std::string &frame, AsyncPacketInfo *info);

    // ---- Request operations (login, calls, monitoring, ...) ----
    // Results: 1 when the request was queued or an answer was taken, 0 when
    // no usable answer came within the time-out (or the Connector stopped),
    // -1 for a refused argument (an empty callback, a null response
    // structure); nothing is sent then. A PBX error answer is a result of 1
    // with the structure's error flag and text set. Synchronous operations
    // block their caller (never the connector thread) until their own answer,
    // the stop or the time-out; asynchronous ones return at once and their
    // callback runs once on the worker thread.

    // Login and logout.
    int Login(const class LoginRequestParams &params, class LoginResponse *response);
    int AsyncLogin(const class LoginRequestParams &params, AsyncResponseCallback &callback);
    // Writes "<logout/>" from the calling thread before it returns. Returns 1.
    int Logout();
    int FailoverCmdAck(unsigned int value);

    // Call control. Null wide-string pointers count as empty strings.
    int AsyncMakeCall(const wchar_t *callingDevice, const wchar_t *calledDirectoryNumber, const wchar_t *group,
                      const wchar_t *callerID, const wchar_t *callerName, AsyncResponseCallback &callback);
    int MakeCall(const wchar_t *callingDevice, const wchar_t *calledDirectoryNumber, const wchar_t *group,
                 const wchar_t *callerID, const wchar_t *callerName, struct MakeCallResponse *response);
    int AsyncAnswerCall(const wchar_t *callID, const wchar_t *deviceID, AsyncResponseCallback &callback);
    int AnswerCall(const wchar_t *callID, const wchar_t *deviceID, CSTAGeneralResponse *response);
    int AsyncDeflectCall(const wchar_t *callID, const wchar_t *deviceID, const wchar_t *newDestination,
                         AsyncResponseCallback &callback);
    int DeflectCall(const wchar_t *callID, const wchar_t *deviceID, const wchar_t *newDestination,
                    CSTAGeneralResponse *response);
    int AsyncHoldCall(const wchar_t *callID, const wchar_t *deviceID, AsyncResponseCallback &callback);
    int HoldCall(const wchar_t *callID, const wchar_t *deviceID, CSTAGeneralResponse *response);
    int AsyncRetrieveCall(const wchar_t *callID, const wchar_t *deviceID, AsyncResponseCallback &callback);
    int RetrieveCall(const wchar_t *callID, const wchar_t *deviceID, CSTAGeneralResponse *response);
    int AsyncSingleStepTransferCall(const wchar_t *callID, const wchar_t *deviceID, const wchar_t *transferredTo,
                                    AsyncResponseCallback &callback);
    int SingleStepTransferCall(const wchar_t *callID, const wchar_t *deviceID, const wchar_t *transferredTo,
                               CSTAGeneralResponse *response);
    // The active call first, then the held call it is joined with.
    int AsyncTwoStepTransferCall(const wchar_t *activeCallID, const wchar_t *activeDeviceID, const wchar_t *heldCallID,
                                 const wchar_t *heldDeviceID, AsyncResponseCallback &callback);
    int TwoStepTransferCall(const wchar_t *activeCallID, const wchar_t *activeDeviceID, const wchar_t *heldCallID,
                            const wchar_t *heldDeviceID, CSTAGeneralResponse *response);
    int AsyncClearConnection(const wchar_t *callID, const wchar_t *deviceID, AsyncResponseCallback &callback);
    // Send only: returns 1 with valid set and error clear once queued.
    int ClearConnection(const wchar_t *callID, const wchar_t *deviceID, CSTAGeneralResponse *response);
    int AsyncParkCall(const std::string &callID, const std::string &deviceID, AsyncResponseCallback &callback);
    int ParkCall(const std::string &callID, const std::string &deviceID, CSTAGeneralResponse *response);
    int AsyncGetCalls(AsyncResponseCallback &callback);
    // Waits for the answer (or the time-out) and discards it; returns 1.
    int SnapshotDevice(const wchar_t *device);

    // Monitoring.
    int AsyncMonitorStart(const std::string &device, AsyncResponseCallback &callback, bool conferenceEvents);
    int MonitorStart(const std::string &device, struct MonitorStartResponse *response, bool conferenceEvents);
    int AsyncMonitorStop(const std::string &monitorCrossRefID, AsyncResponseCallback &callback);
    int MonitorStop(const std::string &monitorCrossRefID, CSTAGeneralResponse *response);
    int MonitorStartAb(CSTAGeneralResponse *response);
    int MonitorStopAb(CSTAGeneralResponse *response);

    // The asynchronous request procedure. The record (a copy of the callback
    // and the handler that reads the answer) is filed under a new invoke id
    // before the document is queued, so the answer always finds it; the
    // callback then runs once on the worker thread with result 0 and the
    // response (the answer, or the PBX's error answer with its error flag
    // set) or result 5 without one. Returns 1 once queued, whether or not the
    // link is up; -1 when nothing is sent (a null request, an empty document
    // or one too long for a frame), and then no record is left and the
    // callback never runs. An empty callback is not refused: its answer is
    // dropped. Any thread. The pending-request lock is released before the
    // write queue is taken (the write path takes it inside the queue's lock).
    //
    // Shared form: the caller's object writes the document and reads the
    // answer (for requests whose reading copies their own values into the
    // response); the record keeps it alive until the answer is handled.
    template <typename RequestType>
    int processAsyncRequest(const boost::shared_ptr<RequestType> &request, AsyncResponseCallback &callback)
    {
        if (!request)
            return -1;
        return sendExplicitAsync(request->toXml(), boost::shared_ptr<Request>(request), callback);
    }
    // By-reference form: the caller's object writes the document (it may be
    // destroyed once this returns) and a new, default-constructed one of its
    // kind reads the answer.
    template <typename RequestType>
    int processAsyncRequest(const RequestType &request, AsyncResponseCallback &callback)
    {
        return sendExplicitAsync(request.toXml(), boost::shared_ptr<Request>(new RequestType()), callback);
    }
    int processAsyncRequest(const class GetCallsRequest &request, AsyncResponseCallback &callback);

    // Instant messages and acknowledgements: written without waiting (what
    // the PBX and the peers report comes back as "messageAck" and "message"
    // events); no record is kept. Return 1 once queued, -1 when the document
    // cannot go out in a frame (nothing is sent). Any thread.
    // The message's text travels in a "text" element from protocol version 11
    // on, as bare content before.
    int SendMessage(const struct SendImMsgRequestParams &params);
    // code: an AckType value; recipType: an ImMsgRecipType value. `context`
    // (may be null) is read during the call only.
    int SendAck(const std::wstring &to, const std::wstring &msgId, const std::wstring &reqId, int code,
                const std::wstring &persistId, const std::wstring &docName, unsigned long contentSize,
                bool typingStart, const class ImContext *context, int recipType);

    // Chat groups (asynchronous, through the request procedure above). The
    // lists asked for arrive as "ImGroupsEvent" and "ImGroupUsersEvent"; the
    // answers only report success or an error. AsyncAddImGroup stores the
    // invoke id through `invokeId` (when not null; -1 when nothing is sent)
    // before the request is queued, and the AddImGroupResponse delivered
    // later carries the same id and the new group's id. updateType: an
    // eGroupUpdateType value; a value outside 1 to 3 is refused with -1.
    int AsyncAddImGroup(const std::wstring &ownerId, const std::wstring &name, bool isPrivate, int *invokeId,
                        AsyncResponseCallback &callback);
    int AsyncUpdateImGroup(int updateType, const std::wstring &groupId, const std::wstring &name,
                           const std::wstring &ownerId, bool isPrivate, AsyncResponseCallback &callback);
    int AsyncRemoveImGroup(const std::wstring &groupId, AsyncResponseCallback &callback);
    int AsyncAddUserImGroup(const std::wstring &groupId, const std::wstring &userId, AsyncResponseCallback &callback);
    int AsyncRemoveUserImGroup(const std::wstring &groupId, const std::wstring &userId,
                               AsyncResponseCallback &callback);
    int AsyncGetImGroups(const std::wstring &userId, AsyncResponseCallback &callback);
    int AsyncGetImGroupUsers(const std::wstring &groupId, AsyncResponseCallback &callback);
    int AsyncChangeImGroupOwner(const std::wstring &groupId, const std::wstring &ownerId,
                                AsyncResponseCallback &callback);
    int AsyncChangeImGroupNtf(const std::wstring &groupId, bool notify, AsyncResponseCallback &callback);
    int AsyncSetImGroupBuddy(const std::string &groupId, bool buddy, AsyncResponseCallback &callback);
    int AsyncImGroupActivity(const struct ImGroupActivity &activity, AsyncResponseCallback &callback);

    // PBX services, SMS numbers and screen-sharing notices (asynchronous).
    // The services come with the answer (GetServiceListResponse); the full
    // SMS number answer holds the number asked for next to the full one.
    // recipientType: an ImMsgRecipType value (user, group, web chat or
    // external web chat); the recipient id is the user, group or room id.
    int AsyncGetServiceList(AsyncResponseCallback &callback);
    int AsyncGetFullSmsNumber(const std::string &number, AsyncResponseCallback &callback);
    int AsyncStartScreenSharing(const std::string &recipientId, int recipientType,
                                const struct ScreenSharingWebParams &webParams, AsyncResponseCallback &callback);
    int AsyncScreenSharingJoined(const std::string &recipientId, int recipientType, const std::string &sessionId,
                                 AsyncResponseCallback &callback);
    int AsyncScreenSharingLeft(const std::string &recipientId, int recipientType, const std::string &sessionId,
                               AsyncResponseCallback &callback);
    int AsyncStopScreenSharing(const std::string &recipientId, int recipientType, const std::string &sessionId,
                               AsyncResponseCallback &callback);

    // Recording, transcripts and call attached data (asynchronous only; an
    // empty callback is not refused, its answer is dropped).
    int AsyncStartRecording(const std::string &callID, const std::string &deviceID, const std::string &groupID,
                            AsyncResponseCallback &callback);
    int AsyncStopRecording(const std::string &callID, const std::string &deviceID, const std::string &groupID,
                           AsyncResponseCallback &callback);
    int AsyncPauseAutoRecording(const std::string &callID, const std::string &deviceID, const std::string &groupID,
                                AsyncResponseCallback &callback);
    int AsyncContinueAutoRecording(const std::string &callID, const std::string &deviceID,
                                   const std::string &groupID, AsyncResponseCallback &callback);
    int AsyncSubscribeTranscript(const std::string &callID, const std::string &deviceID, const std::string &groupID,
                                 AsyncResponseCallback &callback);
    int AsyncUnsubscribeTranscript(const std::string &callID, const std::string &deviceID,
                                   const std::string &groupID, AsyncResponseCallback &callback);
    int AsyncTranscriptOnDemand(const std::string &callID, const std::string &deviceID, const std::string &groupID,
                                AsyncResponseCallback &callback);
    int AsyncCadLink(const std::string &callID, const std::string &deviceID, AsyncResponseCallback &callback);
    int AsyncCadUnlink(const std::string &callID, const std::string &deviceID, AsyncResponseCallback &callback);

    // Passwords.
    int ChangePasswordAsync(const std::string &oldPassword, const std::string &newPassword,
                            AsyncResponseCallback &callback);
    int ChangePassword(const std::string &oldPassword, const std::string &newPassword,
                       class ChangePasswordResponse *response);
    int AsyncValidatePassword(const std::string &password, AsyncResponseCallback &callback);
    int AsyncGetPasswordRequirements(AsyncResponseCallback &callback);

    // Agents, locations, presence and the user's details. The agent state
    // is an AgentRoleState value. Presence, status, note and usage statistics
    // are sent without waiting and return 1.
    int SetAgentPresence(const std::string &status);
    int AsyncSetAgentState(int state, const std::vector<std::wstring> &groups, AsyncResponseCallback &callback);
    int SetAgentState(int state, const std::vector<std::wstring> &groups, struct SetAgentStateResponse *response);
    int AsyncGetAgentState(const wchar_t *device, const wchar_t *group, AsyncResponseCallback &callback);
    int GetAgentState(const wchar_t *device, const wchar_t *group, struct GetAgentStateResponse *response);
    int AsyncGetLocations(AsyncResponseCallback &callback);
    int AsyncSetLocation(const std::string &id, const std::string &name, AsyncResponseCallback &callback);
    int SetStatus(const std::string &status, bool automatic);
    int SetStatusNote(const std::string &note);
    // Sends in any case, also with an empty callback (its answer is dropped).
    int ChangeUserParams(const std::string &firstName, const std::string &lastName, const std::string &homePhone,
                         const std::string &cellPhone, const std::string &email, AsyncResponseCallback &callback);
    int LogUsageStats(const std::wstring &stats);

    // Binding of the user's telephone device (type: a CstaDeviceType value,
    // mode: a CstaDeviceCallControlMode value) and the web token. A null
    // response structure is refused with -1.
    int AssignDevice(int deviceType, const std::string &device, int mode, CSTAGeneralResponse *response);
    int AsyncAssignDevice(int deviceType, const std::string &device, int mode, AsyncResponseCallback &callback);
    int CancelAssignDevice(CSTAGeneralResponse *response);
    int AsyncCancelAssignDevice(AsyncResponseCallback &callback);
    int AsyncAssignDeviceByCall(AsyncResponseCallback &callback);
    int AsyncCancelAssignDeviceByCall(const std::string &number, AsyncResponseCallback &callback);
    int AsyncGetWebToken(AsyncResponseCallback &callback);

    // Address book, call log, history and buddies: answered by events.
    // Sort order: an eAddrBookSort value. Starts a download page by page;
    // the callback receives every entry at once, on the worker thread.
    // Returns 1.
    int GetAddressBook(int sort, int pageSize,
                       const boost::function<void(const std::vector<struct AbEntry> &)> &callback);
    // Requests one page (no answer is awaited); the first page clears the
    // entries collected before.
    void AddressBookRequest(int first, int count);
    // Worker thread: the address-book list parser's steps.
    void AddAbUser(const struct AbEntry &entry);
    void AbNextRequest(int first, int count);
    void AbReady();
    std::vector<struct AbEntry> AbGetUsers();
    // Forgets the address-book callback: a download in flight delivers nothing.
    void AbClearCallback();
    // The results arrive as events; the response structures stay untouched.
    // The peer type is an ImMsgRecipType value. Return 1.
    int GetCallLog(long timestamp, CSTAGeneralResponse *response);
    int GetImHistory(long timestamp, const std::wstring &peerId, int peerType, CSTAGeneralResponse *response);
    int GetImHistoryByChunks(long timestamp, unsigned int first, unsigned int count, const std::wstring &peerId,
                             int peerType, CSTAGeneralResponse *response);
    // true adds the buddy, false removes it.
    int SetBuddy(const std::string &buddyId, bool add);
    int RequestBuddies();
    // Sends a local file in chunks of 32768 bytes, waiting for each answer.
    // The result of the last chunk's wait (1 or 0); 0 when the file cannot
    // be read. Any thread but the connector thread.
    int FileSend(const std::wstring &path, const std::wstring &name, CSTAGeneralResponse *response);

    // Downloads in parts: voicemail (or another mailbox item), greetings and
    // chat files. A start operation files a record and asks for the first
    // part; each answer reports progress, appends its part to a new
    // temporary file (owner-only) and asks for the next part, until the last
    // one. The callback then runs once, on the worker thread, with result 0
    // and the kind's response, whose documentName is the temporary file's
    // path; the caller takes the file over. A failed download (an error
    // answer, more parts or bytes than a download may take, a file that
    // could not be written) gets the kind's error response, or result 5 for
    // an answer that cannot be read, and its partial file is removed.
    // Return 1 once the first request is queued; -1 with nothing sent for an
    // empty callback or a request too long for a frame. Any thread.
    // mediaType: a MediaType value; type: an eGreetType value; ownerType:
    // an eOwnerType value; fileSize: the file's size in bytes as the caller
    // knows it (sets the part size asked for).
    int AsyncMailReceiveIncoming(const std::string &itemId, int mediaType,
                                 const boost::function<void(const ProgressParams &)> &progress,
                                 AsyncResponseCallback &callback);
    int AsyncReceiveGreeting(int type, int index, const std::string &ownerId, int ownerType,
                             const boost::function<void(const ProgressParams &)> &progress,
                             AsyncResponseCallback &callback);
    int AsyncMsgFileReceive(const std::string &fileId, int fileSize,
                            const boost::function<void(const ProgressParams &)> &progress,
                            AsyncResponseCallback &callback);
    // File the part request under `invokeId` with the callback of `info` and
    // queue it: the first request at the back of the write queue, a
    // follow-up (nextChunk) at the front. False, with nothing filed, for a
    // document too long for a frame. Any thread.
    bool buildMailReceiveAsync(int invokeId, const std::string &itemId, int mediaType, const AsyncPacketInfo &info,
                               bool nextChunk);
    bool buildGreetReceiveAsync(int invokeId, const GreetInfo &greeting, const AsyncPacketInfo &info, bool nextChunk);
    bool buildMsgFileReceiveAsync(int invokeId, const std::string &fileId, int chunkSize, const AsyncPacketInfo &info,
                                  bool nextChunk);
    // One received part of a download (worker thread, with the kind's list
    // locked): progress, the part into the file, then either the end (true)
    // or the request for the next part under a fresh id, which becomes the
    // entry's key (false).
    bool processNextReceiveRequest(std::pair<int, MailInfo> &entry, MailReceiveIncomingResponse *response,
                                   AsyncPacketInfo &info);
    bool processGreetNextReceiveRequest(std::pair<int, GreetRcvInfo> &entry, GreetReceiveResponse *response,
                                        AsyncPacketInfo &info);
    bool processNextMsgFileReceiveRequest(std::pair<int, FileRcvInfo> &entry, MsgFileReceiveResponse *response,
                                          AsyncPacketInfo &info);
    // A failed download's final response: error and valid set, the reason
    // (an eReasonOper value) and text, part 1 of 1, last, no bytes, the item
    // and the invoke id; given to the callback of `info` with result 0 for
    // the duration of the call. Worker thread.
    void sendErrorResponse(int invokeId, const std::string &itemId, int mediaType, int mailbox, AsyncPacketInfo &info,
                           const std::string &text, int reason);
    void sendFileErrorResponse(int invokeId, const std::string &fileId, AsyncPacketInfo &info, const std::string &text,
                               int reason);
    void sendGreetErrorResponse(int invokeId, const GreetInfo &greeting, AsyncPacketInfo &info,
                                const std::string &text, int reason);
    // The answer handlers of the three kinds. Worker thread.
    void processAsyncMailReceiveResponse(AsyncPacketInfo &info, const std::string &xml, int invokeId,
                                         boost::shared_ptr<Request> request);
    void processAsyncGreetReceiveResponse(AsyncPacketInfo &info, const std::string &xml, int invokeId,
                                          boost::shared_ptr<Request> request);
    void processAsyncMsgFileReceiveResponse(AsyncPacketInfo &info, const std::string &xml, int invokeId,
                                            boost::shared_ptr<Request> request);
    // Downloads in progress of each kind.
    std::size_t pendingDownloadCount() const;

    // Fax downloads (the procedure of the downloads above; progress type 0,
    // the temporary file named from the document name and the file format),
    // the synchronous downloads (no progress, no list; the caller's response
    // gets the error flag, readable flag, error text and the temporary path;
    // a failed download leaves no file) and the cancels of every kind. A
    // cancel waits for the PBX's answer, then forgets the first download of
    // the item (closing and removing its partial file) whatever the answer;
    // the download's outstanding answer then ends it with the no-record
    // error response. mailbox: an eMailBox value.
    int AsyncFaxReceiveIncoming(const std::string &itemId, int mailbox,
                                const boost::function<void(const ProgressParams &)> &progress,
                                AsyncResponseCallback &callback);
    bool buildFaxReceiveAsync(int invokeId, const std::string &itemId, int mailbox, const AsyncPacketInfo &info,
                              bool nextChunk);
    bool processNextFaxReceiveRequest(std::pair<int, MailInfo> &entry, MailReceiveIncomingResponse *response,
                                      AsyncPacketInfo &info);
    void processAsyncFaxReceiveResponse(AsyncPacketInfo &info, const std::string &xml, int invokeId,
                                        boost::shared_ptr<Request> request);
    int FaxReceiveIncoming(const std::string &itemId, int mailbox, MailReceiveIncomingResponse *response);
    int MailReceiveIncoming(const std::string &itemId, int mediaType, MailReceiveIncomingResponse *response);
    int FaxCancelReceive(const std::string &itemId, int mailbox, CSTAGeneralResponse *response);
    int VmCancelReceive(const std::string &itemId, int mediaType, CSTAGeneralResponse *response);
    int GreetingCancelReceive(int type, int index, const std::string &ownerId, int ownerType,
                              CSTAGeneralResponse *response);
    int MsgFileCancelReceive(const std::string &fileId, CSTAGeneralResponse *response);
    // Forgets the first download of the file id, removing its partial file.
    void clearMsgFileData(const std::string &fileId);

    // ---- Uploads in chunks ----
    // The file is read one chunk at a time (10240 bytes, more for large
    // files, at most 102400), each chunk sent once the previous one was
    // acknowledged, all under the invoke id of the first (the transfer id).
    // Progress after each acknowledged chunk (current of total; 0 of 0 on
    // failure), then the result callback once, on the worker thread: result
    // 0 with the PBX's response, an error response (reason 1 for a cancelled
    // upload, 0 for a failure) or result 5 for an unreadable answer. Only a
    // regular file the user can read, smaller than 2 GiB, is sent: anything
    // else, or an empty result callback, is refused with -1 and nothing is
    // sent. No time limit: an upload whose chunk is never answered ends with
    // the Connector, without a callback.
    // Faxes and message files run side by side; the picture has one slot;
    // voicemail (send and forward) and greetings each go through a queue,
    // one upload in flight. transferId (may be null) receives the transfer
    // id, -1 when nothing is sent. mediaType: a MediaType value; type: an
    // eGreetType value; ownerType: an eOwnerType value.
    int AsyncFaxSend(const std::string &path, const std::string &docName, const std::string &sender,
                     const std::vector<std::string> &recipients, long sendTime, int *transferId,
                     const boost::function<void(const ProgressParams &)> &progress, AsyncResponseCallback &callback);
    int AsyncMsgFileSend(const std::string &fileId, const std::string &path, const std::string &docName,
                         const std::vector<std::string> &recipients,
                         const boost::function<void(const ProgressParams &)> &progress,
                         AsyncResponseCallback &callback);
    int AsyncUserImageFileUpload(const std::string &path,
                                 const boost::function<void(const ProgressParams &)> &progress,
                                 AsyncResponseCallback &callback);
    int AsyncVmSend(const std::string &path, const std::string &groupId,
                    const std::vector<struct MailFaxRecipient> &recipients, const std::string &note, bool isPrivate,
                    bool urgent, int duration, int *transferId,
                    const boost::function<void(const ProgressParams &)> &progress, AsyncResponseCallback &callback);
    int AsyncVmForward(const std::string &path, const std::string &mailId, int mediaType,
                       const std::vector<struct MailFaxRecipient> &recipients, const std::string &note,
                       bool isPrivate, bool urgent, int duration, int *transferId,
                       const boost::function<void(const ProgressParams &)> &progress,
                       AsyncResponseCallback &callback);
    // kind: ProgressVmSend or ProgressVmForward.
    int VmSendPrivate(const std::string &path, const std::string &mailId, int mediaType, const std::string &groupId,
                      const std::vector<struct MailFaxRecipient> &recipients, const std::string &note,
                      bool isPrivate, bool urgent, int duration, int *transferId,
                      const boost::function<void(const ProgressParams &)> &progress, AsyncResponseCallback &callback,
                      int kind);
    int AsyncSendGreeting(const std::string &path, const std::string &name, int type, int index,
                          const std::string &ownerId, int ownerType,
                          const boost::function<void(const ProgressParams &)> &progress,
                          AsyncResponseCallback &callback);
    // Cancels. A fax or picture cancel only marks the upload (1, or 0 when
    // none runs); the answer to its outstanding chunk ends it. The message
    // file cancel waits for the PBX and marks the upload whose latest file
    // id is given only when the PBX agrees. Voicemail and greeting cancels
    // mark the first matching upload and send "CancelSend" ahead of the
    // queue; they return 1.
    int FaxCancelUpload(int transferId, CSTAGeneralResponse *response);
    int MsgFileCancelSend(const std::string &fileId, CSTAGeneralResponse *response);
    int UserImageFileCancelUpload();
    int VmCancelSend(int transferId);
    int VmCancelForward(int transferId);
    int VmStopSendFwd(int transferId);
    int GreetingCancelSend(int type, int index, const std::string &ownerId, int ownerType);
    // Chunk reading: true when the chunk read is the file's last. The chunk
    // size (when asked for) follows the file's size; a file that is not a
    // readable regular file reads as empty. Any thread.
    static bool readFileData(const std::string &path, int offset, std::vector<char> *data, int *totalChunks,
                             int *chunkSize);
    static int getFileSize(std::ifstream &file);
    // Answer handlers and queue steps (worker thread; the queue steps with
    // the kind's lock held).
    void processAsyncFaxSendResponse(AsyncPacketInfo &info, const std::string &xml, int transferId,
                                     boost::shared_ptr<Request> request);
    void processAsyncMsgFileSendResponse(AsyncPacketInfo &info, const std::string &xml, int transferId,
                                         boost::shared_ptr<Request> request);
    void processAsyncUserImageFileUploadResponse(AsyncPacketInfo &info, const std::string &xml, int transferId,
                                                 boost::shared_ptr<Request> request);
    void processAsyncVmSendResponse(AsyncPacketInfo &info, const std::string &xml, int transferId,
                                    boost::shared_ptr<Request> request);
    void processAsyncGreetSendResponse(AsyncPacketInfo &info, const std::string &xml, int transferId,
                                       boost::shared_ptr<Request> request);
    void SendNextVmChunk(int kind);
    void SendNextGreetChunk();
    // Uploads registered, of every kind.
    std::size_t pendingUploadCount() const;

    // ---- Mailbox, fax jobs, greetings, picture, playback on the telephone ----
    // Synchronous forms block until the answer or the time-out (1 with the
    // answer, or the PBX's error answer in the structure's error flag and
    // text; 0 without one; -1 for a null structure). The typed list and
    // status forms replace the caller's payload with the answer's, empty
    // after a time-out or an error answer. mediaType: a MediaType value.
    int FaxGetListIncoming(const std::string &userId, struct MailGetListIncomingResponse *response);
    int AsyncFaxGetListIncoming(const std::string &userId, AsyncResponseCallback &callback);
    int MailGetListIncoming(const std::string &userId, struct MailGetListIncomingResponse *response);
    int FaxDeleteIncoming(const std::string &userId, const std::string &mailId, CSTAGeneralResponse *response);
    int AsyncFaxDeleteIncoming(const std::string &userId, const std::string &mailId, AsyncResponseCallback &callback);
    int MailDeleteIncoming(const std::string &userId, const std::string &mailId, int mediaType,
                           CSTAGeneralResponse *response);
    int FaxSetStatus(const std::string &userId, const std::string &faxId, bool read, CSTAGeneralResponse *response);
    int MailSetStatus(const std::string &userId, const std::string &mailId, int mediaType, bool read,
                      CSTAGeneralResponse *response);
    int AsyncFaxSentDelete(int faxId, AsyncResponseCallback &callback);
    int AsyncFaxForward(const std::string &faxId, const std::string &fileFormat,
                        const std::vector<struct MailFaxRecipient> &recipients, AsyncResponseCallback &callback);
    int AsyncUpdateMailFaxNote(const std::string &mailId, int mediaType, const std::string &note,
                               AsyncResponseCallback &callback);
    // The response carries the message id and kind asked for.
    int AsyncGetVmTranscription(const std::string &mailId, int mediaType, AsyncResponseCallback &callback);
    // Also forgets a download of the file (after the answer or time-out).
    int MsgFileDelete(const std::string &fileId, CSTAGeneralResponse *response);
    int FaxCancelSend(int faxId, CSTAGeneralResponse *response);
    // Also marks a fax upload running under that id as cancelled.
    int AsyncFaxCancel(int faxId, AsyncResponseCallback &callback);
    int FaxGetStatus(const wchar_t *faxSessionId, struct FaxGetStatusResponse *response);
    int AsyncFaxGetStatus(const wchar_t *faxSessionId, AsyncResponseCallback &callback);
    int FaxGetQueueStatus(const wchar_t *userId, struct FaxGetQueueStatusResponse *response);
    int AsyncFaxGetQueueStatus(const wchar_t *userId, AsyncResponseCallback &callback);
    // Sends the fax mode message and waits up to 3 s for any synchronous
    // answer or the stop; returns 0 and leaves the structure untouched.
    int SetMode(const wchar_t *id, const wchar_t *address, CSTAGeneralResponse *response);
    // ownerType: an eOwnerType value; type: an eGreetType value.
    int AsyncUpdateGreeting(int index, const std::string &name, const std::string &ownerId, int ownerType,
                            AsyncResponseCallback &callback);
    int AsyncSetActiveGreeting(int index, const std::string &ownerId, int ownerType, AsyncResponseCallback &callback);
    int AsyncDeleteGreeting(int type, int index, const std::string &ownerId, int ownerType,
                            AsyncResponseCallback &callback);
    int AsyncUserImageDelete(AsyncResponseCallback &callback);
    int AsyncPlayVmOnDevice(const std::string &mailId, int mediaType, int offset, AsyncResponseCallback &callback);
    int AsyncStopVmOnDevice(const std::string &mailId, int mediaType, AsyncResponseCallback &callback);
    int AsyncPauseVmOnDevice(const std::string &mailId, int mediaType, AsyncResponseCallback &callback);

    // ---- Rules (an empty rule pointer is refused with -1) ----
    int AsyncAddChr(const boost::shared_ptr<class RuleDataInfo> &rule, AsyncResponseCallback &callback);
    int AsyncUpdateChr(const std::wstring &ruleId, const boost::shared_ptr<class RuleDataInfo> &rule,
                       AsyncResponseCallback &callback);
    int AsyncDeleteChr(const std::wstring &ruleId, AsyncResponseCallback &callback);
    int AsyncGetChrList(AsyncResponseCallback &callback);
    int AsyncAddVmNtf(const boost::shared_ptr<class RuleDataInfo> &rule, AsyncResponseCallback &callback);
    int AsyncUpdateVmNtf(const std::wstring &ruleId, const boost::shared_ptr<class RuleDataInfo> &rule,
                         AsyncResponseCallback &callback);
    int AsyncDeleteVmNtf(const std::wstring &ruleId, AsyncResponseCallback &callback);
    int AsyncGetVmNtfList(AsyncResponseCallback &callback);

    // ---- Conferences, video rooms and chat-group conferences ----
    int AsyncAllocConfId(AsyncResponseCallback &callback);
    int AsyncRegisterConfId(const std::wstring &confId, AsyncResponseCallback &callback);
    int AsyncReleaseConfId(const std::wstring &confId, AsyncResponseCallback &callback);
    int AsyncAddConference(const struct ConferenceInfo &info, AsyncResponseCallback &callback);
    int AsyncUpdateConference(const struct ConferenceInfo &info, AsyncResponseCallback &callback);
    int AsyncDeleteConference(const std::string &confId, const std::string &accessId, const std::string &groupId,
                              AsyncResponseCallback &callback);
    int AsyncEndConference(const std::string &confId, const std::string &accessId, const std::string &groupId,
                           AsyncResponseCallback &callback);
    int AsyncJoinConference(const std::string &accessId, AsyncResponseCallback &callback);
    int AsyncGetConfServerInfo(AsyncResponseCallback &callback);
    int AsyncJoinCallsToConf(const std::wstring &accessId, const std::vector<std::wstring> &callIds,
                             AsyncResponseCallback &callback);
    int AsyncMuttingConf(const struct MuttingInfo &info, AsyncResponseCallback &callback);
    int AsyncCancelConfParticip(const struct ParticipantInfo &participant, AsyncResponseCallback &callback);
    int AsyncCreateConfFromCalls(const std::string &ownerCallId, const std::string &ownerId,
                                 const std::vector<std::string> &callIds, bool group, AsyncResponseCallback &callback);
    // The whole conference list of an owner, fetched chunk by chunk: the
    // callback runs once with the last (or failed) chunk's response, its
    // conferences followed by those of the earlier chunks. A chunk whose
    // next iteration does not advance, or a list beyond the caps, ends the
    // listing with the error flag set. One listing at a time.
    int AsyncGetConfList(const std::wstring &ownerId, AsyncResponseCallback &callback);
    int AsyncGetConfList(const std::wstring &ownerId, AsyncResponseCallback &callback, int iteration);
    // Worker thread.
    void AsyncGetConfListResponseCb(_AsyncResponseParams &params, std::wstring &ownerId,
                                    AsyncResponseCallback &callback, int iteration);
    int processAsyncIterRequest(const class ConfGetListRequest &request, AsyncResponseCallback &callback,
                                int iteration);
    // type: an ImMsgRecipType value.
    int AsyncGetVideoRoom(const std::string &id, int type, AsyncResponseCallback &callback);
    int AsyncDeleteVideoRoom(const std::string &roomId, AsyncResponseCallback &callback);
    int AsyncAllocChatGroupConfId(const std::string &groupId, AsyncResponseCallback &callback);
    int AsyncCreateChatGroupConference(const struct ChatGroupCreateConferenceInfo &info,
                                       AsyncResponseCallback &callback);
    int AsyncJoinChatGroupConference(const struct ChatGroupJoinConferenceInfo &info, AsyncResponseCallback &callback);
    int AsyncGetChatGroupConfParticipants(const struct ChatGroupConferenceInfo &info, AsyncResponseCallback &callback);

    // ---- Web chats, external web chats, systems and roaming data ----
    int AsyncGetWcReplies(const std::string &groupId, AsyncResponseCallback &callback);
    int AsyncGetWcGroupSessions(const std::string &groupId, unsigned int first, unsigned int count,
                                AsyncResponseCallback &callback);
    int AsyncGetWcHistory(const std::string &roomId, unsigned int first, unsigned int count,
                          AsyncResponseCallback &callback);
    int AsyncGetWcUsers(const std::string &roomId, AsyncResponseCallback &callback);
    int AsyncAddWcUser(const std::string &roomId, const std::string &userId, AsyncResponseCallback &callback);
    int AsyncRemoveWcUser(const std::string &roomId, const std::string &userId, AsyncResponseCallback &callback);
    // type: an eOwnerType value.
    int AsyncTransferWc(const std::string &roomId, const std::string &id, int type, AsyncResponseCallback &callback);
    int AsyncJoinWc(const std::string &roomId, bool silent, AsyncResponseCallback &callback);
    int AsyncLeaveWc(const std::string &roomId, bool silent, AsyncResponseCallback &callback);
    int AsyncGetExtWebUrl(const std::string &groupId, AsyncResponseCallback &callback);
    int AsyncGetExtWebSessions(unsigned int first, unsigned int count, AsyncResponseCallback &callback);
    int AsyncGetExtWebInfo(const std::string &roomId, AsyncResponseCallback &callback);
    int AsyncGetKivGroupList(AsyncResponseCallback &callback);
    int AsyncGetRoamingData(AsyncResponseCallback &callback);
    int AsyncSetRoamingData(const struct BuddyGroups &groups, long timestamp, AsyncResponseCallback &callback);

private:
    // Shared steps of the request operations.
    // Waits for this id's own answer; false after the stop (logging
    // `invokeIdMessage`) or the deadline (logging "Error timeout").
    bool waitOwnAnswer(int invokeId, std::string *document, const char *invokeIdMessage);
    // Takes an id, queues the document as a synchronous frame and waits for
    // its answer: 1 with the answer's document, 0 without, -1 (nothing sent)
    // when the document cannot go out in a frame.
    int sendAndWait(const std::string &document, std::string *answer, const char *invokeIdMessage);
    // Lets the request read the answer; when it cannot, reads it as an error
    // answer. Fills valid, error and text of `response`.
    void readParsedAnswer(Request &request, const std::string &document, CSTAGeneralResponse *response,
                          const char *parseMessage, bool logBadErrorMessage);
    bool readErrorAnswer(const std::string &document, CSTAGeneralResponse *response, bool logBadErrorMessage);
    // An answer that is not an error answer is the PBX's agreement.
    void readUnparsedAnswer(const std::string &document, CSTAGeneralResponse *response);
    // sendAndWait, then readUnparsedAnswer: 1 with `response` filled, or what
    // sendAndWait answered.
    int sendAndReadUnparsed(const std::string &document, CSTAGeneralResponse *response, const char *invokeIdMessage);
    // Queues the document as a synchronous frame nobody waits for: 1, or -1
    // (nothing sent) when it cannot go out in a frame.
    int sendWithoutAnswer(const std::string &document);
    // Sends `document` and reads the answer into `answering` (a request of
    // the same kind with a response of its own): the steps of the
    // asynchronous request procedure above (1, or -1 with nothing filed).
    // The invoke id is stored through `invokeId` (when not null) before the
    // document is queued; -1 when nothing is sent.
    int sendExplicitAsync(const std::string &document, const boost::shared_ptr<Request> &answering,
                          const AsyncResponseCallback &callback, const std::wstring &name = std::wstring(),
                          int *invokeId = nullptr);
    // Whether a document can go out in a frame (not empty, not too long for
    // the length field); logs why not.
    static bool sendableDocument(const std::string &document);

    struct AddressBookState;
    AddressBookState &addressBook();
    std::once_flag m_abOnce;
    std::shared_ptr<AddressBookState> m_ab; // created on first use

    // The download lists of the three kinds, each with its own recursive
    // lock (kind lock before the pending-request lock).
    struct DownloadLists;
    DownloadLists &downloads() const;
    mutable std::once_flag m_downloadsOnce;
    mutable std::shared_ptr<DownloadLists> m_downloads; // created on first use

    // Uploads: the lists and queues of every kind, each with its own
    // recursive lock (kind lock before the pending-request lock).
    struct UploadLists;
    UploadLists &uploads() const;
    mutable std::once_flag m_uploadsOnce;
    mutable std::shared_ptr<UploadLists> m_uploads; // created on first use
    bool takeAsyncPacket(int invokeId, AsyncPacketInfo *info);
    // The conference listing: the conferences of the chunks before the last
    // and the number of chunks asked for (worker thread once a listing runs).
    std::shared_ptr<std::vector<struct ConferenceInfo>> m_conferences; // created by the first listing
    int m_conferenceChunks = 0;
    // The steps of the synchronous downloads.
    int receiveSynchronously(class DataReceiveRequestBase &request, bool nameWithFormat,
                             DataReceiveResponseBase *out);

public:
    // ---- end of request operations ----

private:
    friend class ThreadQueue;

    enum class ReadOutcome { Ok, Closed, Failed, BadFrame };
    enum class WaitOutcome { Timeout, Readable, Woken, Failed };

    void runConnectorThread();
    bool flushWriteQueue(bool onlyReady);
    bool sendKeepaliveIfDue();
    WaitOutcome waitForSocket(int timeoutMs);
    ReadOutcome readAvailable();
    bool appendReceived(const char *data, std::size_t size);
    bool frameOverdue() const;
    void routeFrame(const std::string &frame, std::vector<std::pair<AsyncPacketInfo, std::string>> &toWorker);
    void linkFailure(const std::string &text);
    void endConnectorThread();
    void wakeConnectorThread();
    bool waitSocketWritable();
    int connectSocket(const struct addrinfo *address);
    int setUpTls();
    int tlsHandshake();
    bool checkServerCertificate();
    void closeSocket();
    void callNetworkError(const std::string &text);
    void applyLoginApiVersion(CSTAGeneralResponse *response);
    void destroyWorker();
    // Stop's steps; joinOnWorker lets the destructor join from the worker thread.
    void stopConnectorThread(bool joinOnWorker);
    bool isWorkerThread() const;

    std::atomic<int> m_stopSignal {0};
    AsyncResponseCallback m_connectCallback;
    std::map<int, AsyncPacketInfo> m_asyncPackets;
    mutable std::recursive_mutex m_asyncPacketsMutex;
    std::map<std::string, EventProcessor> m_eventProcessors;
    mutable std::recursive_mutex m_writeQueueMutex;
    std::list<_PackageData> write_queue;
    QueueWrapper m_syncResponses;
    std::mutex m_waitMutex;
    std::condition_variable m_waitCondition;
    // The Connector's own copy of the application's callback table, and the
    // lock under which it and the event processors are swapped, cleared and
    // used by dispatch.
    std::unique_ptr<_CSTACallbacks> m_callbacks;
    mutable std::recursive_mutex m_callbacksMutex;
    std::atomic<int> m_timeout;
    std::atomic<int> m_error {CSTA_NO_ERROR};
    std::string m_host;
    int m_port = 0;
    // Reassembly of incoming frames (connector thread only). A frame must be
    // whole within the synchronous time-out of its first byte, or the link fails.
    std::string m_recvBuffer;
    int m_expectedLength = -1;
    int m_receivedLength = 0;
    std::chrono::steady_clock::time_point m_frameStarted;
    int m_socket = -1;
    SSL_CTX *m_sslContext = nullptr;
    SSL *m_ssl = nullptr;
    // Serialises every call into the TLS session (reads on the connector
    // thread, writes from any flushing thread).
    std::mutex m_sslMutex;
    bool m_useSsl = true;
    X509 *m_serverCertificate = nullptr;
    CstaTlsSettings m_tlsSettings;
    pthread_t m_connectorThread {};
    bool m_connectorThreadStarted = false;
    // Guards the thread handle; never held while a thread is joined.
    std::mutex m_threadMutex;
    std::condition_variable m_threadJoined;
    bool m_joiningConnectorThread = false;
    // The worker's thread while it runs (m_worker goes at a link failure);
    // cleared once it has been joined, as the system may reuse the handle.
    pthread_t m_workerThread {};
    std::atomic<bool> m_hasWorkerThread {false};
    // Wakes the connector thread's readiness wait when frames are queued.
    int m_wakeFd = -1;
    std::atomic<int> m_apiVersion {11};
    int m_invokeId = 0;
    std::recursive_mutex m_invokeIdMutex;
    std::chrono::system_clock::time_point m_lastKeepalive;
    int m_keepaliveInterval = 61;
    int m_minChunkSize = 10240;
    std::atomic<int> m_maxChunkSize {102400};
    int m_maxChunkCount = 10;
    std::unique_ptr<ThreadQueue> m_worker;
    bool m_windowedSending = false;
    int m_chunkSize = 1;
    int m_chunkStep = 1;
    int m_lastSendErrno = 0; // errno of the last failed flush
    int m_lastReadErrno = 0; // errno of the last failed read (connector thread)
    // Set once the link is up and the server's certificate passed every check;
    // nothing is written before.
    std::atomic<bool> m_linkReady {false};
};
