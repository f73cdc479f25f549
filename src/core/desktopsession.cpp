#include "core/desktopsession.h"

#include "core/linuxdesktopsession.h"

DesktopSession::~DesktopSession() = default;

std::unique_ptr<DesktopSession> DesktopSession::createNative()
{
    return std::make_unique<LinuxDesktopSession>();
}
