#include "session/screensharedata.h"

QString ScreenShareWebData::toString() const
{
    return QStringLiteral("url(%1) %4 pipeline(%2) endpoint(%3)")
        .arg(url, pipeline, endpoint, gatewayAddress.value_or(QString()));
}

QString ScreenShare::toString() const
{
    if (id.isEmpty())
        return QStringLiteral("{null}");
    return QStringLiteral("{id(%1) web(%2) presenter(%3) party(%4)}")
        .arg(id, webData.toString(), presenterId, PartyId(party.id, party.type).toString());
}
