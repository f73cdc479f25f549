#pragma once

#include <QStringList>

// The names under which the PBX offers its services; each may stand in a
// dialled number or a call party instead of digits. Built during static
// initialisation and only read afterwards: any thread.
namespace CallAliases {
extern const char ConferenceAlias[];
extern const char ConferenceShortAlias[];
extern const char VoiceMixerAlias[];
extern const char VoiceMailAlias[];
extern const char VoiceMailOldAlias[];
extern const char AAAlias[];
extern const char DefaultAAAlias[];
extern const char ParkAlias[];
extern const char ParkOldAlias[];
extern const char ParkAltAlias[];
extern const char PickupAlias[];
extern const char PickupOldAlias[];
extern const char LoginAlias[];
extern const char BindAlias[];
extern const char BindOldAlias[];
extern const char KivNodeAlias[];
extern const char PageAlias[];
extern const char OutboundAlias[];
extern const char QueueAlias[];
extern const char ListenAlias[];
extern const char WhisperAlias[];
extern const char BargeInAlias[];
extern const char JanusSoftphoneAlias[];
extern const char IntercomAlias[];

// The aliases a dialled text is recognised by: every one but the
// softphone's, an alias that contains another before it ("park.server" and
// "callpark" before "park"), since recognition takes the first that occurs.
const QStringList &aliases();
// All of the constants.
QStringList all();
} // namespace CallAliases
