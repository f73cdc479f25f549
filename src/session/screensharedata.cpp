#include "session/screensharedata.h"

QString ScreenShareWebData::toString() const
{
    return QStringLiteral("url(%1) pipeline(%2) endpoint(%3) gateway(%4)")
        .arg(url, pipeline, endpoint, gatewayAddress.value_or(QString()));
}
