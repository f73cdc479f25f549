#pragma once

#include <QMetaType>
#include <QString>

namespace RemoteDesktopServices {

// Whether the application runs in a console or a remote-desktop session.
struct SessionInfo
{
    enum Type {
        Undefined = 0, // no session name
        Console = 1,
        Ica = 2,
        Rdp = 3,
        Other = 4,
    };

    Type type = Undefined;
    QString name;

    // The session of this process, determined once on the first call.
    static SessionInfo currentInfo();
    // The kind of session a name stands for.
    static SessionInfo fromName(const QString &name);
};

} // namespace RemoteDesktopServices

Q_DECLARE_METATYPE(RemoteDesktopServices::SessionInfo)
