#include "core/linuxdesktopsession.h"

QString LinuxDesktopSession::sessionName() const
{
    return qEnvironmentVariable("SESSIONNAME");
}
