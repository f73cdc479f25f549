#include "data/presence/presence.h"

#include "core/variantcomparison.h"
#include "ui/core/images/icontools.h"

#include <QCoreApplication>

namespace {

struct PresenceRow
{
    const char *stored;
    const char *display;
    const char *masked;
    const char *icon;
    const char *borderedIcon;
    int weight;
};

const PresenceRow kRows[] = {
    {"LoggedOut", QT_TRANSLATE_NOOP("QObject", "Logged out"), QT_TRANSLATE_NOOP("QObject", "Offline"),
     ":/Presence/offline.svg", ":/Presence/offline_bordered.svg", 256},
    {"Available", QT_TRANSLATE_NOOP("QObject", "Available"), QT_TRANSLATE_NOOP("QObject", "Available"),
     ":/Presence/online.svg", ":/Presence/online_bordered.svg", 1},
    {"NotAvaliable", QT_TRANSLATE_NOOP("QObject", "Not available"), QT_TRANSLATE_NOOP("QObject", "Not available"),
     ":/Presence/notAvailable.svg", ":/Presence/notAvailable_bordered.svg", 32},
    {"Busy", QT_TRANSLATE_NOOP("QObject", "Busy"), QT_TRANSLATE_NOOP("QObject", "Busy"), ":/Presence/busy.svg",
     ":/Presence/busy_bordered.svg", 16},
    {"AtLunch", QT_TRANSLATE_NOOP("QObject", "At lunch"), QT_TRANSLATE_NOOP("QObject", "At lunch"),
     ":/Presence/atLunch.svg", ":/Presence/atLunch_bordered.svg", 8},
    {"InAMeeting", QT_TRANSLATE_NOOP("QObject", "In a meeting"), QT_TRANSLATE_NOOP("QObject", "In a meeting"),
     ":/Presence/inAMeeting.svg", ":/Presence/inAMeeting_bordered.svg", 16},
    {"BeRightBack", QT_TRANSLATE_NOOP("QObject", "Be right back"), QT_TRANSLATE_NOOP("QObject", "Be right back"),
     ":/Presence/beRightBack.svg", ":/Presence/beRightBack_bordered.svg", 4},
    {"AppearOffline", QT_TRANSLATE_NOOP("QObject", "Appear offline"), QT_TRANSLATE_NOOP("QObject", "Offline"),
     ":/Presence/offline.svg", ":/Presence/offline_bordered.svg", 256},
    {"WrapUp", QT_TRANSLATE_NOOP("QObject", "Wrap up"), QT_TRANSLATE_NOOP("QObject", "Wrap up"),
     ":/Presence/wrapUp.svg", ":/Presence/wrapUp_bordered.svg", 2},
    {"Active", QT_TRANSLATE_NOOP("QObject", "Active"), QT_TRANSLATE_NOOP("QObject", "Active"),
     ":/Presence/active.svg", ":/Presence/active_bordered.svg", 2},
    {"OnThePhone", QT_TRANSLATE_NOOP("QObject", "On the phone"), QT_TRANSLATE_NOOP("QObject", "On the phone"),
     ":/Presence/onThePhone.svg", ":/Presence/onThePhone_bordered.svg", 2},
};

const PresenceRow *row(Presence presence)
{
    const int value = int(presence);
    if (value < 0 || value > 10)
        return nullptr;
    return &kRows[value];
}

} // namespace

QString StringConverter<Presence>::toString(Presence presence)
{
    const PresenceRow *r = row(presence);
    return r ? QString::fromLatin1(r->stored) : QString();
}

Presence StringConverter<Presence>::fromString(const QString &text)
{
    static const Presence order[] = {Presence::LoggedOut,  Presence::Available,   Presence::AppearOffline,
                                     Presence::NotAvailable, Presence::Busy,      Presence::AtLunch,
                                     Presence::InAMeeting, Presence::BeRightBack, Presence::WrapUp,
                                     Presence::Active,     Presence::OnThePhone};
    for (Presence presence : order) {
        if (text == QLatin1String(kRows[int(presence)].stored))
            return presence;
    }
    return Presence::LoggedOut;
}

QString presenceToUIString(Presence presence)
{
    const PresenceRow *r = row(presence);
    return r ? QCoreApplication::translate("QObject", r->display) : QString();
}

QString presenceToMaskedUIString(Presence presence)
{
    const PresenceRow *r = row(presence);
    return r ? QCoreApplication::translate("QObject", r->masked) : QString();
}

Presence maskedPresence(Presence presence)
{
    if (presence == Presence::LoggedOut)
        return Presence::AppearOffline;
    if (presence == Presence::AppearOffline)
        return Presence::LoggedOut;
    return presence;
}

QString presenceToIconPath(Presence presence)
{
    const PresenceRow *r = row(presence);
    return r ? QString::fromLatin1(r->icon) : QString();
}

QString presenceToBorderedIconPath(Presence presence)
{
    const PresenceRow *r = row(presence);
    return r ? QString::fromLatin1(r->borderedIcon) : QString();
}

QIcon presenceToIcon(Presence presence)
{
    return IconTools::loadIcon(presenceToIconPath(presence));
}

QIcon presenceBorderedToIcon(Presence presence)
{
    return IconTools::loadIcon(presenceToBorderedIconPath(presence));
}

QList<Presence> editablePresences()
{
    return {Presence::Available, Presence::NotAvailable, Presence::Busy,         Presence::AtLunch,
            Presence::InAMeeting, Presence::BeRightBack, Presence::AppearOffline};
}

QList<Presence> editableAgentPresences()
{
    return {Presence::Available, Presence::NotAvailable, Presence::WrapUp};
}

int presenceSortWeight(Presence presence)
{
    const PresenceRow *r = row(presence);
    return r ? r->weight : 0;
}

int DataComparator<Presence>::operator()(Presence a, Presence b, Qt::CaseSensitivity) const
{
    if (a == b)
        return 0;
    const int wa = presenceSortWeight(a);
    const int wb = presenceSortWeight(b);
    if (wa == wb)
        return 0;
    return wa < wb ? -1 : 1;
}

void registerPresenceTypes()
{
    qRegisterMetaType<Presence>("Presence");
    qRegisterMetaType<QList<Presence>>("Presences");
    VariantComparison::registerComparator(
        qMetaTypeId<Presence>(), [](const QVariant &left, const QVariant &right, Qt::CaseSensitivity cs) {
            return DataComparator<Presence>()(left.value<Presence>(), right.value<Presence>(), cs);
        });
}
