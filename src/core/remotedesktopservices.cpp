#include "core/remotedesktopservices.h"

#include "core/desktopsession.h"

namespace RemoteDesktopServices {

SessionInfo SessionInfo::currentInfo()
{
    static const SessionInfo info = fromName(DesktopSession::createNative()->sessionName());
    return info;
}

SessionInfo SessionInfo::fromName(const QString &name)
{
    SessionInfo info;
    info.name = name;
    if (name.isEmpty())
        info.type = Undefined;
    else if (name == QLatin1String("Console"))
        info.type = Console;
    else if (name.startsWith(QLatin1String("RDP")))
        info.type = Rdp;
    else if (name.startsWith(QLatin1String("ICA")))
        info.type = Ica;
    else
        info.type = Other;
    return info;
}

} // namespace RemoteDesktopServices
