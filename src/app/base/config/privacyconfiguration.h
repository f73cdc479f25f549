#pragma once

#include <QString>

extern const QString privacySection;                // "Privacy/"
extern const QString privacySystemPreviewSection;   // Privacy/SystemPreview/
extern const QString privacySystemPreviewFolderKey; // Privacy/SystemPreview/folder

// Where files are placed to hand them to the system's viewer, per login
// profile. GUI thread.
class PrivacyConfiguration
{
public:
    // The platform's download folder.
    static QString systemPreviewDefaultFolder();
    // The chosen folder, or the default one.
    static QString systemPreviewFolder();
    // An empty path removes the choice.
    static void setSystemPreviewFolder(const QString &path);
};
