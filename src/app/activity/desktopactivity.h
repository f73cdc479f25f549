#pragma once

#include <QtGlobal>

#include <memory>

// What the desktop says about the user's presence at the computer: whether
// the screen is locked and how long no keyboard or mouse input came. Stands
// in for the platform's idle-time and screen-lock services; the Linux form
// asks the session bus (org.freedesktop.ScreenSaver) and falls back to the X
// screen-saver extension for the idle time. GUI thread.
class DesktopActivitySource
{
public:
    virtual ~DesktopActivitySource() = default;

    // False when it cannot be read.
    virtual bool isSessionLocked() = 0;
    // Whole seconds since the last input; 0 when it cannot be read.
    virtual qint64 userIdleDuration() = 0;

    static std::unique_ptr<DesktopActivitySource> createNative();
};

// The source the observers read: the native one, made on first use, unless
// another was installed.
namespace DesktopActivity {
bool isSessionLocked();
qint64 userIdleDuration();
// Not owned; null goes back to the native source.
void setSource(DesktopActivitySource *source);
} // namespace DesktopActivity
