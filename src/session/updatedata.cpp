#include "session/updatedata.h"

#include "csta/events/failoverevents.h"

UpdateData fromCsta(const ClientUpdateParams &params)
{
    UpdateData data;
    data.version = QString::fromStdString(params.version);
    data.versionControl = int(params.versionControl);
    data.url = QString::fromStdString(params.url);
    data.urlValidUntil = params.urlValidUntil;
    data.description = QString::fromStdString(params.description);
    for (const auto &mode : params.modes)
        data.modes.insert(int(mode.first), int(mode.second));
    return data;
}
