#include "models/search/servicealiases.h"

namespace CallAliases {
const char ConferenceAlias[] = "kiv.conference";
const char ConferenceShortAlias[] = "xocnf";
const char VoiceMixerAlias[] = "voice.mixer";
const char VoiceMailAlias[] = "voicemail";
const char VoiceMailOldAlias[] = "voice.mail";
const char AAAlias[] = "aa";
const char DefaultAAAlias[] = "default";
const char ParkAlias[] = "park";
const char ParkOldAlias[] = "park.server";
const char ParkAltAlias[] = "callpark";
const char PickupAlias[] = "pickup";
const char PickupOldAlias[] = "dpickup";
const char LoginAlias[] = "login";
const char BindAlias[] = "bind";
const char BindOldAlias[] = "bind.server";
const char KivNodeAlias[] = "node";
const char PageAlias[] = "page";
const char OutboundAlias[] = "campaign";
const char QueueAlias[] = "queue";
const char ListenAlias[] = "listen";
const char WhisperAlias[] = "whisper";
const char BargeInAlias[] = "bargein";
const char JanusSoftphoneAlias[] = "wjs";
const char IntercomAlias[] = "intercom";

namespace {
QStringList fromLatin1(std::initializer_list<const char *> names)
{
    QStringList list;
    for (const char *name : names)
        list.append(QString::fromLatin1(name));
    return list;
}

// Built on first use, which static initialisers of other files may be.
const QStringList &recognised()
{
    static const QStringList list = fromLatin1(
        {ConferenceAlias, ConferenceShortAlias, VoiceMixerAlias, VoiceMailAlias, VoiceMailOldAlias, AAAlias,
         DefaultAAAlias, ParkOldAlias, ParkAltAlias, ParkAlias, PickupOldAlias, PickupAlias, LoginAlias,
         BindOldAlias, BindAlias, PageAlias, OutboundAlias, KivNodeAlias, QueueAlias, ListenAlias,
         WhisperAlias, BargeInAlias, IntercomAlias});
    return list;
}

// Built here so that the list exists before the application object.
const bool built = !recognised().isEmpty();
} // namespace

const QStringList &aliases()
{
    return recognised();
}

QStringList all()
{
    return fromLatin1({ConferenceAlias, ConferenceShortAlias, VoiceMixerAlias, VoiceMailAlias, VoiceMailOldAlias,
                       AAAlias, DefaultAAAlias, ParkAlias, ParkOldAlias, ParkAltAlias, PickupAlias,
                       PickupOldAlias, LoginAlias, BindAlias, BindOldAlias, KivNodeAlias, PageAlias,
                       OutboundAlias, QueueAlias, ListenAlias, WhisperAlias, BargeInAlias,
                       JanusSoftphoneAlias, IntercomAlias});
}
} // namespace CallAliases
