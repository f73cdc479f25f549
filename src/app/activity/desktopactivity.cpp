#include "app/activity/desktopactivity.h"

namespace {

struct Sources
{
    DesktopActivitySource *installed = nullptr; // not owned
    std::unique_ptr<DesktopActivitySource> native;
};

Sources &sources()
{
    static Sources s;
    return s;
}

DesktopActivitySource *current()
{
    Sources &s = sources();
    if (s.installed)
        return s.installed;
    if (!s.native)
        s.native = DesktopActivitySource::createNative();
    return s.native.get();
}

} // namespace

namespace DesktopActivity {

bool isSessionLocked()
{
    DesktopActivitySource *source = current();
    return source && source->isSessionLocked();
}

qint64 userIdleDuration()
{
    DesktopActivitySource *source = current();
    return source ? qMax<qint64>(0, source->userIdleDuration()) : 0;
}

void setSource(DesktopActivitySource *source)
{
    sources().installed = source;
}

} // namespace DesktopActivity
