#include "session/callresolvecandidate.h"

#include "csta/messages/callenums.h"

#include <QStringList>

CallResolveCandidates callResolveCandidatesFromCsta(int addressSpace)
{
    using F = CallResolveColumnFlag;
    const CallResolveColumns all = F::Extension | F::Number | F::DID;
    switch (addressSpace) {
    case KivContactExtension:
        return {{PartyType::SystemService, F::Extension}, {PartyType::User, F::Extension}};
    case KivContactDID:
        return {{PartyType::SystemService, F::DID}, {PartyType::User, F::DID}};
    case AddressSpaceNumber:
        return {{PartyType::LocalUser, all},
                {PartyType::PersonalContact, all},
                {PartyType::SpeedDial, F::Number}};
    case AddressSpaceDID:
        return {{PartyType::SystemService, F::DID},
                {PartyType::User, F::Number | F::DID},
                {PartyType::LocalUser, all},
                {PartyType::PersonalContact, all},
                {PartyType::SpeedDial, F::Number}};
    case AddressSpaceGuest:
        return {{PartyType::WebUser, F::Extension}};
    default:
        return {};
    }
}

QString toString(CallResolveColumnFlag flag)
{
    switch (flag) {
    case CallResolveColumnFlag::Extension:
        return QStringLiteral("Extension");
    case CallResolveColumnFlag::Number:
        return QStringLiteral("Number");
    case CallResolveColumnFlag::DID:
        return QStringLiteral("DID");
    }
    return QString();
}

QString toString(const CallResolveCandidates &candidates)
{
    QStringList entries;
    for (const CallResolveCandidate &candidate : candidates) {
        QStringList flags;
        for (CallResolveColumnFlag flag : {CallResolveColumnFlag::Extension,
                                           CallResolveColumnFlag::Number,
                                           CallResolveColumnFlag::DID}) {
            if (candidate.columns.testFlag(flag))
                flags.append(toString(flag));
        }
        entries.append(QStringLiteral("[%1:%2]").arg(StringConverter<PartyType>::toString(candidate.type),
                                                      flags.join(QLatin1Char('|'))));
    }
    return entries.join(QLatin1Char('&'));
}

void registerCallResolveTypes()
{
    qRegisterMetaType<CallResolveColumns>("CallResolveColumns");
    qRegisterMetaType<CallResolveCandidate>("CallResolveCandidate");
    qRegisterMetaType<CallResolveCandidates>("CallResolveCandidates");
}
