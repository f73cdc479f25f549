#pragma once

#include <QString>

#include <memory>

// The desktop session this process runs in, as the platform reports it.
class DesktopSession
{
public:
    virtual ~DesktopSession();

    // The session name ("Console", "RDP-Tcp#3", ...); empty when unknown.
    virtual QString sessionName() const = 0;

    static std::unique_ptr<DesktopSession> createNative();
};
