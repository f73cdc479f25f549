#pragma once

#include "core/desktopsession.h"

// The session name from the environment variable "SESSIONNAME", which
// terminal-server hosts set; unset on an ordinary Linux desktop.
class LinuxDesktopSession : public DesktopSession
{
public:
    QString sessionName() const override;
};
