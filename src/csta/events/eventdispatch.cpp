#include "csta/events/eventdispatch.h"

#include "csta/events/agentevents.h"
#include "csta/events/callevent.h"
#include "csta/events/calllogevents.h"
#include "csta/events/callgroupevents.h"
#include "csta/events/callstateevents.h"
#include "csta/events/cadchangedevent.h"
#include "csta/events/chatmessageevents.h"
#include "csta/events/conferenceendedevent.h"
#include "csta/events/conferenceevents.h"
#include "csta/events/chatmsgackevent.h"
#include "csta/events/cstaerrorevent.h"
#include "csta/events/deviceevents.h"
#include "csta/events/directoryevents.h"
#include "csta/events/failoverevents.h"
#include "csta/events/faxevents.h"
#include "csta/events/groupactivityevent.h"
#include "csta/events/groupconferenceevents.h"
#include "csta/events/groupevents.h"
#include "csta/events/groupnoticeevents.h"
#include "csta/events/loginevents.h"
#include "csta/events/mailboxevents.h"
#include "csta/events/mailnoticeevents.h"
#include "csta/events/parkevents.h"
#include "csta/events/personalcontactevents.h"
#include "csta/events/queuemonitorevent.h"
#include "csta/events/recordingevents.h"
#include "csta/events/ruleevents.h"
#include "csta/events/screensharingevents.h"
#include "csta/events/serviceevents.h"
#include "csta/events/sessionevents.h"
#include "csta/events/statusmessageevent.h"
#include "csta/events/webchatevents.h"
#include "csta/messages/addressbook.h"


#include <cstring>

namespace CstaEvents {

std::string documentText(const std::string& message)
{
    if (message.size() <= 8)
        return std::string();
    const char* start = message.data() + 8;
    const std::size_t available = message.size() - 8;
    const void* nul = std::memchr(start, '\0', available);
    return std::string(start, nul ? static_cast<const char*>(nul) - start : available);
}

void logHandlerFailure(const char* procedure, const std::exception* error)
{
    try {
        MsgBuilder(LOG_ERROR) << "Event handler failed in " << procedure << ": "
                              << (error ? error->what() : "unknown exception");
    } catch (...) {
    }
}

void parseEventWithoutParams(const std::string&, const boost::function<void()>& callback,
                             const boost::function<bool()>& stopping)
{
    try {
        if (!callback || (stopping && stopping()))
            return;
        callback();
    } catch (const std::exception& e) {
        logHandlerFailure("parseEventWithoutParams", &e);
    } catch (...) {
        logHandlerFailure("parseEventWithoutParams", nullptr);
    }
}

void parseChatEvent(const std::string& message, bool history, const boost::function<void(const ImMsgParams&)>& callback,
                    const DispatchContext& context)
{
    try {
        const bool textChild = !context.apiVersion || context.apiVersion() >= 11;
        ServerMessageEvent parser(history, textChild);
        if (!parser.parse(documentText(message))) {
            MsgBuilder(LOG_INFO) << "Can't parse Chat Event";
            return;
        }
        if (!callback || !parser.message() || (context.stopping && context.stopping()))
            return;
        callback(*parser.message());
    } catch (const std::exception& e) {
        logHandlerFailure("parseChatEvent", &e);
    } catch (...) {
        logHandlerFailure("parseChatEvent", nullptr);
    }
}

void parseChatHistoryEvent(const std::string& message,
                           const boost::function<void(const ImMsgHistoryParams&)>& callback,
                           const DispatchContext& context)
{
    try {
        const bool textChild = !context.apiVersion || context.apiVersion() >= 11;
        ServerMessageHistoryEvent parser(textChild);
        if (!parser.parse(documentText(message))) {
            MsgBuilder(LOG_INFO) << "Can't parse Chat History Event";
            return;
        }
        if (!callback || (context.stopping && context.stopping()))
            return;
        callback(parser.params);
    } catch (const std::exception& e) {
        logHandlerFailure("parseChatHistoryEvent", &e);
    } catch (...) {
        logHandlerFailure("parseChatHistoryEvent", nullptr);
    }
}

void parseAbList(const std::string& message, const DispatchContext& context)
{
    try {
        GetAddressBookRequest::parseEvent(documentText(message), context.addAbUser, context.abNextRequest,
                                          context.abReady);
    } catch (const std::exception& e) {
        logHandlerFailure("parseAbList", &e);
    } catch (...) {
        logHandlerFailure("parseAbList", nullptr);
    }
}

namespace {

// Binds one parseEvent route: the parser class, a copy of the member.
template <typename Parser, typename Callback>
EventProcessor route(const Callback& callback, const DispatchContext& context)
{
    const boost::function<bool()> stopping = context.stopping;
    return [callback, stopping](std::string message) { parseEvent<Parser>(message, callback, stopping); };
}

template <typename Parser, typename Callback>
EventProcessor pointerRoute(const Callback& callback, const DispatchContext& context)
{
    const boost::function<bool()> stopping = context.stopping;
    return [callback, stopping](std::string message) { parseEventPointer<Parser>(message, callback, stopping); };
}

template <typename Parser, typename P, typename Callback>
EventProcessor castRoute(const Callback& callback, const DispatchContext& context)
{
    const boost::function<bool()> stopping = context.stopping;
    return [callback, stopping](std::string message) { parseEventWithCast<Parser, P>(message, callback, stopping); };
}

template <typename Parser, typename Callback>
EventProcessor namedRoute(const Callback& callback, const DispatchContext& context, const char* name)
{
    const boost::function<bool()> stopping = context.stopping;
    return [callback, stopping, name](std::string message) {
        parseEventWithName<Parser>(message, callback, stopping, name);
    };
}

EventProcessor emptyRoute(const boost::function<void()>& callback, const DispatchContext& context)
{
    const boost::function<bool()> stopping = context.stopping;
    return [callback, stopping](std::string message) { parseEventWithoutParams(message, callback, stopping); };
}

} // namespace

void registerEventRoutes(const _CSTACallbacks& cb, const DispatchContext& ctx, const RegisterRoute& add)
{
    // Calls and devices.
    add("AssignDeviceInfo", route<AssignDeviceEvent>(cb.onDeviceAssigned, ctx));
    add("AssignDeviceByCallEvent", route<AssignDeviceByCallEvent>(cb.onAssignDeviceByCall, ctx));
    add("DeviceStateChangedEvent", route<DeviceStateChangedEvent>(cb.onDeviceStateChanged, ctx));
    add("FailedEvent", route<FailedEvent>(cb.onFailed, ctx));
    add("NetworkReachedEvent", route<NetworkReachedEvent>(cb.onNetworkReached, ctx));
    add("OriginatedEvent", route<OriginatedEvent>(cb.onOriginated, ctx));
    add("callParkInfo", route<ParkedEvent>(cb.onParked, ctx));
    add("ConnectionClearedEvent", route<ConnectionClearedEvent>(cb.onConnectionCleared, ctx));
    add("ServiceInitiatedEvent", route<ServiceInitiatedEvent>(cb.onServiceInitiated, ctx));
    add("HeldEvent", route<HoldEvent>(cb.onHeld, ctx));
    add("HoldEvent", route<HoldEvent>(cb.onOtherHeld, ctx));
    add("RetrievedEvent", route<RetrievedEvent>(cb.onRetrieved, ctx));
    add("RetrieveEvent", route<RetrievedEvent>(cb.onOtherRetrieved, ctx));
    add("EstablishedEvent", route<EstablishedEvent>(cb.onEstablished, ctx));
    add("DeliveredEvent", route<DeliveredEvent>(cb.onDelivered, ctx));
    add("DivertedEvent", route<DivertedEvent>(cb.onDiverted, ctx));
    add("CADTemplateEvent", namedRoute<CadChangedEvent>(cb.onCadTemplateChanged, ctx, "CADTemplate"));
    add("CADValueListEvent", namedRoute<CadChangedEvent>(cb.onCadValueListChanged, ctx, "CADValueList"));
    add("RecordingStateEvent", route<RecordingEvent>(cb.onRecordingState, ctx));
    add("CallRecordDownloadEvent", route<RecordingDownloadEvent>(cb.onRecordingDownload, ctx));
    add("Transcript", route<TranscriptEvent>(cb.onTranscript, ctx));
    add("Sentiment", route<SentimentEvent>(cb.onSentiment, ctx));
    add("DevicePswChanged", route<PswChangedEvent>(cb.onDevicePasswordChanged, ctx));
    add("EmergencyCallEvent", route<EmergencyCallEvent>(cb.onEmergencyCall, ctx));

    // Contact centre: the agent's roles and status.
    add("AgentLoginChangeEvent", route<AgentLoginChangedEvent>(cb.onAgentLoginChanged, ctx));
    add("AgentsInfoEvent", route<AgentInfosEvent>(cb.onAgentsInfo, ctx));
    add("AgentAddEvent", route<AgentRoleAddedEvent>(cb.onAgentRoleAdded, ctx));
    add("AgentUpdateEvent", route<AgentInfoUpdatedEvent>(cb.onAgentRoleUpdated, ctx));
    add("AgentDeleteEvent", route<AgentRoleDeletedEvent>(cb.onAgentRoleDeleted, ctx));
    add("AgentReadyEvent", route<AgentReadyEvent>(cb.onAgentState, ctx));
    add("AgentNotReadyEvent", route<AgentNotReadyEvent>(cb.onAgentState, ctx));
    add("AgentLoggedOffEvent", route<AgentLoggedOffEvent>(cb.onAgentState, ctx));
    add("AgentBusyEvent", route<AgentBusyEvent>(cb.onAgentState, ctx));
    add("AgentWorkingAfterCallEvent", route<AgentWorkingAfterCallEvent>(cb.onAgentState, ctx));
    add("AgentActiveEvent", route<AgentActiveEvent>(cb.onAgentState, ctx));
    add("AgentOnThePhoneEvent", route<AgentOnThePhoneEvent>(cb.onAgentState, ctx));
    add("AgentForcedLogoutEvent", route<AgentForceLogoutEvent>(cb.onAgentForcedLogout, ctx));
    add("WcGroupsRepliesEvent", route<WcGroupsRepliesEvent>(cb.onWcGroupsReplies, ctx));
    add("WcUserAdded", namedRoute<WcUserEvent>(cb.onWcUserAdded, ctx, "WcUserAdded"));
    add("WcUserRemoved", namedRoute<WcUserEvent>(cb.onWcUserRemoved, ctx, "WcUserRemoved"));
    add("extWebUserAdded", namedRoute<WcUserEvent>(cb.onExtWebUserAdded, ctx, "extWebUserAdded"));
    add("extWebUserRemoved", namedRoute<WcUserEvent>(cb.onExtWebUserRemoved, ctx, "extWebUserRemoved"));
    add("QueueMonitorGroupSessionsUpdate", route<QueueMonitorUpdateEvent>(cb.onQueueMonitorGroupSessionsUpdate, ctx));
    add("CallGroupMembersAddedEvent", route<CallGroupMembersEvent>(cb.onCallGroupMembersAdded, ctx));
    add("CallGroupMembersUpdatedEvent", route<CallGroupMembersEvent>(cb.onCallGroupMembersUpdated, ctx));
    add("CallGroupMembersDeletedEvent", route<CallGroupMembersDeletedEvent>(cb.onCallGroupMembersDeleted, ctx));
    add("CallGroupMembersStatusChangedEvent",
        route<CallGroupMembersStatusEvent>(cb.onCallGroupMembersStatusChanged, ctx));

    // Instant messages.
    add("imGroupsUpToDate", emptyRoute(cb.onImGroupsUpToDate, ctx));
    add("imHistoryUpToDate", emptyRoute(cb.onImHistoryUpToDate, ctx));
    add("messageAck", route<ChatMsgAckEvent>(cb.onImMessageAck, ctx));
    add("imGroupUsersUpToDate", route<ImGrUsrUpToDateEvent>(cb.onImGroupUsersUpToDate, ctx));
    add("imHistoryGroupUpToDate", route<ImHistGrUpToDateEvent>(cb.onImHistoryGroupUpToDate, ctx));
    add("ImGroupStartScreenSharingEvent",
        pointerRoute<ImGroupScreenSharingStartedEvent>(cb.onImGroupScreenSharingStarted, ctx));
    add("ImGroupStopScreenSharingEvent",
        pointerRoute<ImGroupScreenSharingStoppedEvent>(cb.onImGroupScreenSharingStopped, ctx));
    add("ImGroupUsersEvent", route<ImGroupUsersEvent>(cb.onImGroupUsers, ctx));
    add("ImGroupsEvent", route<ImGroupsEvent>(cb.onImGroups, ctx));
    add("ImGroupUserRemoved", route<ImGroupUserRemovedEvent>(cb.onImGroupUserRemoved, ctx));
    add("ImGroupUserAdded", pointerRoute<ImGroupUserAddedEvent>(cb.onImGroupUserAdded, ctx));
    add("ImGroupUserUpdated", pointerRoute<ImGroupUserUpdatedEvent>(cb.onImGroupUserUpdated, ctx));
    add("ImGroupRemoved", route<ImGroupRemovedEvent>(cb.onImGroupRemoved, ctx));
    add("ImGroupUpdated", route<ImGroupUpdatedEvent>(cb.onImGroupUpdated, ctx));
    add("ImGroupConferenceChanged", route<ImGroupConferenceChangedEvent>(cb.onImGroupConferenceChanged, ctx));
    add("ImGroupConferenceVRCreated",
        route<ImGroupConferenceVideoRoomReadyEvent>(cb.onImGroupConferenceVideoRoomCreated, ctx));
    add("ImGroupConfParticipAdded", route<ImGroupConfParticipAddedEvent>(cb.onImGroupConfParticipAdded, ctx));
    add("ImGroupConfParticipUpdated", route<ImGroupConfParticipUpdatedEvent>(cb.onImGroupConfParticipUpdated, ctx));
    add("ImGroupConfParticipRemoved", route<ImGroupConfParticipRemovedEvent>(cb.onImGroupConfParticipRemoved, ctx));
    add("ImGroupConfParticipInvited", route<ImGroupInvitedConfParticipEvent>(cb.onImGroupConfParticipInvited, ctx));
    add("ImGroupConfParticipantsEvent", route<ImGroupConfParticipantsEvent>(cb.onImGroupConfParticipants, ctx));
    add("ImGroupConfSpeakerChanged", route<ImGroupConfSpeakerEvent>(cb.onImGroupConfSpeakerChanged, ctx));
    add("ImGroupActivityEvent", route<ImGroupActivityEvent>(cb.onImGroupActivity, ctx));
    add("VideoRoomCreatedEvent", route<VideoRooomCreatedEvent>(cb.onVideoRoomCreated, ctx));
    add("StartScreenSharingEvent", pointerRoute<ScreenSharingStartedEvent>(cb.onScreenSharingStarted, ctx));
    add("StopScreenSharingEvent", pointerRoute<ScreenSharingStoppedEvent>(cb.onScreenSharingStopped, ctx));
    add("ScreenSharingServerEvent", route<ScreenSharingServerEvent>(cb.onScreenSharingServer, ctx));
    add("MsgFileParamsEvent", route<MsgFileParamsEvent>(cb.onMsgFileParams, ctx));
    add("FileTransferParamsEvent", route<FileTransferParamsEvent>(cb.onFileTransferParams, ctx));
    {
        const boost::function<void(const ImMsgParams&)> message = cb.onImMessage;
        const boost::function<void(const ImMsgHistoryParams&)> chunk = cb.onImMessageHistoryChunk;
        add("message", [message, ctx](std::string m) { parseChatEvent(m, false, message, ctx); });
        add("messageHist", [message, ctx](std::string m) { parseChatEvent(m, true, message, ctx); });
        add("messageHistChunks", [chunk, ctx](std::string m) { parseChatHistoryEvent(m, chunk, ctx); });
    }

    // Mailbox, voicemail and fax.
    add("MailSendEvent", route<MailSendEvent>(cb.onMailSend, ctx));
    add("GreetingDeleteEvent", namedRoute<GreetInfoEvent>(cb.onGreetingDeleted, ctx, "GreetingDeleteEvent"));
    add("GreetingActiveEvent", namedRoute<GreetInfoEvent>(cb.onGreetingActive, ctx, "GreetingActiveEvent"));
    add("GreetingReadyEvent", namedRoute<GreetInfoEvent>(cb.onGreetingReady, ctx, "GreetingReadyEvent"));
    add("MailboxNodeChanged", route<MailboxNodeChanged>(cb.onMailboxNodeChanged, ctx));
    add("VmOnDeviceStateEvent", route<VODStateEvent>(cb.onVmOnDeviceState, ctx));
    add("MailboxUpToDateEvent", castRoute<MailboxUpToDateEvent, MailboxParams>(cb.onMailboxUpToDate, ctx));
    add("MailboxLimitEvent", castRoute<MailboxLimitsEvent, MailboxLimitsParams>(cb.onMailboxLimits, ctx));
    add("MailIncomingDeleteEvent", castRoute<MailDeleteEvent, MailParams>(cb.onMailIncomingDeleted, ctx));
    add("MailTranscriptionReadyEvent",
        castRoute<MailTranscriptionReadyEvent, MailTranscriptionParams>(cb.onMailTranscriptionReady, ctx));
    add("MailIncomingUpdateEvent", castRoute<MailUpdateEvent, MailFaxUpdateParams>(cb.onMailIncomingUpdated, ctx));
    add("MailIncomingReadyEvent",
        castRoute<MailIncomingReadyEvent, MailIncomingReadyParams>(cb.onMailIncomingReady, ctx));
    add("FaxIncomingDeleteEvent", castRoute<FaxIncomingDeleteEvent, MailParams>(cb.onFaxIncomingDeleted, ctx));
    add("FaxIncomingUpdateEvent",
        castRoute<FaxIncomingUpdateEvent, MailFaxUpdateParams>(cb.onFaxIncomingUpdated, ctx));
    add("FaxIncomingReadyEvent", castRoute<FaxIncomingReadyEvent, FaxIncomingReadyParams>(cb.onFaxIncomingReady, ctx));

    add("FaxTransmitFailedEvent", route<FaxTransmitFailedEvent>(cb.onFaxTransmitFailed, ctx));
    add("FaxTransmissionCompletedEvent", route<FaxTransmissionCompletedEvent>(cb.onFaxTransmissionCompleted, ctx));
    add("FaxTransmissionScheduledEvent", route<FaxTransmissionScheduledEvent>(cb.onFaxTransmissionScheduled, ctx));
    add("FaxTransmissionProgressEvent", route<FaxTransmissionProgressEvent>(cb.onFaxTransmissionProgress, ctx));
    add("FaxTransmissionStartedEvent", route<FaxTransmissionStartedEvent>(cb.onFaxTransmissionStarted, ctx));
    add("FaxSentDeleteEvent", route<FaxSentDeleteEvent>(cb.onFaxSentDeleted, ctx));
    add("FaxQueuedEvent", route<FaxQueuedEvent>(cb.onFaxQueued, ctx));
    add("FaxBoxUpToDate", route<FaxUpToDateEvent>(cb.onFaxBoxUpToDate, ctx));

    // Conferences.
    add("ConfServerInfoEvent", route<ConfServerInfoEvent>(cb.onConfServerInfo, ctx));
    add("ConfExpiredEvent", route<ConfExpiredEvent>(cb.onConfExpired, ctx));
    add("ConfStartedEvent", route<ConfStartedEvent>(cb.onConfStarted, ctx));
    add("ConfAboutStartEvent", route<ConfAboutToStartEvent>(cb.onConfAboutToStart, ctx));
    add("ConfEndedEvent", route<ConferenceEndedEvent>(cb.onConfEnded, ctx));
    add("ConfDelParticipEvent", route<ParticipDeletedEvent>(cb.onConfParticipDeleted, ctx));
    add("ConfUpdParticipEvent", route<ParticipChangedEvent>(cb.onConfParticipUpdated, ctx));
    add("ConfAddParticipEvent", route<ParticipChangedEvent>(cb.onConfParticipAdded, ctx));
    add("ConfDelEvent", route<ConfDeletedEvent>(cb.onConfDeleted, ctx));
    add("ConfUpdEvent", route<ConfUpdatedEvent>(cb.onConfUpdated, ctx));
    add("ConfAddEvent", route<ConfAddedEvent>(cb.onConfAdded, ctx));

    // Directory, presence, contacts and call log.
    add("presence", route<StatusMessageEvent>(cb.onPresence, ctx));
    add("removeContact", route<BuddyRemovedEvent>(cb.onContactRemoved, ctx));
    add("contact", route<BuddyAddedEvent>(cb.onContactAdded, ctx));
    add("contactList", route<BuddiesEvent>(cb.onContactList, ctx));
    add("callloginfo", route<CallLogEvent>(cb.onCallLogInfo, ctx));
    add("calllogcrupdate", route<CallLogRecordingUpdatedEvent>(cb.onCallLogRecordingUpdated, ctx));
    add("callloggmupdate", route<CallLogMailFaxUpdatedEvent>(cb.onCallLogMailFaxUpdated, ctx));
    add("CallLogUpToDateEvent", emptyRoute(cb.onCallLogUpToDate, ctx));
    add("CallLogTimeoutEvent", emptyRoute(cb.onCallLogTimeout, ctx));
    add("SpeedDialChangedEvent", emptyRoute(cb.onSpeedDialChanged, ctx));
    add("PersonalContactsAddEvent", route<CSTA::PersonalContactsAddedEvent>(cb.onPersonalContactsAdded, ctx));
    add("PersonalContactsChangeEvent", route<CSTA::PersonalContactsChangedEvent>(cb.onPersonalContactsChanged, ctx));
    add("PersonalContactsDeleteEvent", route<CSTA::PersonalContactsDeletedEvent>(cb.onPersonalContactsDeleted, ctx));
    add("AbDeleteUserEvent", route<AbUserDeletedEvent>(cb.onAbUserDeleted, ctx));
    add("AbUpdateUserEvent", route<AbUserUpdatedEvent>(cb.onAbUserUpdated, ctx));
    add("AbAddUserEvent", route<AbUserAddedEvent>(cb.onAbUserAdded, ctx));
    add("ablist", [ctx](std::string m) { parseAbList(m, ctx); });
    add("UserProfileUpdatedEvent", route<UserProfileUpdatedEvent>(cb.onUserProfileUpdated, ctx));
    add("LocationChangedEvent", route<LocationChangedEvent>(cb.onUserLocationChanged, ctx));
    add("ServiceListEvent", route<ServiceListEvent>(cb.onServiceList, ctx));
    add("agentPresence", route<ServicePresenceEvent>(cb.onAgentPresence, ctx));
    add("ParkDeletedEvent", route<ParkDeletedEvent>(cb.onParkDeleted, ctx));
    add("ParkUpdatedEvent", route<ParkUpdatedEvent>(cb.onParkUpdated, ctx));
    add("ParkAddedEvent", route<ParkAddedEvent>(cb.onParkAdded, ctx));

    // Login, failover and system.
    add("loginMFAEvent", route<LoginMFAEvent>(cb.onLoginMfa, ctx));
    add("loginSAMLSSOEvent", route<LoginSAMLSSOEvent>(cb.onLoginSamlSso, ctx));
    add("PairedNodeChangedEvent", route<PairedNodeEvent>(cb.onPairedNodeChanged, ctx));
    add("command", route<FailoverCmdEvent>(cb.onFailoverCommand, ctx));
    add("Logout", route<LogoutEvent>(cb.onLogout, ctx));
    add("CSTAErrorCode", route<CstaErrorEvent>(cb.onCstaError, ctx));
    add("UpdateInfoEvent", route<ClientUpdateEvent>(cb.onClientUpdate, ctx));
    add("KivGroupsListChangedEvent", route<KivGroupsListChangedEvent>(cb.onKivGroupsListChanged, ctx));
    add("kivCapabEvent", route<KivCapabEvent>(cb.onKivCapabilities, ctx));
    add("UploadAllLogEvent", emptyRoute(cb.onUploadAllLog, ctx));
    add("UploadDumpsLogEvent", emptyRoute(cb.onUploadDumpsLog, ctx));
    add("UploadCurrentLogEvent", emptyRoute(cb.onUploadCurrentLog, ctx));
    add("UpdateLogEvent", route<UpdateLogEvent>(cb.onUpdateLog, ctx));

    // Rules.
    add("VmNtfDeleted", route<VmNtfDeletedEvent>(cb.onVmNtfDeleted, ctx));
    add("VmNtfUpdated", route<VmNtfUpdatedEvent>(cb.onVmNtfUpdated, ctx));
    add("VmNtfAdded", route<VmNtfAddedEvent>(cb.onVmNtfAdded, ctx));
    add("ChrDeleted", route<ChrDeletedEvent>(cb.onChrDeleted, ctx));
    add("ChrChanged", route<ChrChangedEvent>(cb.onChrChanged, ctx));
    add("ChrStatusChanged", route<ChrStatusChangedEvent>(cb.onChrStatusChanged, ctx));
}

} // namespace CstaEvents
