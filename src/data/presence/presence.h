#pragma once

#include "core/stringconverter.h"

#include <QIcon>
#include <QList>
#include <QMetaType>
#include <QString>

// The one presence vocabulary: the user's own presence, that of every other
// PBX user and agent, the values chosen in menus and those alerts watch for.
// Stored as a 32-bit number; values outside 0..10 are accepted everywhere.
enum class Presence : qint32 {
    LoggedOut = 0,
    Available = 1,
    NotAvailable = 2,
    Busy = 3,
    AtLunch = 4,
    InAMeeting = 5,
    BeRightBack = 6,
    AppearOffline = 7,
    WrapUp = 8,
    Active = 9,
    OnThePhone = 10,
};

// The stored and wire texts. NotAvailable is "NotAvaliable": the PBX link
// and existing settings carry it in that form, and "NotAvailable" is no
// presence text at all (it reads back as LoggedOut).
template<>
struct StringConverter<Presence>
{
    // Empty outside 0..10.
    static QString toString(Presence presence);
    // Exact, case-sensitive; any other text gives LoggedOut.
    static Presence fromString(const QString &text);
};

// Translated display text (context "QObject"); empty outside 0..10.
QString presenceToUIString(Presence presence);
// The text others see: LoggedOut and AppearOffline both read "Offline".
QString presenceToMaskedUIString(Presence presence);
// The value others cannot tell from this one: LoggedOut and AppearOffline
// swap, everything else stays.
Presence maskedPresence(Presence presence);
QString presenceToIconPath(Presence presence);
QString presenceToBorderedIconPath(Presence presence);
// GUI thread (icon cache).
QIcon presenceToIcon(Presence presence);
QIcon presenceBorderedToIcon(Presence presence);
// What a user may choose for himself, and what an agent may choose.
QList<Presence> editablePresences();
QList<Presence> editableAgentPresences();
// The sort weight: Available first, the offline values last; 0 outside 0..10.
int presenceSortWeight(Presence presence);

template<typename T>
struct DataComparator;

// Orders by weight; distinct values of equal weight compare equal.
template<>
struct DataComparator<Presence>
{
    int operator()(Presence a, Presence b, Qt::CaseSensitivity = Qt::CaseSensitive) const;
};

// Registers "Presence" and "Presences" and the presence order with the
// variant comparison. Any number of calls.
void registerPresenceTypes();

Q_DECLARE_METATYPE(Presence)
