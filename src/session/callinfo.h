#pragma once

// The session's value of one call and the small enumerations around it. The
// call model keeps these values in the GUI thread; the session builds them
// on the protocol worker thread.

#include "models/party/partyid.h"
#include "session/callresolvecandidate.h"

#include "csta/messages/callenums.h"

#include <QFlags>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QSet>
#include <QString>

#include <map>
#include <optional>

struct CallParams;

enum class CallState : qint32 {
    Undefined = 0,
    Started = 1,
    Waiting = 2,
    Ringing = 3,
    Connected = 4,
    OnHold = 5,
    Retrieved = 6,
    Disconnected = 7,
    Failed = 8,
};

enum class CallStateFlag : qint32 {
    NoFlag = 0,
    OtherOnHold = 1,
};
Q_DECLARE_FLAGS(CallStateFlags, CallStateFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(CallStateFlags)

enum class CallDirection : qint32 {
    Undefined = 0,
    Incoming = 1,
    Outgoing = 2,
};

enum class CallAudioState : qint32 {
    Undefined = 0,
    Connecting = 1,
    Connected = 2,
    Invalidated = 3,
};

enum class SpecialCallType : qint32 {
    None = 0,
    ReturnedToUser = 1,
    ReturnedToAgent = 2,
    Conference = 3,
    ParkServer = 4,
    Vm = 5,
    ToVm = 6,
    VmPlayback = 7,
    Monitoring = 8,
};

// The commands a call offers. Answer, EndCall and Hold keep the numbers the
// call controls use.
enum class CallAction : qint32 {
    Answer = 2,
    AnswerSoftphone = 3,
    EndCall = 7,
    Hold = 15,
    Retrieve = 16,
    Transfer = 17,
    Park = 18,
    SendToVoiceMail = 19,
    JoinConference = 20,
    CreateConference = 21,
};
using AvailableCallActions = QSet<CallAction>;

enum class CallActionVia : qint32 {
    None = 0,
    Kiv = 1,
    Phone = 2,
};
using CallActionsVia = QHash<CallAction, CallActionVia>;

inline uint qHash(CallAction action, uint seed = 0)
{
    return ::qHash(int(action), seed);
}

enum class CallRecordingStateFlag : qint32 {
    None = 0,
    OnDemandAvailable = 1,
    OnDemandActive = 2,
    AutoActive = 4,
    AutoPauseAvailable = 8,
    AutoPaused = 16,
    TranscriptAvailable = 32,
    TranscriptActive = 64,
    TranscriptHistory = 128,
    TranscriptOnDemandAvailable = 256,
    TranscriptOnDemandEnabled = 512,
    SentimentsAvailable = 1024,
    SentimentsActive = 2048,
    SentimentsHistory = 4096,
    CaptionsEnabled = 8192,
    TranscriptEnabled = 16384,
};
Q_DECLARE_FLAGS(CallRecordingState, CallRecordingStateFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(CallRecordingState)

// "Started" ... "Failed"; "Undefined" otherwise.
QString toString(CallState state);
// "OtherOnHold" or "".
QString toString(CallStateFlags flags);
QString toString(CallDirection direction);
// The stored texts: "" for None, "ReturnedToUser" ... "Monitoring".
QString toString(SpecialCallType type);
// The command names joined by "|".
QString toString(const AvailableCallActions &actions);
QString toString(CallRecordingState state);
// The name of one flag ("OnDemandAvailable" ...); "None" for the empty flag.
QString toString(CallRecordingStateFlag flag);
// The recording state of a recording event's flag bits.
CallRecordingState callRecordingStateFromCsta(std::uint32_t flags);

// The call actions of the PBX's command bits.
AvailableCallActions callActionsFromCsta(std::uint64_t bits);
CallActionsVia callActionsViaFromCsta(const std::map<CstaCallCmd, CstaCallCmdVia> &via);
// The state of a loaded call, and the state flag a PBX state carries.
CallState callStateFromCsta(CstaCallState state, CallDirection direction);
CallStateFlags callStateFlagFromCsta(CstaCallState state);
bool isVideoAvailableForSpecialType(SpecialCallType type);

// The call attached data reference: absent while handle is 0 or less.
struct CADAccessId
{
    qint32 handle = 0;
    qint32 node = 0;

    bool isValid() const { return handle > 0; }
    // "<handle>&<node>", empty when absent.
    QString toString() const;
    friend bool operator==(const CADAccessId &a, const CADAccessId &b)
    {
        return a.handle == b.handle && a.node == b.node;
    }
    friend bool operator!=(const CADAccessId &a, const CADAccessId &b) { return !(a == b); }
};

// The attached data of a call: its reference and its template.
struct CADEntry
{
    CADAccessId accessId;
    QString templateId;

    QString toString() const;
    friend bool operator==(const CADEntry &a, const CADEntry &b)
    {
        return a.accessId == b.accessId && a.templateId == b.templateId;
    }
    friend bool operator!=(const CADEntry &a, const CADEntry &b) { return !(a == b); }
};

class CallInfo
{
public:
    QString id;
    CallDirection direction = CallDirection::Undefined;
    CallState state = CallState::Undefined;
    CallStateFlags stateFlags;
    int recordingId = 0;
    CallRecordingState recordingState;
    SpecialCallType specialType = SpecialCallType::None;
    qint64 startTime = 0;      // seconds since the epoch
    qint64 connectionTime = 0; // seconds since the epoch
    CallAudioState audioState = CallAudioState::Undefined;
    unsigned long flags = 0;
    AvailableCallActions availableActions;
    CallActionsVia actionsVia;
    QString groupExtension;
    QString groupId;
    QString groupName;
    QString partyNumber;
    QString partyName;
    QString partyId;
    PartyType partyType = PartyType::Unknown;
    QString conferenceId;
    bool conferenceMute = false;
    QString globalCallId;
    QString monitoredGlobalCallId;
    bool onMyDevice = false;
    QString deviceId; // the PBX device of the user's side of the call
    QString ownerId;
    CADEntry cad;
    // Where to look the other party up, in order (from its address space).
    CallResolveCandidates resolveCandidates;
    // The physical device of the user's side of the call.
    QString physicalDevice;

    // The call as the PBX describes it: ids, direction, flags, commands and
    // the other party's number and name.
    static CallInfo fromCsta(const CallParams &params);

    // False (nothing changes) for a chat-group, conference-group or agent
    // party, which names the call's party for good.
    bool setParty(PartyType type, const QString &id);
    // Never leaves Connected; becoming Connected while the call is
    // connected or retrieved stamps the connection time.
    void setAudioState(CallAudioState audioState);
    void setFlags(unsigned long flags);
    void setAvailableActionsFlags(std::uint64_t bits);
    void setActionsVia(const std::map<CstaCallCmd, CstaCallCmdVia> &via);
    // Takes the other call's values; the recording id and state, the
    // conference id and mute keep their values.
    void merge(const CallInfo &other);
    void resetTimestamp();
    void resetTimestampIfNeeded();
    // The call runs on the bound device: the user's side of the call is
    // that device. A flag already set stays.
    void updateCallIsOnMyBoundDevice(const QString &boundDeviceId);
    // Connected or retrieved, and not a voicemail call.
    bool isActive() const;

    QString toString() const;

    friend bool operator==(const CallInfo &a, const CallInfo &b);
    friend bool operator!=(const CallInfo &a, const CallInfo &b) { return !(a == b); }
};

using CallInfoList = QList<CallInfo>;

Q_DECLARE_METATYPE(CADAccessId)
Q_DECLARE_METATYPE(CADEntry)

// The one call operation that waits until another call is on hold.
struct ActiveCallOperation
{
    enum Kind : qint32 { NoOperation = 0, Answer = 1, MakeCall = 2, Retrieve = 3 };

    QString heldCallId;
    Kind kind = NoOperation;
    std::optional<QString> callId;
    std::optional<QString> number;
    std::optional<QString> groupId;

    void clear()
    {
        heldCallId.clear();
        kind = NoOperation;
        callId.reset();
        number.reset();
        groupId.reset();
    }
};

Q_DECLARE_METATYPE(CallState)
Q_DECLARE_METATYPE(CallStateFlags)
Q_DECLARE_METATYPE(CallAudioState)
Q_DECLARE_METATYPE(CallRecordingState)
Q_DECLARE_METATYPE(AvailableCallActions)
Q_DECLARE_METATYPE(CallActionsVia)
Q_DECLARE_METATYPE(CallInfo)
Q_DECLARE_METATYPE(CallInfoList)
