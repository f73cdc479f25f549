#include "app/base/config/privacyconfiguration.h"

#include "app/base/settings/settings.h"

#include <QStandardPaths>

const QString privacySection = QStringLiteral("Privacy/");
const QString privacySystemPreviewSection = privacySection + QStringLiteral("SystemPreview/");
const QString privacySystemPreviewFolderKey = privacySystemPreviewSection + QStringLiteral("folder");

QString PrivacyConfiguration::systemPreviewDefaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}

QString PrivacyConfiguration::systemPreviewFolder()
{
    const QString folder = Settings(Settings::ProfileScope).value(privacySystemPreviewFolderKey, QString()).toString();
    return folder.isEmpty() ? systemPreviewDefaultFolder() : folder;
}

void PrivacyConfiguration::setSystemPreviewFolder(const QString &path)
{
    Settings settings(Settings::ProfileScope);
    if (path.isEmpty())
        settings.remove(privacySystemPreviewFolderKey);
    else
        settings.setValue(privacySystemPreviewFolderKey, path);
}
