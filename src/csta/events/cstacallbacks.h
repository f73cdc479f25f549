#pragma once

// The application's table of event callbacks: one member per kind of
// unsolicited PBX event, in a fixed order (the dispatch and the fillers name
// members by position and name). Each member is empty or holds one target;
// members are called on the connector's worker thread, except onNetworkError,
// which the connector calls on the thread that met the link failure.

#include <boost/function.hpp>

#include <string>
#include <vector>

// Parameter structures of the events (defined with their parsers).
struct AbEntry;
struct AgentForceLogoutParams;
struct AgentInfoParams;
struct AgentInfosParams;
struct AgentLoginChangeParams;
struct AgentRoleAddedParams;
struct AgentRoleDeletedParams;
struct AssignByCallParams;
struct AssignParams;
struct AsyncVideoRoomParams;
struct CSTAPairedNode;
struct CadChangedParams;
struct CallGroupMember;
struct CallGroupMemberStatus;
struct CallParams;
struct ChrStatusParams;
struct ClearedParams;
struct ClientUpdateParams;
struct ConfAboutToStartParams;
struct ConfChangedParams;
struct ConfDeletedParams;
struct ConfEndedParams;
struct ConfIdParams;
struct ConfServerInfoParams;
struct CstaSentiment;
struct CstaTranscript;
struct DelParticipParams;
struct DeviceStateParams;
struct DivertedParams;
struct EmergencyCall;
struct ErrorParams;
struct FailedParams;
struct FailoverCmd;
struct FaxIncomingReadyParams;
struct FaxTransmitCompletedParams;
struct GroupIdParam;
struct HoldParams;
struct ImGroupActivity;
struct ImGroupConfParticipChangedParams;
struct ImGroupConfParticipantsParams;
struct ImGroupConfSimpleParticipParams;
struct ImGroupConferenceChangedParams;
struct ImGroupInvitedConfParticipChangedParams;
struct ImGroupRemovedParams;
struct ImGroupUpdatedParams;
struct ImGroupUserParams;
struct ImGroupUserRemovedParams;
struct ImGroupUsersParams;
struct ImGroupsParams;
struct ImMsgAckParams;
struct ImMsgHistoryParams;
struct ImMsgParams;
struct KivCapabParams;
struct KivGroupsListChangedParams;
struct LocationChangedParams;
struct LogMailFaxUpdate;
struct LogRecord;
struct LogRecordingUpdate;
struct LoginParams;
struct LogoutParams;
struct MailFaxUpdateParams;
struct MailIncomingReadyParams;
struct MailParams;
struct MailTranscriptionParams;
struct MailboxLimitsParams;
struct MailboxParams;
struct MsgFileParams;
struct NetworkReachedParams;
struct OriginatedParams;
struct ParkedParams;
struct ParticipChangedParams;
struct QueueMonitorChanges;
struct RecordingDownloadParams;
struct RecordingParams;
struct RetrievedParams;
struct RuleChangedParams;
struct RuleDeletedParams;
struct ScreenSharingParams;
struct ScreenSharingServerParams;
struct ServiceInitParams;
struct ServiceListParams;
struct ServicePresenceParams;
struct StatusMsgParams;
struct TransferredParams;
struct UserProfileParams;
struct VmOnDeviceStateParams;
struct WcGroupsReplies;
struct WcUserParams;
struct _AbUserDeletedParams;
struct _AgentStatus;
struct _BuddyRecord;
struct _FaxQueuedParams;
struct _FaxSentDeleteParams;
struct _FaxTransmitFailedParams;
struct _FaxTransmitProgressParams;
struct _FaxTransmitScheduledParams;
struct _FaxTransmitStartedParams;
struct _FaxUpToDate;
struct _GreetingInfoParams;
struct _MailSendParams;
struct _MailboxNodeChanged;
struct _NetworkErrParams;
struct _ParkDeletedParams;
struct _ParkInfoParams;
struct _PswChanged;
struct _UpdateLogParams;
namespace CSTA {
struct PersonalContact;
}
template <typename T>
struct CallGroupMembersEventData;

struct _CSTACallbacks
{
    _CSTACallbacks() = default;
    _CSTACallbacks(const _CSTACallbacks&) = default;
    _CSTACallbacks& operator=(const _CSTACallbacks&) = default;
    ~_CSTACallbacks() { reset(); }

    // Empties every member.
    void reset();

    // Number of members.
    static constexpr int MemberCount = 150;

    boost::function<void(const CallParams&)> onDelivered; // 0
    boost::function<void(const ClearedParams&)> onConnectionCleared; // 1
    boost::function<void(const CallParams&)> onEstablished; // 2
    boost::function<void(const FailedParams&)> onFailed; // 3
    boost::function<void(const NetworkReachedParams&)> onNetworkReached; // 4
    boost::function<void(const OriginatedParams&)> onOriginated; // 5
    boost::function<void(const ServiceInitParams&)> onServiceInitiated; // 6
    boost::function<void(const TransferredParams&)> onTransferred; // 7
    boost::function<void(const ParkedParams&)> onParked; // 8
    boost::function<void(const DivertedParams&)> onDiverted; // 9
    boost::function<void(const HoldParams&)> onHeld; // 10
    boost::function<void(const HoldParams&)> onOtherHeld; // 11
    boost::function<void(const RetrievedParams&)> onRetrieved; // 12
    boost::function<void(const RetrievedParams&)> onOtherRetrieved; // 13
    boost::function<void(const RecordingParams&)> onRecordingState; // 14
    boost::function<void(const RecordingDownloadParams&)> onRecordingDownload; // 15
    boost::function<void(const CstaTranscript&)> onTranscript; // 16
    boost::function<void(const CstaSentiment&)> onSentiment; // 17
    boost::function<void(const CadChangedParams&)> onCadTemplateChanged; // 18
    boost::function<void(const CadChangedParams&)> onCadValueListChanged; // 19
    boost::function<void(const StatusMsgParams&)> onPresence; // 20
    boost::function<void(const ImMsgParams&)> onImMessage; // 21
    boost::function<void(const ImMsgHistoryParams&)> onImMessageHistoryChunk; // 22
    boost::function<void(const ImMsgAckParams&)> onImMessageAck; // 23
    boost::function<void(const KivCapabParams&)> onKivCapabilities; // 24
    boost::function<void(const MsgFileParams&)> onMsgFileParams; // 25
    boost::function<void(const MsgFileParams&)> onFileTransferParams; // 26
    boost::function<void(const AssignParams&)> onDeviceAssigned; // 27
    boost::function<void(const AssignByCallParams&)> onAssignDeviceByCall; // 28
    boost::function<void(const DeviceStateParams&)> onDeviceStateChanged; // 29
    boost::function<void(const LoginParams&)> onLoginMfa; // 30
    boost::function<void(const LoginParams&)> onLoginSamlSso; // 31
    boost::function<void(const FailoverCmd&)> onFailoverCommand; // 32
    boost::function<void(const CSTAPairedNode&)> onPairedNodeChanged; // 33
    boost::function<void(const LogoutParams&)> onLogout; // 34
    boost::function<void(const _NetworkErrParams&)> onNetworkError; // 35
    boost::function<void(const ErrorParams&)> onCstaError; // 36
    boost::function<void(const ClientUpdateParams&)> onClientUpdate; // 37
    boost::function<void(const _FaxUpToDate&)> onFaxBoxUpToDate; // 38
    boost::function<void(const _FaxQueuedParams&)> onFaxQueued; // 39
    boost::function<void(const _FaxSentDeleteParams&)> onFaxSentDeleted; // 40
    boost::function<void(const _FaxTransmitStartedParams&)> onFaxTransmissionStarted; // 41
    boost::function<void(const _FaxTransmitProgressParams&)> onFaxTransmissionProgress; // 42
    boost::function<void(const FaxTransmitCompletedParams&)> onFaxTransmissionCompleted; // 43
    boost::function<void(const _FaxTransmitScheduledParams&)> onFaxTransmissionScheduled; // 44
    boost::function<void(const _FaxTransmitFailedParams&)> onFaxTransmitFailed; // 45
    boost::function<void(const FaxIncomingReadyParams&)> onFaxIncomingReady; // 46
    boost::function<void(const MailFaxUpdateParams&)> onFaxIncomingUpdated; // 47
    boost::function<void(const MailParams&)> onFaxIncomingDeleted; // 48
    boost::function<void(const MailIncomingReadyParams&)> onMailIncomingReady; // 49
    boost::function<void(const MailFaxUpdateParams&)> onMailIncomingUpdated; // 50
    boost::function<void(const MailTranscriptionParams&)> onMailTranscriptionReady; // 51
    boost::function<void(const MailParams&)> onMailIncomingDeleted; // 52
    boost::function<void(const MailboxParams&)> onMailboxUpToDate; // 53
    boost::function<void(const _MailboxNodeChanged&)> onMailboxNodeChanged; // 54
    boost::function<void(const MailboxLimitsParams&)> onMailboxLimits; // 55
    boost::function<void(const std::vector<CSTA::PersonalContact>&)> onPersonalContactsAdded; // 56
    boost::function<void(const std::vector<CSTA::PersonalContact>&)> onPersonalContactsChanged; // 57
    boost::function<void(const std::vector<std::string>&)> onPersonalContactsDeleted; // 58
    boost::function<void(const AbEntry&)> onAbUserAdded; // 59
    boost::function<void(const AbEntry&)> onAbUserUpdated; // 60
    boost::function<void(const _AbUserDeletedParams&)> onAbUserDeleted; // 61
    boost::function<void(const UserProfileParams&)> onUserProfileUpdated; // 62
    boost::function<void(const LocationChangedParams&)> onUserLocationChanged; // 63
    boost::function<void(const EmergencyCall&)> onEmergencyCall; // 64
    boost::function<void(const AgentLoginChangeParams&)> onAgentLoginChanged; // 65
    boost::function<void(const AgentInfosParams&)> onAgentsInfo; // 66
    boost::function<void(const AgentRoleAddedParams&)> onAgentRoleAdded; // 67
    boost::function<void(const AgentInfoParams&)> onAgentRoleUpdated; // 68
    boost::function<void(const AgentRoleDeletedParams&)> onAgentRoleDeleted; // 69
    boost::function<void(const _UpdateLogParams&)> onUpdateLog; // 70
    boost::function<void()> onUploadCurrentLog; // 71
    boost::function<void()> onUploadDumpsLog; // 72
    boost::function<void()> onUploadAllLog; // 73
    boost::function<void(const std::vector<LogRecord>&)> onCallLogInfo; // 74
    boost::function<void()> onCallLogUpToDate; // 75
    boost::function<void()> onCallLogTimeout; // 76
    boost::function<void(const LogRecordingUpdate&)> onCallLogRecordingUpdated; // 77
    boost::function<void(const LogMailFaxUpdate&)> onCallLogMailFaxUpdated; // 78
    boost::function<void(const std::vector<_BuddyRecord>&)> onContactList; // 79
    boost::function<void(const _BuddyRecord&)> onContactAdded; // 80
    boost::function<void(const std::string&)> onContactRemoved; // 81
    boost::function<void(const _GreetingInfoParams&)> onGreetingReady; // 82
    boost::function<void(const _GreetingInfoParams&)> onGreetingActive; // 83
    boost::function<void(const _GreetingInfoParams&)> onGreetingDeleted; // 84
    boost::function<void(const _MailSendParams&)> onMailSend; // 85
    boost::function<void(const _ParkInfoParams&)> onParkAdded; // 86
    boost::function<void(const _ParkInfoParams&)> onParkUpdated; // 87
    boost::function<void(const _ParkDeletedParams&)> onParkDeleted; // 88
    boost::function<void(const ScreenSharingServerParams&)> onScreenSharingServer; // 89
    boost::function<void(const AsyncVideoRoomParams&)> onVideoRoomCreated; // 90
    boost::function<void(const ScreenSharingParams*)> onScreenSharingStarted; // 91
    boost::function<void(const ScreenSharingParams*)> onScreenSharingStopped; // 92
    boost::function<void(const ScreenSharingParams*)> onImGroupScreenSharingStarted; // 93
    boost::function<void(const ScreenSharingParams*)> onImGroupScreenSharingStopped; // 94
    boost::function<void(const ImGroupUpdatedParams&)> onImGroupUpdated; // 95
    boost::function<void(const ImGroupRemovedParams&)> onImGroupRemoved; // 96
    boost::function<void(const ImGroupUserParams*)> onImGroupUserAdded; // 97
    boost::function<void(const ImGroupUserParams*)> onImGroupUserUpdated; // 98
    boost::function<void(const ImGroupUserRemovedParams&)> onImGroupUserRemoved; // 99
    boost::function<void(const ImGroupsParams&)> onImGroups; // 100
    boost::function<void(const ImGroupUsersParams&)> onImGroupUsers; // 101
    boost::function<void(const ImGroupConferenceChangedParams&)> onImGroupConferenceChanged; // 102
    boost::function<void(const ImGroupConferenceChangedParams&)> onImGroupConferenceVideoRoomCreated; // 103
    boost::function<void(const ImGroupConfParticipChangedParams&)> onImGroupConfParticipAdded; // 104
    boost::function<void(const ImGroupConfParticipChangedParams&)> onImGroupConfParticipUpdated; // 105
    boost::function<void(const ImGroupConfSimpleParticipParams&)> onImGroupConfParticipRemoved; // 106
    boost::function<void(const ImGroupInvitedConfParticipChangedParams&)> onImGroupConfParticipInvited; // 107
    boost::function<void(const ImGroupConfParticipantsParams&)> onImGroupConfParticipants; // 108
    boost::function<void(const ImGroupConfSimpleParticipParams&)> onImGroupConfSpeakerChanged; // 109
    boost::function<void(const ImGroupActivity&)> onImGroupActivity; // 110
    boost::function<void(const ChrStatusParams&)> onChrStatusChanged; // 111
    boost::function<void(const RuleChangedParams&)> onChrChanged; // 112
    boost::function<void(const RuleDeletedParams&)> onChrDeleted; // 113
    boost::function<void(const RuleChangedParams&)> onVmNtfAdded; // 114
    boost::function<void(const RuleChangedParams&)> onVmNtfUpdated; // 115
    boost::function<void(const RuleDeletedParams&)> onVmNtfDeleted; // 116
    boost::function<void(const ConfServerInfoParams&)> onConfServerInfo; // 117
    boost::function<void(const ConfChangedParams&)> onConfAdded; // 118
    boost::function<void(const ConfChangedParams&)> onConfUpdated; // 119
    boost::function<void(const ConfDeletedParams&)> onConfDeleted; // 120
    boost::function<void(const ParticipChangedParams&)> onConfParticipAdded; // 121
    boost::function<void(const ParticipChangedParams&)> onConfParticipUpdated; // 122
    boost::function<void(const DelParticipParams&)> onConfParticipDeleted; // 123
    boost::function<void(const ConfIdParams&)> onConfStarted; // 124
    boost::function<void(const ConfIdParams&)> onConfExpired; // 125
    boost::function<void(const ConfAboutToStartParams&)> onConfAboutToStart; // 126
    boost::function<void(const ConfEndedParams&)> onConfEnded; // 127
    boost::function<void(const KivGroupsListChangedParams&)> onKivGroupsListChanged; // 128
    boost::function<void(const VmOnDeviceStateParams&)> onVmOnDeviceState; // 129
    boost::function<void()> onImHistoryUpToDate; // 130
    boost::function<void(const GroupIdParam&)> onImHistoryGroupUpToDate; // 131
    boost::function<void()> onImGroupsUpToDate; // 132
    boost::function<void(const GroupIdParam&)> onImGroupUsersUpToDate; // 133
    boost::function<void(const _PswChanged&)> onDevicePasswordChanged; // 134
    boost::function<void()> onSpeedDialChanged; // 135
    boost::function<void(const ServiceListParams&)> onServiceList; // 136
    boost::function<void(const ServicePresenceParams&)> onAgentPresence; // 137
    boost::function<void(const _AgentStatus&)> onAgentState; // 138
    boost::function<void(const AgentForceLogoutParams&)> onAgentForcedLogout; // 139
    boost::function<void(const CallGroupMembersEventData<CallGroupMember>&)> onCallGroupMembersAdded; // 140
    boost::function<void(const CallGroupMembersEventData<CallGroupMember>&)> onCallGroupMembersUpdated; // 141
    boost::function<void(const CallGroupMembersEventData<std::string>&)> onCallGroupMembersDeleted; // 142
    boost::function<void(const CallGroupMembersEventData<CallGroupMemberStatus>&)> onCallGroupMembersStatusChanged; // 143
    boost::function<void(const WcGroupsReplies&)> onWcGroupsReplies; // 144
    boost::function<void(const WcUserParams&)> onWcUserAdded; // 145
    boost::function<void(const WcUserParams&)> onWcUserRemoved; // 146
    boost::function<void(const WcUserParams&)> onExtWebUserAdded; // 147
    boost::function<void(const WcUserParams&)> onExtWebUserRemoved; // 148
    boost::function<void(const QueueMonitorChanges&)> onQueueMonitorGroupSessionsUpdate; // 149
};
