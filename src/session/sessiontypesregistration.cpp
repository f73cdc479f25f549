#include "session/sessiontypesregistration.h"

#include "session/agentchat.h"
#include "session/agentrole.h"
#include "session/webchat.h"
#include "session/callhandlingrule.h"
#include "session/callinfo.h"
#include "session/cstagroupmanager.h"
#include "session/calllogrecord.h"
#include "session/devicetypes.h"
#include "session/mailboxlimits.h"
#include "session/ntfrule.h"
#include "session/updatedata.h"
#include "session/screensharedata.h"

#include "connection/login/loginresult.h"

#include "app/base/error/categoryerror.h"
#include "app/base/settings/passwordquality.h"

#include "core/asyncoperationstate.h"
#include "core/basicerror.h"
#include "core/shorturl.h"

#include "core/chronometatypes.h"

#include "data/messagestore/messageentry.h"

void registerSessionTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<DeviceType>();
        qRegisterMetaType<DeviceState>();
        qRegisterMetaType<DeviceCallControlMode>();
        qRegisterMetaType<Device>();
        qRegisterMetaType<CallState>();
        qRegisterMetaType<CallStateFlags>();
        qRegisterMetaType<CallAudioState>();
        qRegisterMetaType<CallRecordingState>();
        qRegisterMetaType<AvailableCallActions>();
        qRegisterMetaType<CallActionsVia>();
        qRegisterMetaType<CallInfo>();
        qRegisterMetaType<CallInfoList>();
        qRegisterMetaType<AgentRole>();
        qRegisterMetaType<AgentRoles>();
        qRegisterMetaType<AgentLoginStates>();
        qRegisterMetaType<AgentId>();
        qRegisterMetaType<AgentRoleMember>();
        qRegisterMetaType<AgentRoleMembers>();
        qRegisterMetaType<AgentIds>();
        qRegisterMetaType<ChatRoomState>();
        qRegisterMetaType<AgentChatType>();
        qRegisterMetaType<AgentChat>();
        qRegisterMetaType<AgentChats>();
        qRegisterMetaType<AgentChatId>();
        qRegisterMetaType<AgentChatReply>();
        qRegisterMetaType<AgentChatReplies>();
        qRegisterMetaType<WebChat>();
        qRegisterMetaType<WebChats>();
        qRegisterMetaType<CallLogRecord>();
        qRegisterMetaType<CallLogRecords>();
        qRegisterMetaType<PartyType>();
        qRegisterMetaType<PartyId>();
        qRegisterMetaType<ChatGroup>();
        qRegisterMetaType<ChatGroupMember>();
        qRegisterMetaType<ChatGroups>();
        qRegisterMetaType<ChatGroupMembers>();
        qRegisterMetaType<ChatGroupConference>();
        qRegisterMetaType<NtfRule>();
        qRegisterMetaType<NtfRules>();
        qRegisterMetaType<CallHandlingRule>();
        qRegisterMetaType<CallHandlingRules>();
        qRegisterMetaType<RuleType>();
        qRegisterMetaType<ScreenShareWebData>();
        qRegisterMetaType<MailboxLimits>("MailboxLimits");
        qRegisterMetaType<UpdateData>("UpdateData");
        qRegisterMetaType<ScreenShareParty>();
        qRegisterMetaType<ScreenShare>();
        qRegisterMetaType<QMap<QString, unsigned int>>("QMap<QString,uint>");
        qRegisterMetaType<CategoryError>();
        qRegisterMetaType<PasswordQuality>();
        qRegisterMetaType<LoginResult>();
        qRegisterMetaType<LogoutReason>();
        qRegisterMetaType<StrongShortUrl>();
        qRegisterMetaType<BasicError>();
        qRegisterMetaType<std::chrono::seconds>("std::chrono::seconds");
        qRegisterMetaType<ulong>("ulong");
        qRegisterMetaType<AsyncOperationState>();
        registerMessageTypes();
        return true;
    }();
    Q_UNUSED(registered);
}
