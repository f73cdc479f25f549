#pragma once

// Types named by the feature operations of the plain-function interface
// and the facade: transfers, mailbox, fax, greetings, rules, conferences,
// web chats, systems and roaming data.

#include "csta/connector/connectortypes.h"
#include "csta/messages/imvocabulary.h"
#include "csta/messages/receivemessages.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

struct BuddyGroups;
struct ChatGroupConferenceInfo;
struct ChatGroupCreateConferenceInfo;
struct ChatGroupJoinConferenceInfo;
struct ConferenceInfo;
struct CSTAGeneralResponse;
struct FaxGetQueueStatusResponse;
struct FaxGetStatusResponse;
struct MailFaxRecipient;
struct MailGetListIncomingResponse;
struct MailReceiveIncomingResponse;
struct MuttingInfo;
struct ParticipantInfo;
class RuleDataInfo;

// The progress callback of uploads and downloads; runs on the Connector's
// worker thread.
typedef boost::function<void(const ProgressParams &)> ProgressCallback;
