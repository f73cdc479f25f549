#pragma once

#include "core/workspace.h"

#include <QString>

// Stands in for NSWorkspace's URLForApplicationToOpenURL: asks the desktop
// for the default handler of the URL's scheme (xdg-mime query default
// x-scheme-handler/<scheme>) and answers the location of that desktop entry.
class LinuxWorkspace : public Workspace
{
public:
    explicit LinuxWorkspace(const QString &program = QStringLiteral("xdg-mime"));

    // Blocks for at most a couple of seconds while the desktop answers.
    QUrl urlForApplicationToOpenURL(const QUrl &url) const override;

    // The desktop entry file of an id such as "thunderbird.desktop", looked
    // up in the XDG data folders; empty when there is none.
    static QString desktopEntryPath(const QString &desktopId);

private:
    QString program;
};
